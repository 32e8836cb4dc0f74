#include "numberlist/NumberList.h"

#include "numberlist/Conversion.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace numberlist {

namespace {

std::string TooManyValuesMessage() {
    char slots[kLongestDecimal];
    return "Die Liste hat mehr als " + std::string(slots, WriteDecimal(slots, kSlots)) + " Werte";
}

} // namespace

ETooManyValues::ETooManyValues()
    : std::runtime_error(TooManyValuesMessage()) { }

void SetCount(NumberList &list, TextField &nfield, std::int32_t k) {
    list.Count = k;
    char text[2 + kLongestDecimal] = {'n', '='};
    nfield.SetText(std::string(text, WriteDecimal(text + 2, k)));
}

void ShowList(const NumberList &list, TextField &B) {
    // A count the list cannot hold would read past its slots.
    if (list.Count < 0 || list.Count > kSlots) {
        throw std::out_of_range("the list has no " + std::to_string(list.Count) + " slots");
    }
    // Writing straight into the text is what keeps the listing cheap next to the conversion.
    constexpr std::size_t kLongestEntry = kLongestDecimal + 1; // the number and its comma
    std::string listing(static_cast<std::size_t>(list.Count) * kLongestEntry, '\0');
    char *out = listing.data();
    for (std::int32_t j = 0; j < list.Count; ++j) {
        out = WriteDecimal(out, list.Numbers[j]);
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
