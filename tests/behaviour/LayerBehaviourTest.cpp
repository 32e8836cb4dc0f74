// What a user of any backend sees of the layer: texts, pastes and undo, the keyboard's order,
// the names a screen reader reads, the loop's end, the error box, and the window's states. The
// same tests run on every backend, each through its own driver.

#include "BehaviourForm.h"
#include "Driver.h"
#include "tests/RowName.h"
#include "tests/TestForm.h"
#include "tests/WindowStateName.h"
#include "vcl/Native.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Shown : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver::ShowAndWait(form_)); }

    TBehaviourForm form_;
};

struct LongText {
    const char *name;
    // One run of the text, repeated up to the longest text the field takes; a digit after it
    // counts the runs, so that a piece lost or given twice shows.
    std::string run;
};

void PrintTo(const LongText &row, std::ostream *out) {
    *out << row.name;
}

class TextTest : public Shown, public testing::WithParamInterface<LongText> { };

// As long in characters as the field takes, so a text of characters of three UTF-8 bytes goes
// past any buffer counted in characters on its way to the toolkit and back.
TEST_P(TextTest, ATextOfAnyLengthIsSetAndReadBackUnchanged) {
    std::string text;
    std::size_t characters = 0;
    for (std::size_t i = 0; characters < driver::LongTextLength(); ++i) {
        const std::string piece = GetParam().run + std::to_string(i % 10);
        text += piece;
        for (const char c : piece) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
    }
    form_.First->SetText(text);
    const std::string shown = driver::Shown(*form_.First);
    EXPECT_EQ(shown.size(), text.size());
    EXPECT_TRUE(shown == text)
        << "the text differs from byte "
        << std::distance(text.begin(),
               std::mismatch(text.begin(), text.end(), shown.begin(), shown.end()).first);
    EXPECT_TRUE(form_.First->Text() == text);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextTest,
    testing::Values(LongText{"Ascii", "12,345 "},
        // The euro sign and two CJK ideographs, three bytes each, beside two ASCII characters.
        LongText{"ThreeByte", "\xe2\x82\xac\xe4\xb8\xad\xe6\x96\x87,"}),
    RowName());

struct Pasted {
    const char *name;
    std::string text;
    // What the field holds before the paste, which undo gives back: set from code, or pasted.
    std::string before = "first";
    bool pastedBefore = false;
};

void PrintTo(const Pasted &row, std::ostream *out) {
    *out << row.name;
}

class PasteTest : public Shown, public testing::WithParamInterface<Pasted> { };

// A line break pasted into a single-line field is kept, not cut off with what follows it; undo
// gives back the text as it was, line breaks and all.
TEST_P(PasteTest, KeepsTheWholeTextAndUndoTakesItBack) {
    const Pasted &row = GetParam();
    if (row.pastedBefore) {
        driver::Paste(*form_.First, row.before);
    } else if (row.before != "first") {
        form_.First->SetText(row.before);
    }
    ASSERT_EQ(driver::Shown(*form_.First), row.before);
    driver::Paste(*form_.First, row.text);
    EXPECT_EQ(driver::Shown(*form_.First), row.text);
    EXPECT_EQ(form_.First->Text(), row.text);
    driver::Undo(*form_.First);
    EXPECT_EQ(driver::Shown(*form_.First), row.before);
    EXPECT_EQ(form_.First->Text(), row.before);
}

std::string LongWithBreaks() {
    std::string text;
    for (int line = 0; line < 500; ++line) {
        text += std::to_string(line) + "," + std::to_string(line * 7) + "\r\n";
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(Rows, PasteTest,
    testing::Values(Pasted{"CrLf", "1,2\r\n3,4"}, Pasted{"Lf", "1,2\n3,4"},
        Pasted{"LoneCr", "1,2\r3,4"}, Pasted{"LeadingBreak", "\r\n1,2"},
        Pasted{"SpreadsheetColumn", "10\r\n20\r\n30\r\n"}, Pasted{"NoBreak", "5,6,7"},
        Pasted{"LongWithBreaks", LongWithBreaks()},
        Pasted{"OverBreaksSetFromCode", "5,6", "1,2\r\n3\r4\n", false},
        Pasted{"OverPastedBreaks", "5,6", "1,2\r\n3\r4\n", true}),
    RowName());

using TypingTest = Shown;

// What is typed key by key is what the field holds: each key's character is told apart from the
// same characters before and after it.
TEST_F(TypingTest, ATextTypedKeyByKeyIsHeldAsTyped) {
    for (const std::string text : {"1000,22,333", "7,77,7", "aaaa"}) {
        SCOPED_TRACE(text);
        driver::Type(*form_.First, text);
        EXPECT_EQ(driver::Shown(*form_.First), text);
        EXPECT_EQ(form_.First->Text(), text);
    }
}

struct Copied {
    const char *name;
    bool cut;
    std::size_t first, end; // the selection, in characters
};

void PrintTo(const Copied &row, std::ostream *out) {
    *out << row.name;
}

class ClipboardTest : public Shown, public testing::WithParamInterface<Copied> { };

// What goes to the clipboard is the text itself, line breaks and all, whatever the field shows
// in their place; a cut takes it out of the field.
TEST_P(ClipboardTest, CopyAndCutGiveTheSelectedTextItself) {
    const Copied &row = GetParam();
    const std::string text = "1,2\r\n3\n\xe2\x82\xac\r4"; // ten characters
    form_.First->SetText(text);
    driver::Focus(*form_.First);
    // In bytes: the euro sign, the eighth character, is three.
    const auto byte
        = [](std::size_t character) { return character <= 7 ? character : character + 2; };
    driver::Select(*form_.First, row.first, row.end);
    const std::string selected = text.substr(byte(row.first), byte(row.end) - byte(row.first));
    EXPECT_EQ(driver::CopyOut(*form_.First, row.cut), selected);
    const std::string left
        = row.cut ? text.substr(0, byte(row.first)) + text.substr(byte(row.end)) : text;
    EXPECT_EQ(driver::Shown(*form_.First), left);
    EXPECT_EQ(form_.First->Text(), left);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClipboardTest,
    testing::Values(Copied{"CopyAll", false, 0, 10}, Copied{"CutAll", true, 0, 10},
        Copied{"CopyAcrossBreaks", false, 2, 8}, Copied{"CutAcrossBreaks", true, 2, 8}),
    RowName());

using KeyboardTest = Shown;

// The described order is Second, First, Go: neither the order of declaration nor a rotation of
// it, so a backend that ignores it, or keeps the declared order, goes elsewhere.
TEST_F(KeyboardTest, TheFocusStartsOnTheFirstControlOfTheDescribedOrder) {
    EXPECT_EQ(driver::Focused(), form_.Second->Native().Handle());
}

TEST_F(KeyboardTest, TabAndShiftTabFollowTheDescribedOrder) {
    driver::Focus(*form_.Second);
    ASSERT_EQ(driver::Focused(), form_.Second->Native().Handle());
    driver::Tab(false);
    EXPECT_EQ(driver::Focused(), form_.First->Native().Handle());
    driver::Tab(false);
    EXPECT_EQ(driver::Focused(), form_.Go->Native().Handle());
    driver::Tab(false);
    EXPECT_EQ(driver::Focused(), form_.Second->Native().Handle()) << "Tab goes round";
    driver::Tab(true);
    EXPECT_EQ(driver::Focused(), form_.Go->Native().Handle()) << "Shift+Tab goes round";
    driver::Tab(true);
    EXPECT_EQ(driver::Focused(), form_.First->Native().Handle());
    driver::Tab(true);
    EXPECT_EQ(driver::Focused(), form_.Second->Native().Handle());
}

struct Chord {
    const char *name;
    bool control, alt, shift;
    bool selectsAll;
};

void PrintTo(const Chord &row, std::ostream *out) {
    *out << row.name;
}

class ChordTest : public Shown, public testing::WithParamInterface<Chord> { };

// Ctrl+A selects the whole field; with Alt too it is AltGr+A, a character on several keyboard
// layouts, which is typed at the cursor where the layout has one; with Shift it is nothing of
// the field's. Neither of those selects.
TEST_P(ChordTest, OnlyCtrlASelectsTheWholeField) {
    const Chord &chord = GetParam();
    driver::Focus(*form_.First);
    driver::Select(*form_.First, 1, 1);
    driver::Chord('a', chord.control, chord.alt, chord.shift);
    const std::pair<std::size_t, std::size_t> all{0, 5};
    EXPECT_EQ(driver::Selection(*form_.First) == all, chord.selectsAll);
    const std::string shown = driver::Shown(*form_.First);
    if (chord.alt && shown != "first") {
        EXPECT_EQ(shown.substr(0, 1) + shown.substr(shown.size() - 4), "first") << shown;
        EXPECT_EQ(driver::Selection(*form_.First).first, shown.size() - 4) << "typed at the cursor";
    } else {
        EXPECT_EQ(shown, "first");
    }
}

INSTANTIATE_TEST_SUITE_P(Chords, ChordTest,
    testing::Values(Chord{"CtrlA", true, false, false, true},
        Chord{"CtrlAltA", true, true, false, false}, Chord{"CtrlShiftA", true, false, true, false}),
    RowName());

// A screen reader goes through the window in the order Tab does, not in that of declaration.
TEST_F(KeyboardTest, AScreenReaderReadsTheControlsInTheTabOrder) {
    const std::vector<const void *> order{form_.Second->Native().Handle(),
        form_.First->Native().Handle(), form_.Go->Native().Handle()};
    EXPECT_EQ(driver::ReadingOrder(form_), order);
}

using FocusTest = Shown;

// The focus comes back to where the user left it, not to the first control.
TEST_F(FocusTest, ReturnsToTheControlThatHadItWhenTheWindowIsActiveAgain) {
    driver::Focus(*form_.Go);
    ASSERT_EQ(driver::Focused(), form_.Go->Native().Handle());
    {
        TBehaviourForm other;
        ASSERT_TRUE(driver::ShowAndWait(other));
        driver::Focus(*other.First);
        driver::Activate(form_);
        EXPECT_EQ(driver::Focused(), form_.Go->Native().Handle());
    }
}

using ColourTest = Shown;

// A field that takes input stands on the window colour, the form on the button face.
TEST_F(ColourTest, EachKindOfControlIsPaintedInItsColours) {
    ASSERT_NE(driver::SystemColour(vcl::TSystemColor::Window),
        driver::SystemColour(vcl::TSystemColor::BtnFace));
    const driver::TPainted edit = driver::PaintedColours(*form_.First);
    EXPECT_EQ(edit.background, driver::SystemColour(vcl::TSystemColor::Window));
    EXPECT_EQ(edit.text, driver::SystemColour(vcl::TSystemColor::WindowText));
    EXPECT_EQ(driver::FormBackground(form_), driver::SystemColour(vcl::TSystemColor::BtnFace));
}

// A described font colour is what the text is drawn in, on an edit as on a button, each system
// colour as the platform's own: one taken for another draws in the other's.
struct Described {
    const char *name; // as the description writes it
    vcl::TSystemColor colour;
    // The highlight's text is drawn on the highlight, and its colour is the window's own on many
    // systems: on an edit, which stands on the window colour, it would not show.
    bool onEdit;
};

void PrintTo(const Described &row, std::ostream *out) {
    *out << row.name;
}

class DescribedColourTest : public testing::TestWithParam<Described> { };

TEST_P(DescribedColourTest, TheTextOfEachKindOfControlIsDrawnInTheDescribedColour) {
    const Described &row = GetParam();
    const std::string line = std::string("\n    Font.Color = ") + row.name;
    std::string description(kBehaviourForm);
    if (row.onEdit) {
        description = Replace(description, "    Text = 'first'", "    Text = 'first'" + line);
    }
    description = Replace(description, "    Caption = 'go'", "    Caption = 'go'" + line);
    TBehaviourForm form(description);
    ASSERT_TRUE(driver::ShowAndWait(form));
    const unsigned described = driver::SystemColour(row.colour);
    for (const vcl::TSystemColor other : {vcl::TSystemColor::WindowText, vcl::TSystemColor::BtnText,
             vcl::TSystemColor::Highlight, vcl::TSystemColor::HighlightText}) {
        if (other != row.colour) {
            ASSERT_NE(described, driver::SystemColour(other)) << static_cast<int>(other);
        }
    }
    if (row.onEdit) {
        EXPECT_EQ(driver::PaintedColours(*form.First).text, described);
    }
    EXPECT_EQ(driver::PaintedColours(*form.Go).text, described);
    // The others keep the system's.
    EXPECT_EQ(driver::PaintedColours(*form.Second).text,
        driver::SystemColour(vcl::TSystemColor::WindowText));
}

INSTANTIATE_TEST_SUITE_P(Colours, DescribedColourTest,
    testing::Values(Described{"clHighlight", vcl::TSystemColor::Highlight, true},
        Described{"clHighlightText", vcl::TSystemColor::HighlightText, false}),
    RowName());

// A form described in the window colour, rather than the button face it has by default, is
// painted in the colour a field that takes input stands on.
TEST(FormColourTest, AFormDescribedInTheWindowColourIsPaintedInIt) {
    TBehaviourForm form(Replace(
        kBehaviourForm, "  Caption = 'Behaviour'", "  Caption = 'Behaviour'\n  Color = clWindow"));
    ASSERT_TRUE(driver::ShowAndWait(form));
    const unsigned window = driver::SystemColour(vcl::TSystemColor::Window);
    ASSERT_NE(window, driver::SystemColour(vcl::TSystemColor::BtnFace));
    EXPECT_EQ(driver::FormBackground(form), window);
    EXPECT_EQ(driver::PaintedColours(*form.First).background, window);
}

// Each style flag of a description reaches the font the text is drawn with, and no other flag
// does; so does the kind of face, fixed pitch or not.
struct Styled {
    const char *name;
    const char *style; // as the description writes it
    bool bold, italic, underline, strikeOut;
};

void PrintTo(const Styled &row, std::ostream *out) {
    *out << row.name;
}

class StyleTest : public testing::TestWithParam<Styled> { };

TEST_P(StyleTest, EachFlagIsDrawnAndNoOther) {
    const Styled &row = GetParam();
    const std::string style = std::string("    Font.Style = ") + row.style;
    // The edit in a fixed-pitch face, the button in the form's.
    std::string description = Replace(kBehaviourForm, "    Text = 'first'",
        "    Text = 'first'\n    Font.Name = 'Lucida Console'\n    Font.Height = -21\n" + style);
    description = Replace(description, "    Caption = 'go'", "    Caption = 'go'\n" + style);
    TBehaviourForm form(description);
    ASSERT_TRUE(driver::ShowAndWait(form));
    for (const vcl::TControl *control :
        {static_cast<vcl::TControl *>(form.First), static_cast<vcl::TControl *>(form.Go)}) {
        const bool edit = control == form.First;
        SCOPED_TRACE(edit ? "edit" : "button");
        const driver::TDrawnFont drawn = driver::DrawnFont(*control);
        EXPECT_EQ(drawn.bold, row.bold);
        EXPECT_EQ(drawn.italic, row.italic);
        EXPECT_EQ(drawn.underline, row.underline);
        EXPECT_EQ(drawn.strikeOut, row.strikeOut);
        EXPECT_EQ(drawn.fixedPitch, edit);
        EXPECT_GT(drawn.pixelHeight, 0);
    }
    // The bigger font is drawn bigger, whatever face stands in for it.
    EXPECT_GT(driver::DrawnFont(*form.First).pixelHeight, driver::DrawnFont(*form.Go).pixelHeight);
    // A field without a font of its own keeps the form's plain one.
    const driver::TDrawnFont plain = driver::DrawnFont(*form.Second);
    EXPECT_FALSE(plain.bold || plain.italic || plain.underline || plain.strikeOut);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleTest,
    testing::Values(Styled{"None", "[]", false, false, false, false},
        Styled{"Bold", "[fsBold]", true, false, false, false},
        Styled{"Italic", "[fsItalic]", false, true, false, false},
        Styled{"Underline", "[fsUnderline]", false, false, true, false},
        Styled{"StrikeOut", "[fsStrikeOut]", false, false, false, true},
        Styled{"BoldAndStrikeOut", "[fsBold, fsStrikeOut]", true, false, false, true},
        Styled{"ItalicAndUnderline", "[fsItalic, fsUnderline]", false, true, true, false}),
    RowName());

// A control without a face of its own draws with the form's, and is of its kind: a form
// described in a fixed-pitch face gives it to both kinds of control, but not to a control that
// names a face of its own. The face is one few systems here have, so the kind is what a backend
// goes by when it picks a stand-in.
TEST(FormFontTest, AControlTakingTheFormsFaceIsFixedPitchWhenThatFaceIs) {
    std::string description = Replace(kBehaviourForm, "  Caption = 'Behaviour'",
        "  Caption = 'Behaviour'\n  Font.Name = 'Consolas'\n  Font.Height = -21");
    description = Replace(description, "    Text = 'first'",
        "    Text = 'first'\n    Font.Name = 'MS Sans Serif'\n    Font.Height = -21");
    TBehaviourForm form(description);
    ASSERT_TRUE(driver::ShowAndWait(form));
    EXPECT_TRUE(driver::DrawnFont(*form.Second).fixedPitch) << "the edit";
    EXPECT_TRUE(driver::DrawnFont(*form.Go).fixedPitch) << "the button";
    EXPECT_FALSE(driver::DrawnFont(*form.First).fixedPitch) << "the edit with a face of its own";
}

// A face's name is kept as it is written, whatever characters the toolkit's own syntax gives a
// meaning, and the rest of the font holds: the font is the one a plain name no system has gets.
// A toolkit that asks for a stand-in in place of a face the system lacks asks for the same one.
struct Face {
    const char *name;
    const char *described; // as the description writes it
    std::string face;
};

void PrintTo(const Face &row, std::ostream *out) {
    *out << row.name;
}

class FaceTest : public testing::TestWithParam<Face> { };

TEST_P(FaceTest, TheDescribedNameIsTheFaceAsked) {
    const auto drawnWith = [](const std::string &name) {
        TBehaviourForm form(Replace(kBehaviourForm, "    Text = 'first'",
            "    Text = 'first'\n    Font.Name = " + name
                + "\n    Font.Height = -21\n    Font.Style = [fsBold]"));
        EXPECT_TRUE(driver::ShowAndWait(form));
        EXPECT_EQ(driver::Shown(*form.First), "first");
        return driver::DrawnFont(*form.First);
    };
    const Face &row = GetParam();
    const driver::TDrawnFont drawn = drawnWith(row.described);
    const driver::TDrawnFont plain = drawnWith("'Noface Sans'");
    if (drawn.face != row.face) {
        EXPECT_NE(plain.face, "Noface Sans") << "asked for the plain name, but not for this one";
        EXPECT_EQ(drawn.face, plain.face) << "another stand-in than for a plain name";
    }
    EXPECT_TRUE(drawn.bold);
    EXPECT_EQ(drawn.pixelHeight, plain.pixelHeight);
    EXPECT_EQ(drawn.fixedPitch, plain.fixedPitch);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest,
    testing::Values(Face{"Backslash", "'Noface\\Sans'", "Noface\\Sans"},
        Face{"Quotes", "'Noface''s \"Sans\"'", "Noface's \"Sans\""},
        Face{"Semicolon", "'Noface; Sans, serif'", "Noface; Sans, serif"}),
    RowName());

using AccessibilityTest = Shown;

TEST_F(AccessibilityTest, TheDescribedNamesReachTheScreenReader) {
    const driver::TAccessible window = driver::AccessibleOf(form_);
    EXPECT_EQ(window.role, "window");
    EXPECT_EQ(window.description, "A window to try the layer on");

    const driver::TAccessible first = driver::AccessibleOf(*form_.First);
    EXPECT_EQ(first.role, "text");
    EXPECT_EQ(first.name, "First field");
    EXPECT_EQ(first.description, "Takes the input");
    EXPECT_EQ(first.value, "first");

    const driver::TAccessible second = driver::AccessibleOf(*form_.Second);
    EXPECT_EQ(second.role, "text");
    EXPECT_EQ(second.name, "Second field");
    EXPECT_EQ(second.value, "");

    const driver::TAccessible go = driver::AccessibleOf(*form_.Go);
    EXPECT_EQ(go.role, "button");
    EXPECT_EQ(go.name, "Go button");
    EXPECT_EQ(go.description, "Runs the command");
    EXPECT_EQ(go.defaultAction, "Press");
}

TEST_F(AccessibilityTest, TheButtonsDefaultActionPressesIt) {
    int presses = 0;
    form_.onGo = [&] { ++presses; };
    ASSERT_TRUE(driver::DoDefaultAction(*form_.Go));
    driver::Pump();
    EXPECT_EQ(presses, 1);
}

using HandlerTest = Shown;

TEST_F(HandlerTest, TextsSetInAHandlerAreSeenAtOnceAndShownWhenItEnds) {
    std::string shownMeanwhile;
    form_.onGo = [&] {
        form_.First->SetText("one");
        form_.First->SetText(form_.First->Text() + " two");
        EXPECT_EQ(form_.First->Text(), "one two");
        shownMeanwhile = driver::Shown(*form_.First);
    };
    driver::Click(*form_.Go);
    EXPECT_EQ(shownMeanwhile, "first");
    EXPECT_EQ(driver::Shown(*form_.First), "one two");
}

struct Answered {
    const char *name;
    driver::TAnswer answer;
};

void PrintTo(const Answered &row, std::ostream *out) {
    *out << row.name;
}

class ErrorTest : public Shown, public testing::WithParamInterface<Answered> { };

// The box is answered by its OK button, or by Escape as a box of one button is; either way the
// window runs on. A box that Escape leaves open fails the test, and the driver then presses OK.
TEST_P(ErrorTest, AnErrorIsShownAfterTheTextsInABoxOwnedByTheForm) {
    std::string behindTheBox;
    form_.onGo = [&] {
        form_.First->SetText("changed");
        throw std::runtime_error("Something failed");
    };
    {
        driver::TBoxWatcher watcher(
            [&] { behindTheBox = driver::Shown(*form_.First); }, GetParam().answer);
        driver::Click(*form_.Go);
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        const driver::TBox &box = watcher.Boxes().front();
        EXPECT_EQ(box.text, "Something failed.");
        EXPECT_EQ(box.title, vcl::TitleFromExecutable(driver::Toolkit().ExecutablePath()));
        EXPECT_TRUE(box.stopIcon);
        EXPECT_EQ(box.buttons, 1);
        EXPECT_TRUE(box.okButton);
        EXPECT_EQ(box.owner, form_.Native().Handle());
        EXPECT_EQ(behindTheBox, "changed");
    }

    // The window runs on, and the button works again.
    form_.onGo = [&] { form_.First->SetText("again"); };
    driver::Click(*form_.Go);
    EXPECT_EQ(driver::Shown(*form_.First), "again");
}

INSTANTIATE_TEST_SUITE_P(Answers, ErrorTest,
    testing::Values(
        Answered{"Ok", driver::TAnswer::Ok}, Answered{"Escape", driver::TAnswer::Escape}),
    RowName());

using StateTest = testing::TestWithParam<vcl::TWindowState>;

TEST_P(StateTest, TheWindowShowsInTheStateAsked) {
    TBehaviourForm form;
    ASSERT_TRUE(driver::ShowAndWait(form, GetParam()));
    EXPECT_EQ(driver::ShownState(form), GetParam());
    // A window that starts minimised does not take the focus from the one the user works in.
    if (GetParam() != vcl::TWindowState::Minimized) {
        EXPECT_TRUE(driver::IsActive(form));
    } else if (driver::ShowsWithoutActivating()) {
        EXPECT_FALSE(driver::IsActive(form));
    }
}

// Activation brings a window to the front; when the active window goes, the top-most of those
// left is the active one. Three windows, shown in turn in one place, then activated in another
// order: the last shown is not the one that comes next.
TEST(ActivationTest, RaisesAndGoesToTheTopMostWhenTheActiveOneGoes) {
    if (!driver::StacksWindows()) {
        GTEST_SKIP() << "the platform keeps no order of windows";
    }
    auto first = std::make_unique<TBehaviourForm>();
    TBehaviourForm second, third;
    for (TBehaviourForm *form : {first.get(), &second, &third}) {
        ASSERT_TRUE(driver::ShowAndWait(*form));
    }
    EXPECT_TRUE(driver::IsAbove(third, second));
    driver::Activate(second);
    EXPECT_TRUE(driver::IsAbove(second, third));
    driver::Activate(*first);
    EXPECT_TRUE(driver::IsAbove(*first, second));
    EXPECT_TRUE(driver::IsAbove(second, third));
    first.reset();
    driver::Pump();
    EXPECT_TRUE(driver::IsActive(second));
    EXPECT_FALSE(driver::IsActive(third));
}

INSTANTIATE_TEST_SUITE_P(States, StateTest,
    testing::Values(
        vcl::TWindowState::Normal, vcl::TWindowState::Maximized, vcl::TWindowState::Minimized),
    RowName());

} // namespace
