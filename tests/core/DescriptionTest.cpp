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
// The tab orders as the description gives them; controls of one order keep the description's.
TEST_F(DescriptionTest, TabOrderComesFromTheDescription) {
    struct Row {
        int edit, button;
        bool buttonFirst;
    };
    for (const Row row : {Row{1, 0, true}, Row{0, 1, false}, Row{0, 0, false}, Row{3, 3, false}}) {
        SCOPED_TRACE(std::to_string(row.edit) + " " + std::to_string(row.button));
        const std::string ordered
            = Replace(Replace(kTestForm, "    Text = 'start'",
                          "    Text = 'start'\n    TabOrder = " + std::to_string(row.edit)),
                "    Caption = 'go'",
                "    Caption = 'go'\n    TabOrder = " + std::to_string(row.button));
        TTestForm form(ordered);
        const auto &order = Native(form).TabOrder();
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order[0], row.buttonFirst ? &form.Go->Native() : &form.E->Native());
        EXPECT_EQ(order[1], row.buttonFirst ? &form.E->Native() : &form.Go->Native());
    }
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
            ? "Fensterbeschreibung, Zeile " + std::to_string(bad.line) + ": "
            : std::string("Fensterbeschreibung: ");
        EXPECT_EQ(what.rfind(where, 0), 0u) << what;
        EXPECT_NE(what.find(bad.message), std::string::npos) << what;
    }
}

const std::string kValid(kTestForm);

INSTANTIATE_TEST_SUITE_P(Rows, RejectsABadDescription,
    testing::Values(
        BadDescription{"UnknownObject", Replace(kValid, "object E: TEdit", "object F: TEdit"), 7,
            "TTestForm hat kein Element 'F'"},
        BadDescription{"UnknownClass", Replace(kValid, "object E: TEdit", "object E: TMemo"), 7,
            "unbekannte Klasse 'TMemo'"},
        BadDescription{"MemberOfAnotherClass",
            Replace(kValid, "object E: TEdit", "object E: TButton"), 7,
            "das Element 'E' von TTestForm ist kein TButton"},
        BadDescription{"MemberLeftOut",
            Replace(kValid,
                "  object E: TEdit\n    Left = 1\n    Top = 2\n    Width = 100\n    Height = "
                "20\n    Text = 'start'\n  end\n",
                ""),
            1, "die Beschreibung gibt dem Element 'E' von TTestForm kein Objekt"},
        BadDescription{"UnknownProperty",
            Replace(kValid, "    Text = 'start'", "    Txet = 'start'"), 12,
            "TEdit hat keine Eigenschaft 'Txet'"},
        BadDescription{"UnknownWindowProperty",
            Replace(kValid, "  Caption = 'It''s a test'", "  Colour = 1"), 6,
            "TTestForm hat keine Eigenschaft 'Colour'"},
        BadDescription{"UnknownHandler",
            Replace(kValid, "OnClick = GoClick", "OnClick = StopClick"), 20,
            "TTestForm hat keine Ereignisbehandlung 'StopClick'"},
        BadDescription{"WrongWindowClass",
            Replace(kValid, "object TestForm: TTestForm", "object TestForm: TForm2"), 1,
            "das Fenster ist ein TTestForm, kein TForm2"},
        BadDescription{"NumberWanted", Replace(kValid, "  Left = 10", "  Left = 'ten'"), 2,
            "Left nimmt eine Zahl"},
        BadDescription{"TextWanted", Replace(kValid, "Text = 'start'", "Text = start"), 12,
            "Text nimmt einen Text in Anf\xc3\xbchrungszeichen"},
        BadDescription{"OpenQuote", Replace(kValid, "Text = 'start'", "Text = 'start"), 12,
            "dem Text fehlt das schlie\xc3\x9f"
            "ende Anf\xc3\xbchrungszeichen"},
        BadDescription{"MissingEnd", Replace(kValid, "  end\n  object Go", "  object Go"), 1,
            "Objekt TestForm hat kein 'end'"},
        BadDescription{"StrayEnd", kValid + "end\n", 23, "'end' ohne offenes Objekt"},
        BadDescription{
            "NoEqualsSign", Replace(kValid, "  Top = 20", "  Top 20"), 3, "'=' wurde erwartet"},
        BadDescription{"TrailingText", Replace(kValid, "  Top = 20", "  Top = 20 30"), 3,
            "unerwarteter Text am Ende der Zeile"},
        BadDescription{"Empty", "", 0, "die Beschreibung enth\xc3\xa4lt kein Objekt"},
        BadDescription{"UnknownFontColour",
            Replace(kValid, "    Text = 'start'", "    Text = 'start'\n    Font.Color = clPink"),
            13, "unbekannte Farbe 'clPink'"},
        BadDescription{"UnknownFontStyle",
            Replace(kValid, "    Text = 'start'",
                "    Text = 'start'\n    Font.Style = [fsBold, fsBlink]"),
            13, "unbekannter Schriftstil 'fsBlink'"},
        BadDescription{"UnknownWindowColour",
            Replace(kValid, "  Caption = 'It''s a test'", "  Color = clPink"), 6,
            "unbekannte Farbe 'clPink'"},
        BadDescription{"ControlHoldingAnObject",
            Replace(
                kValid, "    Text = 'start'", "    Text = 'start'\n    object F: TEdit\n    end"),
            13, "ein TEdit enth\xc3\xa4lt keine Objekte"},
        BadDescription{"SecondRootObject", kValid + "object Other: TTestForm\nend\n", 23,
            "ein zweites Objekt nach dem Ende des ersten"},
        BadDescription{"NumberOutOfRange", Replace(kValid, "  Left = 10", "  Left = 2147483648"), 2,
            "Left nimmt eine Zahl"},
        BadDescription{"NumberFarOutOfRange",
            Replace(kValid, "  Left = 10", "  Left = 99999999999999999999"), 2,
            "eine Zahl wurde erwartet"},
        BadDescription{"NumberBelowRange", Replace(kValid, "  Left = 10", "  Left = -2147483649"),
            2, "Left nimmt eine Zahl"},
        // Empty lines and lines of spaces count: the line named is the one an editor shows.
        BadDescription{"LineAfterBlankLines", Replace(kValid, "  Top = 20", "\n  \n  Top 20"), 5,
            "'=' wurde erwartet"},
        // A description cut short names the innermost object left open, where it begins.
        BadDescription{
            "CutShort", kValid.substr(0, kValid.find("  end\n")), 7, "Objekt E hat kein 'end'"},
        BadDescription{"SetWithoutComma",
            Replace(kValid, "    Text = 'start'",
                "    Text = 'start'\n    Font.Style = [fsBold fsItalic]"),
            13, "',' wurde erwartet"},
        BadDescription{"SetWanted",
            Replace(kValid, "    Text = 'start'", "    Text = 'start'\n    Font.Style = fsBold"),
            13, "Font.Style nimmt eine Menge wie []"},
        BadDescription{"NameWanted",
            Replace(kValid, "  Caption = 'It''s a test'", "  Color = 'clBtnFace'"), 6,
            "Color nimmt einen Namen"}),
    RowName());

// What a control's description leaves out of its font comes from the form's, the kind of face
// included: a control without a face of its own is fixed pitch exactly when the form's face is.
struct Inherited {
    const char *name;
    const char *form; // the form's font lines
    const char *edit; // the edit's
    const char *face;
    int height;
    bool fixedPitch, bold;
};

void PrintTo(const Inherited &row, std::ostream *out) {
    *out << row.name;
}

class FontTest : public CoreTest, public testing::WithParamInterface<Inherited> { };

TEST_P(FontTest, WhatTheControlLeavesOutComesFromTheForm) {
    const Inherited &row = GetParam();
    std::string description = Replace(kTestForm, "  Caption = 'It''s a test'",
        std::string("  Caption = 'It''s a test'") + row.form);
    description
        = Replace(description, "    Text = 'start'", std::string("    Text = 'start'") + row.edit);
    TTestForm form(description);
    const vcl::TFont &font = Native(*form.E).Font();
    EXPECT_EQ(font.name, row.face);
    EXPECT_EQ(font.height, row.height);
    EXPECT_EQ(font.fixedPitch, row.fixedPitch);
    EXPECT_EQ(font.bold, row.bold);
    // The button names nothing of its own: it has the form's font whole.
    const vcl::TFont &formFont = Native(form).Font();
    const vcl::TFont &button = Native(*form.Go).Font();
    EXPECT_EQ(button.name, formFont.name);
    EXPECT_EQ(button.fixedPitch, formFont.fixedPitch);
}

INSTANTIATE_TEST_SUITE_P(Rows, FontTest,
    testing::Values(Inherited{"NothingDescribed", "", "", "MS Sans Serif", -11, false, false},
        Inherited{"FixedPitchForm", "\n  Font.Name = 'Courier New'\n  Font.Height = -13", "",
            "Courier New", -13, true, false},
        Inherited{"FixedPitchFormBoldEdit", "\n  Font.Name = 'Lucida Console'",
            "\n    Font.Style = [fsBold]", "Lucida Console", -11, true, true},
        Inherited{"FixedPitchFormOwnFace", "\n  Font.Name = 'Consolas'",
            "\n    Font.Name = 'Tahoma'", "Tahoma", -11, false, false},
        Inherited{"OwnFixedPitchFace", "\n  Font.Name = 'Tahoma'\n  Font.Style = [fsBold]",
            "\n    Font.Name = 'Courier New'\n    Font.Height = -20", "Courier New", -20, true,
            true}),
    RowName());

// Each colour a description may name is the system colour of that name, for a window's face as
// for a font.
struct Colour {
    const char *name;
    vcl::TSystemColor colour;
};

void PrintTo(const Colour &row, std::ostream *out) {
    *out << row.name;
}

class ColourNameTest : public CoreTest, public testing::WithParamInterface<Colour> { };

TEST_P(ColourNameTest, TheNamedColourIsTheSystemsColourOfThatName) {
    const Colour &row = GetParam();
    std::string description = Replace(kTestForm, "  Caption = 'It''s a test'",
        std::string("  Caption = 'It''s a test'\n  Color = ") + row.name);
    description = Replace(description, "    Text = 'start'",
        std::string("    Text = 'start'\n    Font.Color = ") + row.name);
    TTestForm form(description);
    EXPECT_EQ(Native(form).Color(), row.colour);
    EXPECT_EQ(Native(*form.E).Font().color, row.colour);
}

INSTANTIATE_TEST_SUITE_P(Rows, ColourNameTest,
    testing::Values(Colour{"clBtnFace", vcl::TSystemColor::BtnFace},
        Colour{"clBtnText", vcl::TSystemColor::BtnText},
        Colour{"clWindow", vcl::TSystemColor::Window},
        Colour{"clWindowText", vcl::TSystemColor::WindowText},
        Colour{"clHighlight", vcl::TSystemColor::Highlight},
        Colour{"clHighlightText", vcl::TSystemColor::HighlightText}),
    RowName());

// The faces of fixed pitch are known by name, each as the systems the windows were designed on
// spell it; a face of another kind, however like one of them its name, is not.
struct Pitch {
    const char *name;
    const char *face;
    bool fixedPitch;
};

void PrintTo(const Pitch &row, std::ostream *out) {
    *out << row.name;
}

class FacePitchTest : public CoreTest, public testing::WithParamInterface<Pitch> { };

TEST_P(FacePitchTest, AFaceIsOfFixedPitchByItsName) {
    const Pitch &row = GetParam();
    TTestForm form(Replace(kTestForm, "    Text = 'start'",
        std::string("    Text = 'start'\n    Font.Name = '") + row.face + "'"));
    EXPECT_EQ(Native(*form.E).Font().name, row.face);
    EXPECT_EQ(Native(*form.E).Font().fixedPitch, row.fixedPitch);
}

INSTANTIATE_TEST_SUITE_P(Rows, FacePitchTest,
    testing::Values(Pitch{"LucidaConsole", "Lucida Console", true},
        Pitch{"CourierNew", "Courier New", true}, Pitch{"Courier", "Courier", true},
        Pitch{"Consolas", "Consolas", true}, Pitch{"Fixedsys", "Fixedsys", true},
        Pitch{"Terminal", "Terminal", true}, Pitch{"MsSansSerif", "MS Sans Serif", false},
        Pitch{"LucidaSans", "Lucida Sans", false}, Pitch{"CourierPrime", "Courier Prime", false},
        Pitch{"Tahoma", "Tahoma", false}),
    RowName());

TEST_F(DescriptionTest, AMissingDescriptionIsADescriptionError) {
    try {
        TTestForm form(TTestForm::FromResource{}, "NO_SUCH_FORM");
        FAIL() << "a form was made without its description";
    } catch (const vcl::EDescriptionError &error) {
        EXPECT_STREQ(error.what(),
            "Fensterbeschreibung: das Programm enth\xc3\xa4lt keine Fensterbeschreibung "
            "NO_SUCH_FORM");
    }
}

TEST_F(DescriptionTest, AStoredDescriptionIsReadByItsName) {
    Toolkit().resources["TTESTFORM"] = kValid;
    TTestForm form(TTestForm::FromResource{}, "TTESTFORM");
    EXPECT_EQ(form.E->Text(), "start");
}

} // namespace
