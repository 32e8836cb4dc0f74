// The go command on in-memory fields against the oracle: every field, every slot it fills, and
// the error and its whole message, both as cut and as what() shows it.

#include "Oracle.h"
#include "numberlist/Conversion.h"
#include "numberlist/NumberList.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string input(reinterpret_cast<const char *>(data), size);
    const oracle::Outcome expected = oracle::Go(input);

    static numberlist::NumberList list; // lives on from input to input, as in the program
    numberlist::MemoryField A(input), B("left over"), nfield;
    std::string error, shown;
    try {
        numberlist::Go(list, {A, B, nfield});
    } catch (const numberlist::EConvertError &e) {
        error = e.Message();
        shown = e.what();
    } catch (const std::runtime_error &e) {
        error = shown = e.what();
    }

    const auto filled = static_cast<std::ptrdiff_t>(expected.values.size());
    if (error != expected.error || shown != oracle::Shown(expected.error) || A.Text() != expected.a
        || B.Text() != expected.b || nfield.Text() != expected.nfield
        || list.Count > numberlist::kSlots
        || !std::equal(
            list.Numbers.begin(), list.Numbers.begin() + filled, expected.values.begin())) {
        std::abort();
    }
    return 0;
}
