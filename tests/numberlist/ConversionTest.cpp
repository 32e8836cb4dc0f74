#include "numberlist/Conversion.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using numberlist::ConvertItem;
using numberlist::EConvertError;

struct ConversionCase {
    std::string name;
    std::string item;
    std::optional<std::int32_t> value; // none: the item must fail
};

void PrintTo(const ConversionCase &c, std::ostream *os) {
    *os << c.name;
}

class Conversion : public testing::TestWithParam<ConversionCase> { };

TEST_P(Conversion, ConvertsOrFailsNamingTheItem) {
    const ConversionCase &c = GetParam();
    // The go command cuts items out of the input: digits right around one must not count.
    const std::string around = "99" + c.item + "99";
    const std::string_view item = std::string_view(around).substr(2, c.item.size());
    if (c.value) {
        EXPECT_EQ(ConvertItem(item), *c.value);
        return;
    }
    try {
        const std::int32_t value = ConvertItem(item);
        ADD_FAILURE() << "converted to " << value;
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "'" + c.item + "' ist kein g\u00fcltiger Integerwert");
        EXPECT_EQ(error.what(), error.Message());
    }
}

// An item written with "@" for each NUL, with `nul` put in its place: the NUL itself or its sign.
std::string WithNuls(std::string text, std::string_view nul) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
        text.replace(at, 1, nul);
    }
    return text;
}

TEST(ConversionError, KeepsEveryNulAndShowsEachInWhat) {
    const std::string_view nul("", 1);
    for (const std::string item : {"7@8", "@", "@@1@"}) {
        SCOPED_TRACE(item);
        try {
            ConvertItem(WithNuls(item, nul));
            ADD_FAILURE() << "converted";
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(),
                "'" + WithNuls(item, nul) + "' ist kein g\u00fcltiger Integerwert");
            EXPECT_EQ(std::string(error.what()),
                "'" + WithNuls(item, "\u2400") + "' ist kein g\u00fcltiger Integerwert");
        }
    }
}

const ConversionCase kConversions[] = {
    // Decimal
    {"Zero", "0", 0},
    {"Digit", "7", 7},
    {"Plus", "+3", 3},
    {"Minus", "-5", -5},
    {"MinusZero", "-0", 0},
    {"LeadingZeros", "007", 7},
    {"ManyLeadingZeros", std::string(300, '0') + "42", 42},
    {"OnlyZeros", "0000", 0},
    {"MinusZeros", "-000", 0},
    {"MinWithZeros", "-0000000002147483648", INT_MIN},
    {"PastMinWithZeros", "-0000000002147483649", std::nullopt},
    {"ZerosThenLetter", "0000x1", std::nullopt},
    {"LeadingSpaces", "   12", 12},
    {"SpaceBeforeSign", " -12", -12},
    {"Max", "2147483647", INT_MAX},
    {"Min", "-2147483648", INT_MIN},
    {"MaxWithZeros", "+0002147483647", INT_MAX},
    {"OnePastMax", "2147483648", std::nullopt},
    {"OnePastMin", "-2147483649", std::nullopt},
    {"FarPastMax", "99999999999999999999", std::nullopt},
    // Hexadecimal, every prefix
    {"Dollar", "$10", 16},
    {"LowerX", "x2A", 42},
    {"UpperX", "X2a", 42},
    {"ZeroLowerX", "0x1F", 31},
    {"ZeroUpperX", "0XfF", 255},
    {"SpaceBeforePrefix", "  $10", 16},
    {"HexMaxPositive", "$7FFFFFFF", INT_MAX},
    {"HexLowestNegative", "$80000000", INT_MIN},
    {"HexAllOnes", "$FFFFFFFF", -1},
    {"HexLeadingZeros", "0x00000000000FFFFFFFF", -1},
    {"HexOnlyZeros", "$0000000000", 0},
    {"HexOnePastMax", "$100000000", std::nullopt},
    // Prefixes and signs with no digits
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "   ", std::nullopt},
    {"OnlyPlus", "+", std::nullopt},
    {"OnlyMinus", "-", std::nullopt},
    {"OnlyDollar", "$", std::nullopt},
    {"OnlyLowerX", "x", std::nullopt},
    {"OnlyUpperX", "X", std::nullopt},
    {"OnlyZeroLowerX", "0x", std::nullopt},
    {"OnlyZeroUpperX", "0X", std::nullopt},
    // Signs in the wrong place
    {"MinusBeforeDollar", "-$10", std::nullopt},
    {"PlusBeforeDollar", "+$10", std::nullopt},
    {"MinusBeforeZeroX", "-0x10", std::nullopt},
    {"SignAfterPrefix", "$-1", std::nullopt},
    {"SignAfterZeroX", "0x+1", std::nullopt},
    {"MinusZerosPrefix", "-00x1", std::nullopt},
    {"PlusMinus", "+-5", std::nullopt},
    {"MinusPlus", "-+5", std::nullopt},
    {"DoubleMinus", "--5", std::nullopt},
    // Anything before or after the number
    {"SpaceAfter", "7 ", std::nullopt},
    {"SpaceInside", "1 2", std::nullopt},
    {"SpaceAfterPrefix", "$ 1", std::nullopt},
    {"TabBefore", "\t7", std::nullopt},
    {"TabAfter", "7\t", std::nullopt},
    {"LetterAfter", "12a", std::nullopt},
    {"BadHexDigit", "$1G", std::nullopt},
    {"Exponent", "1e3", std::nullopt},
    {"Decimals", "1.5", std::nullopt},
    {"BinaryPrefix", "0b1", std::nullopt},
    {"DoublePrefix", "0x$1", std::nullopt},
    {"NotAscii", "\xef\xbc\x91", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Items, Conversion, testing::ValuesIn(kConversions),
    [](const auto &info) { return info.param.name; });

} // namespace
