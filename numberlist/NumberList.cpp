#include "numberlist/NumberList.h"

#include "numberlist/Conversion.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace numberlist {

ETooManyValues::ETooManyValues()
    : std::runtime_error("Die Liste hat mehr als 100 Werte") { }

void SetCount(NumberList &list, TextField &nfield, std::int32_t k) {
    list.Count = k;
    std::string text = "n=";
    AppendDecimal(text, k);
    nfield.SetText(std::move(text));
}

void ShowList(const NumberList &list, TextField &B) {
    // Each entry is at most 11 characters and a comma; writing straight into the text is what
    // keeps the listing cheap next to the conversion.
    constexpr std::size_t kLongestEntry = 12;
    std::string listing(static_cast<std::size_t>(list.Count) * kLongestEntry, '\0');
    char *out = listing.data();
    char *const end = out + listing.size();
    for (std::int32_t j = 0; j < list.Count; ++j) {
        out = std::to_chars(out, end, list.Numbers[j]).ptr;
        *out++ = ',';
    }
    listing.resize(static_cast<std::size_t>(out - listing.data()));
    B.SetText(std::move(listing));
}

void Go(NumberList &list, const Fields &fields) {
    // The fields are written once, when the command ends: nothing reads them in between, and
    // cutting A after each item would copy the input once per item. So A keeps the input all
    // along, B receives it only when a failure leaves it there, and nfield shows the last count.
    std::string input = fields.A.Text();
    std::string_view rest = input;

    const auto fail = [&](const auto &error) {
        SetCount(list, fields.nfield, list.Count);
        fields.A.SetText(std::string(rest));
        fields.B.SetText(std::move(input));
        throw error;
    };

    list.Count = 0;
    // A text with no comma is not taken, not even as a single number.
    if (rest.find(',') != std::string_view::npos) {
        for (;;) {
            if (list.Count == kSlots) {
                fail(ETooManyValues());
            }
            ++list.Count;
            const std::size_t comma = rest.find(',');
            const std::string_view item = rest.substr(0, comma);
            try {
                list.Numbers[list.Count - 1] = ConvertItem(item);
            } catch (const EConvertError &error) {
                fail(error);
            }
            if (comma == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(comma + 1);
        }
    }
    SetCount(list, fields.nfield, list.Count);
    ShowList(list, fields.B);
}

} // namespace numberlist
