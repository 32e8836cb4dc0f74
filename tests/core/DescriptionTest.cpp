// Reading a window description: what it makes of a valid one, and where and why it rejects a bad
// one.

#include "vcl/Description.h"

#include "CoreFixture.h"
#include "tests/RowName.h"
#include "tests/TestForm.h"
#include "vcl/StdCtrls.h"

#include <array>
#include <string>

namespace {

using DescriptionTest = CoreTest;

TEST_F(DescriptionTest, MakesTheWindowAndControlsItDescribes) {
    TTestForm form(kTestForm);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption(), "It's a test");
    ASSERT_NE(form.E, nullptr);
    ASSERT_NE(form.Go, nullptr);
    EXPECT_EQ(form.E->Text(), "start");
    EXPECT_EQ(form.Go->Caption(), "go");
    const vcl::TBounds outer = Native(form).OuterBounds();
    EXPECT_EQ((std::array{outer.left, outer.top, outer.width, outer.height}),
        (std::array{10, 20, 300, 200}));
    const vcl::TBounds edit = Native(*form.E).Bounds();
    EXPECT_EQ(
        (std::array{edit.left, edit.top, edit.width, edit.height}), (std::array{1, 2, 100, 20}));
    EXPECT_TRUE(form.Go->OnClick);
}

// Windows' own line ends are what a description edited there has.
TEST_F(DescriptionTest, ReadsCrLfLineEndsAsWell) {
    std::string crlf;
    for (const char c : kTestForm) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    TTestForm form(crlf);
    EXPECT_EQ(form.Caption(), "It's a test");
    EXPECT_EQ(form.E->Text(), "start");
    EXPECT_EQ(Native(*form.Go).Text(), "go");
}

// Tab follows TabOrder, not the order the controls are declared in.
TEST_F(DescriptionTest, TabOrderComesFromTheDescription) {
    const std::string swapped
        = Replace(Replace(kTestForm, "    Text = 'start'", "    Text = 'start'\n    TabOrder = 1"),
            "    Caption = 'go'", "    Caption = 'go'\n    TabOrder = 0");
    TTestForm form(swapped);
    const auto &order = Native(form).TabOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], &form.Go->Native());
    EXPECT_EQ(order[1], &form.E->Native());
}

struct BadDescription {
    const char *name;
    std::string text;
    int line;
    const char *message;
};

void PrintTo(const BadDescription &row, std::ostream *out) {
    *out << row.name;
}

class RejectsABadDescription : public CoreTest,
                               public testing::WithParamInterface<BadDescription> { };

TEST_P(RejectsABadDescription, NamingTheLineAndTheProblem) {
    const BadDescription &bad = GetParam();
    try {
        TTestForm form(bad.text);
        FAIL() << "the description was accepted";
    } catch (const vcl::EDescriptionError &error) {
        EXPECT_EQ(error.Line(), bad.line);
        const std::string what = error.what();
        const std::string where = bad.line > 0
            ? "window description, line " + std::to_string(bad.line) + ": "
            : std::string("window description: ");
        EXPECT_EQ(what.rfind(where, 0), 0u) << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
}

const std::string kValid(kTestForm);

INSTANTIATE_TEST_SUITE_P(Rows, RejectsABadDescription,
    testing::Values(
        BadDescription{"UnknownObject", Replace(kValid, "object E: TEdit", "object F: TEdit"), 7,
            "TTestForm has no member 'F'"},
        BadDescription{"UnknownClass", Replace(kValid, "object E: TEdit", "object E: TMemo"), 7,
            "unknown class 'TMemo'"},
        BadDescription{"MemberOfAnotherClass",
            Replace(kValid, "object E: TEdit", "object E: TButton"), 7,
            "member 'E' of TTestForm is not a TButton"},
        BadDescription{"MemberLeftOut",
            Replace(kValid,
                "  object E: TEdit\n    Left = 1\n    Top = 2\n    Width = 100\n    Height = "
                "20\n    Text = 'start'\n  end\n",
                ""),
            1, "the description gives TTestForm's member 'E' no object"},
        BadDescription{"UnknownProperty",
            Replace(kValid, "    Text = 'start'", "    Txet = 'start'"), 12,
            "TEdit has no property 'Txet'"},
        BadDescription{"UnknownWindowProperty",
            Replace(kValid, "  Caption = 'It''s a test'", "  Colour = 1"), 6,
            "TTestForm has no property 'Colour'"},
        BadDescription{"UnknownHandler",
            Replace(kValid, "OnClick = GoClick", "OnClick = StopClick"), 20,
            "TTestForm has no handler 'StopClick'"},
        BadDescription{"WrongWindowClass",
            Replace(kValid, "object TestForm: TTestForm", "object TestForm: TForm2"), 1,
            "the window is a TTestForm, not a TForm2"},
        BadDescription{"NumberWanted", Replace(kValid, "  Left = 10", "  Left = 'ten'"), 2,
            "Left takes a number"},
        BadDescription{"TextWanted", Replace(kValid, "Text = 'start'", "Text = start"), 12,
            "Text takes a quoted text"},
        BadDescription{"OpenQuote", Replace(kValid, "Text = 'start'", "Text = 'start"), 12,
            "the text has no closing quote"},
        BadDescription{"MissingEnd", Replace(kValid, "  end\n  object Go", "  object Go"), 1,
            "object TestForm has no 'end'"},
        BadDescription{"StrayEnd", kValid + "end\n", 23, "'end' with no open object"},
        BadDescription{
            "NoEqualsSign", Replace(kValid, "  Top = 20", "  Top 20"), 3, "'=' was expected"},
        BadDescription{"TrailingText", Replace(kValid, "  Top = 20", "  Top = 20 30"), 3,
            "unexpected text at the end"},
        BadDescription{"Empty", "", 0, "the description holds no object"},
        BadDescription{"UnknownFontColour",
            Replace(kValid, "    Text = 'start'", "    Text = 'start'\n    Font.Color = clPink"),
            13, "unknown colour 'clPink'"},
        BadDescription{"UnknownFontStyle",
            Replace(kValid, "    Text = 'start'",
                "    Text = 'start'\n    Font.Style = [fsBold, fsBlink]"),
            13, "unknown font style 'fsBlink'"},
        BadDescription{"UnknownWindowColour",
            Replace(kValid, "  Caption = 'It''s a test'", "  Color = clPink"), 6,
            "unknown colour 'clPink'"},
        BadDescription{"ControlHoldingAnObject",
            Replace(
                kValid, "    Text = 'start'", "    Text = 'start'\n    object F: TEdit\n    end"),
            13, "a TEdit holds no objects"},
        BadDescription{"SecondRootObject", kValid + "object Other: TTestForm\nend\n", 23,
            "a second object after the end of the first"},
        BadDescription{"NumberOutOfRange", Replace(kValid, "  Left = 10", "  Left = 2147483648"), 2,
            "Left takes a number"},
        BadDescription{"NumberFarOutOfRange",
            Replace(kValid, "  Left = 10", "  Left = 99999999999999999999"), 2,
            "a number was expected"}),
    RowName());

TEST_F(DescriptionTest, AMissingDescriptionIsADescriptionError) {
    try {
        TTestForm form(TTestForm::FromResource{}, "NO_SUCH_FORM");
        FAIL() << "a form was made without its description";
    } catch (const vcl::EDescriptionError &error) {
        EXPECT_STREQ(error.what(),
            "window description: the program holds no window description NO_SUCH_FORM");
    }
}

TEST_F(DescriptionTest, AStoredDescriptionIsReadByItsName) {
    Backend().resources["TTESTFORM"] = kValid;
    TTestForm form(TTestForm::FromResource{}, "TTESTFORM");
    EXPECT_EQ(form.E->Text(), "start");
}

} // namespace
