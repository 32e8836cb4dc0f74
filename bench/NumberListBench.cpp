// The go command on in-memory fields, against a plain loop that does the least any implementation
// must: find the items with memchr, convert them with std::from_chars, copy the input twice.

#include "Inputs.h"
#include "Ratio.h"
#include "numberlist/NumberList.h"

#include <charconv>
#include <cstring>

namespace {

volatile std::int64_t sink;

void Floor(const std::string &input) {
    std::string first = input; // read it out of the field
    std::string second = first; // and keep it while the field is consumed
    const char *p = first.data();
    const char *end = p + first.size();
    std::int64_t sum = 0;
    for (;;) {
        const char *comma
            = static_cast<const char *>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        const char *stop = comma != nullptr ? comma : end;
        while (p < stop && *p == ' ') {
            ++p;
        }
        std::int32_t value = 0;
        std::from_chars(p, stop, value);
        sum += value;
        if (comma == nullptr) {
            break;
        }
        p = comma + 1;
    }
    sink = sum + static_cast<std::int64_t>(second.size());
}

struct Go {
    numberlist::NumberList list;
    numberlist::MemoryField A, B, nfield;

    bench::Case For(const std::string &input) {
        return {
            bench::Timed(
                [this] {
                    numberlist::Go(list, {A, B, nfield});
                },
                [this, &input] { A.SetText(input); }),
            bench::Timed([&input] { Floor(input); }),
        };
    }
};

} // namespace

int main() {
    constexpr int kRuns = 11;
    constexpr double kTarget = 3.0;
    bool met = true;
    bench::Header("The go command on in-memory fields, against memchr + from_chars + two copies");

    Go go;
    const std::string hundred = bench::Items(100);
    met &= bench::Report("100 items", bench::Measure(go.For(hundred), kRuns), kTarget);

    double oneMiB = 0, sixteenMiB = 0;
    for (const std::size_t mib : {1, 4, 16}) {
        for (const char pad : {'0', ' '}) {
            const std::string input = bench::PaddedItems(mib * bench::kMiB, pad);
            const bench::Measured m = bench::Measure(go.For(input), kRuns);
            met &= bench::Report(
                std::to_string(mib) + " MiB, 100 items after " + (pad == '0' ? "zeros" : "spaces"),
                m, kTarget);
            if (pad == '0' && mib == 1) {
                oneMiB = m.subject;
            }
            if (pad == '0' && mib == 16) {
                sixteenMiB = m.subject;
            }
        }
    }
    const double growth = bench::PerDoubling(oneMiB, sixteenMiB, 16);
    std::printf("\ngrowth from 1 to 16 MiB: x%.2f per doubling of the input (linear: x2.00, target "
                "<= x2.20) %s\n",
        growth, growth <= 2.2 ? "met" : "MISSED");
    met &= growth <= 2.2;
    return met ? 0 : 1;
}
