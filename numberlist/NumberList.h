#pragma once

#include "numberlist/TextField.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace numberlist {

inline constexpr std::int32_t kSlots = 100;

// The input holds more items than the list has slots.
class ETooManyValues : public std::runtime_error {
public:
    ETooManyValues();
};

// The state of the list for a whole run. Slot k of the list is Numbers[k - 1].
struct NumberList {
    std::array<std::int32_t, kSlots> Numbers{};
    std::int32_t Count = 0;
};

// The fields the go command works on: the input, the listing and the count.
struct Fields {
    TextField &A;
    TextField &B;
    TextField &nfield;
};

// Keeps the count and shows it as "n=" and the number.
void SetCount(NumberList &list, TextField &nfield, std::int32_t k);

// Replaces the text of B by the first Count values, each in decimal followed by a ",". A Count
// outside 0 to kSlots is std::out_of_range, and B is left as it was.
void ShowList(const NumberList &list, TextField &B);

// The go command: takes A apart at its commas, converts and stores every item, counts them into
// nfield and writes the listing into B, leaving A as it was. A bad item ends it with
// EConvertError, more than kSlots items with ETooManyValues; then B holds the whole input and A the
// text from the item that ended it on.
void Go(NumberList &list, const Fields &fields);

} // namespace numberlist
