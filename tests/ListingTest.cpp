#include "numberlist/NumberList.h"

#include <gtest/gtest.h>

namespace {

using numberlist::MemoryField;
using numberlist::NumberList;

TEST(SetCount, KeepsTheCountAndShowsIt) {
    NumberList list;
    MemoryField nfield("old");
    for (const std::int32_t k : {0, 16, 100, -3}) {
        numberlist::SetCount(list, nfield, k);
        EXPECT_EQ(list.Count, k);
        EXPECT_EQ(nfield.Text(), "n=" + std::to_string(k));
    }
}

TEST(ShowList, ListsTheFirstCountValuesEachWithAComma) {
    NumberList list;
    list.Numbers = {16, -5, 2147483647, -2147483648, 99};
    list.Count = 4;
    MemoryField B("whatever was there");

    numberlist::ShowList(list, B);
    EXPECT_EQ(B.Text(), "16,-5,2147483647,-2147483648,");

    numberlist::ShowList(list, B);
    EXPECT_EQ(B.Text(), "16,-5,2147483647,-2147483648,") << "a second run starts from empty";
}

TEST(ShowList, WithNoCountEmptiesTheField) {
    NumberList list;
    list.Numbers[0] = 7;
    MemoryField B("whatever was there");
    numberlist::ShowList(list, B);
    EXPECT_EQ(B.Text(), "");
}

TEST(ShowList, ListsAllSlots) {
    NumberList list;
    list.Numbers.fill(0);
    list.Count = numberlist::kSlots;
    MemoryField B;
    numberlist::ShowList(list, B);
    EXPECT_EQ(B.Text().size(), 200u);
}

} // namespace
