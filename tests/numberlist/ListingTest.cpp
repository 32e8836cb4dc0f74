#include "numberlist/Conversion.h"
#include "numberlist/NumberList.h"

#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using numberlist::kSlots;
using numberlist::MemoryField;
using numberlist::NumberList;

struct Entry {
    std::int32_t value;
    std::string text;
};

// Decimal forms of every width from 1 to 11 characters, signs and zeros in every place.
const std::vector<Entry> kEntries = {
    {0, "0"},
    {7, "7"},
    {-5, "-5"},
    {16, "16"},
    {100, "100"},
    {-99, "-99"},
    {-100, "-100"},
    {9999, "9999"},
    {10000, "10000"},
    {-1234, "-1234"},
    {123456, "123456"},
    {-10000, "-10000"},
    {1000000, "1000000"},
    {-654321, "-654321"},
    {12345678, "12345678"},
    {-1000000, "-1000000"},
    {100000000, "100000000"},
    {-99999999, "-99999999"},
    {INT_MAX, "2147483647"},
    {-999999999, "-999999999"},
    {-1000000000, "-1000000000"},
    {INT_MIN, "-2147483648"},
};

TEST(WriteDecimal, WritesSignAndDigitsOnlyAndNothingPastThem) {
    for (const Entry &e : kEntries) {
        SCOPED_TRACE(e.text);
        std::string buffer(2 + numberlist::kLongestDecimal + 2, '#');
        char *end = numberlist::WriteDecimal(buffer.data() + 2, e.value);
        EXPECT_EQ(std::string(buffer.data() + 2, end), e.text);
        EXPECT_EQ(buffer, "##" + e.text + std::string(buffer.size() - 2 - e.text.size(), '#'))
            << "nothing is written around the number";
    }
}

TEST(SetCount, KeepsTheCountAndShowsIt) {
    NumberList list;
    MemoryField nfield("old");
    for (const Entry &e : kEntries) {
        numberlist::SetCount(list, nfield, e.value);
        EXPECT_EQ(list.Count, e.value);
        EXPECT_EQ(nfield.Text(), "n=" + e.text);
    }
}

TEST(ShowList, ListsTheFirstCountValuesEachWithAComma) {
    NumberList list;
    list.Numbers.fill(42);
    for (std::size_t j = 0; j < kEntries.size(); ++j) {
        list.Numbers[j] = kEntries[j].value;
    }
    MemoryField B("whatever was there");
    std::string listing;
    for (std::size_t count = 0; count <= kEntries.size(); ++count) {
        list.Count = static_cast<std::int32_t>(count);
        numberlist::ShowList(list, B);
        EXPECT_EQ(B.Text(), listing) << "with Count " << count;
        if (count < kEntries.size()) {
            listing += kEntries[count].text + ",";
        }
    }
}

TEST(ShowList, RefusesACountTheListCannotHold) {
    NumberList list;
    MemoryField B("kept");
    for (const std::int32_t count : {kSlots + 1, -1, INT_MAX, INT_MIN}) {
        list.Count = count;
        EXPECT_THROW(numberlist::ShowList(list, B), std::out_of_range) << "with Count " << count;
        EXPECT_EQ(B.Text(), "kept");
    }
}

TEST(ShowList, ListsAllSlotsAtTheLongestEntry) {
    NumberList list;
    list.Numbers.fill(INT_MIN);
    list.Count = kSlots;
    MemoryField B;
    numberlist::ShowList(list, B);
    std::string expected;
    for (std::int32_t j = 0; j < kSlots; ++j) {
        expected += "-2147483648,";
    }
    EXPECT_EQ(B.Text(), expected);
}

} // namespace
