// A few of the behaviour suite's rows through this driver alone, until the suite's own sources
// are built here: paste and undo, the accessible names, the loop's end and the error box.

#include "tests/TestForm.h"
#include "tests/behaviour/Driver.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A test form the application can make its main window.
class TMainForm : public TTestForm {
public:
    explicit TMainForm(vcl::TComponent *)
        : TTestForm(Replace(Replace(kTestForm, "    Text = 'start'",
                                "    Text = 'start'\n    AccessibleName = 'Field'\n"
                                "    AccessibleDescription = 'Where it goes'"),
            "  Caption = 'It''s a test'",
            "  Caption = 'It''s a test'\n  AccessibleDescription = 'A window to test'")) { }
};

TEST(Paste, KeepsTheWholeTextAndUndoTakesItBack) {
    const std::string longText = [] {
        std::string text;
        while (text.size() < driver::LongTextLength() / 2) {
            text += "12,34\r\n";
        }
        return text;
    }();
    const std::string cases[]
        = {"1,2\r\n3,4", "1,2\n3,4", "1,2\r3,4", "\r\n5,6", "10\r\n20\r\n30\r\n", longText};
    TTestForm form(kTestForm);
    ASSERT_TRUE(driver::ShowAndWait(form));
    for (const std::string &text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        const std::string before = form.E->Text();
        driver::Paste(*form.E, text);
        EXPECT_TRUE(driver::Shown(*form.E) == text) << driver::Shown(*form.E).size();
        EXPECT_TRUE(form.E->Text() == text);
        driver::Undo(*form.E);
        EXPECT_EQ(driver::Shown(*form.E), before);
        driver::Paste(*form.E, text); // the next row pastes over this one
    }
}

TEST(Accessible, NamesRolesAndTheButtonsPress) {
    TMainForm form(nullptr);
    ASSERT_TRUE(driver::ShowAndWait(form));
    const driver::TAccessible window = driver::AccessibleOf(form);
    EXPECT_EQ(window.name, "It's a test");
    EXPECT_EQ(window.description, "A window to test");
    EXPECT_EQ(window.role, "window");
    const driver::TAccessible field = driver::AccessibleOf(*form.E);
    EXPECT_EQ(field.name, "Field");
    EXPECT_EQ(field.description, "Where it goes");
    EXPECT_EQ(field.role, "text");
    EXPECT_EQ(field.value, "start");
    EXPECT_EQ(field.defaultAction, "");
    const driver::TAccessible button = driver::AccessibleOf(*form.Go);
    EXPECT_EQ(button.name, "go");
    EXPECT_EQ(button.role, "button");
    EXPECT_EQ(button.defaultAction, "Press");
    int clicks = 0;
    form.onGo = [&] { ++clicks; };
    EXPECT_TRUE(driver::DoDefaultAction(*form.Go));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(driver::DoDefaultAction(*form.E));
}

TEST(Loop, EndsWhenTheMainWindowIsClosedByTheUser) {
    TMainForm *form = nullptr;
    vcl::Application->CreateForm(form);
    EXPECT_TRUE(driver::RunLoop([&] { driver::CloseByUser(*form); }));
}

TEST(Loop, EndsWhenTheMainWindowIsDestroyedUnderTheLayer) {
    TMainForm *form = nullptr;
    vcl::Application->CreateForm(form);
    EXPECT_TRUE(driver::RunLoop([&] { driver::DestroyNatively(*form); }));
}

TEST(Loop, RunsOnWhileTheMainWindowIsThere) {
    TMainForm *form = nullptr;
    vcl::Application->CreateForm(form);
    EXPECT_FALSE(driver::RunLoop([] {}, 300));
}

TEST(ErrorBox, ComesAfterTheTextsOwnedByTheForm) {
    TTestForm form(kTestForm);
    ASSERT_TRUE(driver::ShowAndWait(form));
    form.onGo = [&] {
        form.E->SetText("changed");
        throw std::runtime_error("Failed");
    };
    std::string behind;
    const driver::TBoxWatcher watcher([&] { behind = driver::Shown(*form.E); });
    driver::Click(*form.Go);
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    const driver::TBox &box = watcher.Boxes().front();
    EXPECT_EQ(box.text, "Failed.");
    EXPECT_TRUE(box.stopIcon);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_TRUE(box.okButton);
    EXPECT_EQ(behind, "changed");
    EXPECT_EQ(box.owner, form.Native().Handle());
}

} // namespace
