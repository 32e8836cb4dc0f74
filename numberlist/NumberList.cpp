#include "numberlist/NumberList.h"

#include "numberlist/Conversion.h"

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
    std::string listing;
    listing.reserve(static_cast<std::size_t>(list.Count) * 12);
    for (std::int32_t j = 0; j < list.Count; ++j) {
        AppendDecimal(listing, list.Numbers[j]);
        listing += ',';
    }
    B.SetText(std::move(listing));
}

void Go(NumberList &list, const Fields &fields) {
    // The fields are written when the command ends and not after every item: nothing reads them
    // in between, and cutting A after each item would copy the input once per item. So A keeps
    // the input all along, and B receives it only when a failure leaves it there.
    std::string input = fields.A.Text();
    std::string_view rest = input;

    const auto fail = [&](const auto &error) {
        fields.A.SetText(std::string(rest));
        fields.B.SetText(std::move(input));
        throw error;
    };

    SetCount(list, fields.nfield, 0);
    // A text with no comma is not taken, not even as a single number.
    if (rest.find(',') != std::string_view::npos) {
        for (;;) {
            if (list.Count == kSlots) {
                fail(ETooManyValues());
            }
            SetCount(list, fields.nfield, list.Count + 1);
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
    ShowList(list, fields.B);
}

} // namespace numberlist
