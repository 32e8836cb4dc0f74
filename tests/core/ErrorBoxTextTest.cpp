// What the default error box says for a message: a sentence, and a long one shortened in the
// middle, counted in characters and lines.

#include "vcl/ErrorBoxText.h"

#include "tests/RowName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Sentence {
    const char *message;
    const char *shown;
};

void PrintTo(const Sentence &row, std::ostream *out) {
    *out << '"' << row.message << '"';
}

class FullStop : public testing::TestWithParam<Sentence> { };

TEST_P(FullStop, OnlyAfterACharacterThatSortsAfterIt) {
    EXPECT_EQ(vcl::ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, FullStop,
    testing::Values(Sentence{"Failed", "Failed."}, Sentence{"Failed.", "Failed."},
        Sentence{"Failed!", "Failed!"}, Sentence{"Code 7", "Code 7."}, Sentence{"'x'", "'x'"},
        // A letter beyond ASCII ends in a byte above '.', as its character sorts after it.
        Sentence{"Gr\xc3\xb6\xc3\x9f"
                 "e",
            "Gr\xc3\xb6\xc3\x9f"
            "e."},
        Sentence{"Stra\xc3\x9f", "Stra\xc3\x9f."}, Sentence{"", ""}));

std::size_t Characters(const std::string &text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool ValidUtf8(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1
            : lead >= 0xF0                     ? 4
            : lead >= 0xE0                     ? 3
            : lead >= 0xC0                     ? 2
                                               : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

const std::string kTail = "' ist kein g\xc3\xbcltiger Integerwert";
const std::string kEllipsis = "\xe2\x80\xa6";

struct Long {
    const char *name;
    std::string message;
    std::string starts;
    std::string ends;
    std::size_t lines;
};

void PrintTo(const Long &row, std::ostream *out) {
    *out << row.name;
}

class LongMessage : public testing::TestWithParam<Long> { };

TEST_P(LongMessage, IsShortenedInTheMiddle) {
    const Long &row = GetParam();
    const std::string shown = vcl::ErrorBoxText(row.message);
    EXPECT_EQ(shown.rfind(row.starts, 0), 0u) << shown.substr(0, 40);
    ASSERT_GE(shown.size(), row.ends.size());
    EXPECT_EQ(shown.substr(shown.size() - row.ends.size()), row.ends);
    EXPECT_EQ(
        static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n')) + 1, row.lines);
    EXPECT_LE(Characters(shown), 501u);
    EXPECT_TRUE(ValidUtf8(shown));
    if (shown != row.message + ".") {
        EXPECT_NE(shown.find(kEllipsis), std::string::npos);
    }
}

std::string Repeated(const std::string &piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(Rows, LongMessage,
    testing::Values(Long{"Short", "'x" + kTail, "'x" + kTail + ".", "'x" + kTail + ".", 1},
        Long{"LongItem", "'" + std::string(1 << 20, 'x') + "y" + kTail, "'xxx", "xy" + kTail + ".",
            1},
        // Each of these characters takes two bytes: a cut by bytes would split one, or keep twice
        // as many bytes' worth of characters on one side.
        Long{"LongItemBeyondAscii", "'" + Repeated("\xc3\xa4", 1 << 16) + "y" + kTail,
            "'" + Repeated("\xc3\xa4", 249) + kEllipsis, "\xc3\xa4y" + kTail + ".", 1},
        Long{"ThreeByteCharacters", "'" + Repeated("\xe2\x82\xac", 1000) + kTail,
            "'" + Repeated("\xe2\x82\xac", 249) + kEllipsis, "\xe2\x82\xac" + kTail + ".", 1},
        Long{"ManyLines", "'" + Repeated("a\n", 100) + "y" + kTail, "'a\na\n", "a\ny" + kTail + ".",
            13},
        Long{"JustTwelveLines", "'" + Repeated("a\n", 11) + "y" + kTail, "'a\na\n",
            "a\ny" + kTail + ".", 12}),
    RowName());

// Where the count of lines cuts: twelve are shown whole, and from thirteen on the box keeps the
// first six and the last six around a line of its own. Each line is told apart, so a cut one line
// off, or a thirteenth line kept, shows.
struct Lines {
    const char *name;
    const char *message;
    const char *shown;
};

void PrintTo(const Lines &row, std::ostream *out) {
    *out << row.name;
}

class LineLimit : public testing::TestWithParam<Lines> { };

TEST_P(LineLimit, TwelveLinesAreShownWholeAndMoreLoseTheirMiddle) {
    EXPECT_EQ(vcl::ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, LineLimit,
    testing::Values(Lines{"Twelve", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12",
                        "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12."},
        Lines{"Thirteen", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13",
            "1\n2\n3\n4\n5\n6\n\u2026\n8\n9\n10\n11\n12\n13."},
        Lines{"Fourteen", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14",
            "1\n2\n3\n4\n5\n6\n\u2026\n9\n10\n11\n12\n13\n14."},
        // Empty lines count as lines.
        Lines{"ThirteenEmpty", "\n\n\n\n\n\n\n\n\n\n\n\n", "\n\n\n\n\n\n\u2026\n\n\n\n\n\n"}),
    RowName());

// Where the count of characters cuts: 500 with the full stop are shown whole, counted in
// characters however many bytes each takes, and from 501 on the box keeps the first 250 and the
// last 250.
struct Characters500 {
    const char *name;
    std::string message;
    std::string shown;
};

void PrintTo(const Characters500 &row, std::ostream *out) {
    *out << row.name;
}

class CharacterLimit : public testing::TestWithParam<Characters500> { };

TEST_P(CharacterLimit, FiveHundredAreShownWholeAndMoreLoseTheirMiddle) {
    EXPECT_EQ(vcl::ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, CharacterLimit,
    testing::Values(Characters500{"FiveHundred", std::string(250, 'a') + std::string(249, 'b'),
                        std::string(250, 'a') + std::string(249, 'b') + "."},
        Characters500{"FiveHundredAndOne", std::string(250, 'a') + std::string(250, 'b'),
            std::string(250, 'a') + kEllipsis + std::string(249, 'b') + "."},
        Characters500{
            "FiveHundredBeyondAscii", Repeated("\xc3\xa4", 499), Repeated("\xc3\xa4", 499) + "."}),
    RowName());

TEST(LongMessage, KeepsTheFirstAndLastHalfOfTheCharacters) {
    const std::string message = std::string(300, 'a') + std::string(300, 'b');
    const std::string shown = vcl::ErrorBoxText(message);
    EXPECT_EQ(shown, std::string(250, 'a') + kEllipsis + std::string(249, 'b') + ".");
}

} // namespace
