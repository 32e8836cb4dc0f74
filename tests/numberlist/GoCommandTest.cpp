#include "numberlist/NumberList.h"
#include "tests/MainWindowFacts.h"

#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using numberlist::Fields;
using numberlist::MemoryField;
using numberlist::NumberList;

// Slots that a command does not write keep what was there; this marks them.
constexpr std::int32_t kUntouched = 777;

// The list and fields start as an earlier command could have left them, so that a field or count
// the command leaves alone shows.
class GoFixture {
public:
    GoFixture() {
        list.Numbers.fill(kUntouched);
        list.Count = 55;
    }

    // Runs the command on `input`; returns the message of the error that ended it, if any. Both
    // errors are runtime errors, the kind the window's error box shows.
    std::string Press(const std::string &input) {
        A.SetText(input);
        try {
            numberlist::Go(list, fields);
        } catch (const std::runtime_error &error) {
            return error.what();
        }
        return {};
    }

    NumberList list;
    MemoryField A, B{"left over"}, nfield{"untouched"};
    Fields fields{A, B, nfield};
};

std::string Join(const std::vector<std::int32_t> &values, const char *after = ",") {
    std::string text;
    for (const std::int32_t v : values) {
        text += std::to_string(v) + after;
    }
    return text;
}

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(last - first + 1));
    std::iota(values.begin(), values.end(), first);
    return values;
}

struct GoCase {
    std::string name;
    std::string input;
    std::vector<std::int32_t> stored; // the values in slots 1, 2, ...
    std::int32_t count;
    std::string error; // empty when the command ends normally
    std::string aAfterFailure; // A after a failure; after success A is the input
};

void PrintTo(const GoCase &c, std::ostream *os) {
    *os << c.name;
}

class GoCommand : public testing::TestWithParam<GoCase> { };

TEST_P(GoCommand, LeavesFieldsAndSlotsAsExpected) {
    const GoCase &c = GetParam();
    GoFixture go;

    EXPECT_EQ(go.Press(c.input), c.error);

    EXPECT_EQ(go.list.Count, c.count);
    EXPECT_EQ(go.nfield.Text(), "n=" + std::to_string(c.count));
    if (c.error.empty()) {
        EXPECT_EQ(go.A.Text(), c.input) << "the input is back in A";
        EXPECT_EQ(go.B.Text(), Join(c.stored)) << "B lists the values read";
    } else {
        EXPECT_EQ(go.A.Text(), c.aAfterFailure) << "A holds the text from the failed item on";
        EXPECT_EQ(go.B.Text(), c.input) << "B holds the whole input";
    }
    const auto stored = go.list.Numbers.begin() + static_cast<std::ptrdiff_t>(c.stored.size());
    EXPECT_EQ(std::vector(go.list.Numbers.begin(), stored), c.stored);
    EXPECT_EQ(std::vector(stored, go.list.Numbers.end()),
        std::vector(go.list.Numbers.size() - c.stored.size(), kUntouched))
        << "slots past the items taken keep their old values";
}

const std::string kStart(kStartText);
const std::string kHundred = Join(Range(1, 100)).substr(0, Join(Range(1, 100)).size() - 1);
const std::string kLongNumber = "1," + std::string(250, '0') + "123456789";
const std::string kManyLongItems = Join(std::vector<std::int32_t>(60, 123456)) + "7";

const GoCase kGoCases[] = {
    {"StartText", kStart, Range(1, 16), 16, "", ""},
    {"NoComma", "42", {}, 0, "", ""},
    {"Empty", "", {}, 0, "", ""},
    {"TrailingComma", "1,2,", {1, 2}, 3, NotAnInteger(""), ""},
    {"EmptyItemInside", "1,,2", {1}, 2, NotAnInteger(""), ",2"},
    {"BadFirstItem", "x,1", {}, 1, NotAnInteger("x"), "x,1"},
    {"SpaceBeforeFirst", " 7,8", {7, 8}, 2, "", ""},
    {"SpaceAfterFirst", "7 ,8", {}, 1, NotAnInteger("7 "), "7 ,8"},
    {"SpaceKeptInMessage", "1,  x,2", {1}, 2, NotAnInteger("  x"), "  x,2"},
    {"AllForms", "$10,0x1F,-5,+3,007,x2A", {16, 31, -5, 3, 7, 42}, 6, "", ""},
    {"SignBeforePrefix", "-$10,1", {}, 1, NotAnInteger("-$10"), "-$10,1"},
    {"HexAllOnes", "$FFFFFFFF,1", {-1, 1}, 2, "", ""},
    {"RangeEnds", "2147483647,-2147483648", {2147483647, -2147483648}, 2, "", ""},
    {"OutOfRange", "2147483648,1", {}, 1, NotAnInteger("2147483648"), "2147483648,1"},
    {"BadLastItem", "1,2,3x", {1, 2}, 3, NotAnInteger("3x"), "3x"},
    // Every item of a long input is taken, also past 255 characters after the first comma.
    {"LongInputTakenWhole", kManyLongItems,
        [] {
            auto v = std::vector<std::int32_t>(60, 123456);
            v.push_back(7);
            return v;
        }(),
        61, "", ""},
    {"NumberAcrossOldLimit", kLongNumber, {1, 123456789}, 2, "", ""},
    {"BadItemFarBehind", Join(Range(1, 90)) + "bad", Range(1, 90), 91, NotAnInteger("bad"), "bad"},
    // The list has 100 slots; a 101st item ends the command before it is counted.
    {"HundredItems", kHundred, Range(1, 100), 100, "", ""},
    {"HundredAndOne", kHundred + ",101", Range(1, 100), 100, "Die Liste hat mehr als 100 Werte",
        "101"},
    {"HundredAndTrailingComma", kHundred + ",", Range(1, 100), 100,
        "Die Liste hat mehr als 100 Werte", ""},
    {"HundredAndBadItem", kHundred + ",x,y", Range(1, 100), 100, "Die Liste hat mehr als 100 Werte",
        "x,y"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, GoCommand, testing::ValuesIn(kGoCases),
    [](const auto &info) { return info.param.name; });

TEST(GoCommandSequence, ACommandAfterAFailureStartsClean) {
    GoFixture go;
    ASSERT_EQ(go.Press("1,2,x,4"), NotAnInteger("x"));
    ASSERT_EQ(go.list.Count, 3);

    EXPECT_EQ(go.Press("5,6"), "");
    EXPECT_EQ(go.list.Count, 2);
    EXPECT_EQ(go.nfield.Text(), "n=2");
    EXPECT_EQ(go.A.Text(), "5,6");
    EXPECT_EQ(go.B.Text(), "5,6,");
    EXPECT_EQ(go.list.Numbers[2], kUntouched) << "the failed item's slot was never written";
}

TEST(GoCommandSequence, ACommandAfterTooManyItemsStartsClean) {
    GoFixture go;
    ASSERT_EQ(go.Press(kHundred + ",101"), "Die Liste hat mehr als 100 Werte");
    EXPECT_EQ(go.Press("$10,-1"), "");
    EXPECT_EQ(go.nfield.Text(), "n=2");
    EXPECT_EQ(go.B.Text(), "16,-1,");
    EXPECT_EQ(go.list.Numbers[2], 3) << "slots above the new count keep the earlier items";
}

TEST(GoCommandSequence, PressingAgainGivesTheSameResult) {
    GoFixture go;
    ASSERT_EQ(go.Press(kStart), "");
    const std::string listing = go.B.Text();
    numberlist::Go(go.list, go.fields); // A holds the input again
    EXPECT_EQ(go.A.Text(), kStart);
    EXPECT_EQ(go.B.Text(), listing);
    EXPECT_EQ(go.nfield.Text(), "n=16");
}

TEST(GoCommandSequence, BIsDiscardedAtTheStart) {
    GoFixture go;
    go.B.SetText("left over");
    ASSERT_EQ(go.Press("42"), "");
    EXPECT_EQ(go.B.Text(), "");
}

} // namespace
