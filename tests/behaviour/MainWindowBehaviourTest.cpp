// The main window as a person uses it on any backend: its start texts, one go that succeeds and
// one that fails, a pasted list with line breaks, which go treats like any other text, and go
// pressed by a screen reader behind the box.

#include "Driver.h"
#include "tests/MainWindowFacts.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>(nullptr);
        ASSERT_TRUE(driver::ShowAndWait(*form_));
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowTest, StartsWithTheListInTheFirstField) {
    EXPECT_EQ(driver::Shown(*form_->A), kStartText);
    EXPECT_EQ(driver::Shown(*form_->B), "");
    EXPECT_EQ(driver::Shown(*form_->C), "");
    EXPECT_EQ(driver::Shown(*form_->nfield), "");
    EXPECT_EQ(driver::Shown(*form_->Button1), "go");
    EXPECT_EQ(form_->Caption(), kCaption);
}

TEST_F(MainWindowTest, GoCountsAndListsTheStartText) {
    driver::TBoxWatcher watcher;
    driver::Click(*form_->Button1);
    EXPECT_TRUE(watcher.Boxes().empty());
    EXPECT_EQ(driver::Shown(*form_->A), kStartText);
    EXPECT_EQ(driver::Shown(*form_->B), std::string(kStartText) + ",");
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=16");
}

TEST_F(MainWindowTest, ABadItemIsNamedInTheBoxAndTheWindowRunsOn) {
    driver::Paste(*form_->A, "x,1");
    driver::TBoxWatcher watcher;
    driver::Click(*form_->Button1);
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, NotAnIntegerBox("x"));
    EXPECT_EQ(watcher.Boxes().front().owner, form_->Native().Handle());
    EXPECT_EQ(driver::Shown(*form_->A), "x,1");
    EXPECT_EQ(driver::Shown(*form_->B), "x,1");
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=1");

    driver::Paste(*form_->A, "7,8");
    driver::Click(*form_->Button1);
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(driver::Shown(*form_->B), "7,8,");
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=2");
}

// The keyboard's way to go: Tab from the field before the button, then the space bar.
TEST_F(MainWindowTest, SpaceOnTheFocusedButtonRunsGo) {
    driver::Focus(*form_->C);
    driver::Tab(false);
    ASSERT_EQ(driver::Focused(), form_->Button1->Native().Handle());
    driver::TBoxWatcher watcher;
    driver::Space();
    EXPECT_TRUE(watcher.Boxes().empty());
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=16");
    EXPECT_EQ(driver::Shown(*form_->B), std::string(kStartText) + ",");
}

TEST_F(MainWindowTest, FieldCTakesInputAndIsLeftAlone) {
    driver::Type(*form_->C, "mine");
    EXPECT_EQ(form_->C->Text(), "mine");
    driver::Click(*form_->Button1);
    EXPECT_EQ(driver::Shown(*form_->C), "mine");
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=16");
}

// Nothing of a pasted line is lost on its way to go: the item with the break is the one named.
TEST_F(MainWindowTest, APastedLineBreakReachesGoAndIsNamed) {
    driver::Paste(*form_->A, "1,2\r\n3,4");
    driver::TBoxWatcher watcher;
    driver::Click(*form_->Button1);
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, NotAnIntegerBox("2\r\n3"));
    EXPECT_EQ(driver::Shown(*form_->A), "2\r\n3,4");
    EXPECT_EQ(driver::Shown(*form_->B), "1,2\r\n3,4");
    EXPECT_EQ(driver::Shown(*form_->nfield), "n=2");
}

// A screen reader presses go through its action while the box of a bad item is open: nothing
// runs, no second box opens, and the fields keep what the first go wrote.
using MainWindowAccessibilityTest = MainWindowTest;

TEST_F(MainWindowAccessibilityTest, GoPressedBehindTheBoxRunsNothing) {
    driver::Paste(*form_->A, "7,<b>x</b>,y");
    bool pressedMeanwhile = false;
    std::vector<std::string> meanwhile;
    const auto fields = [this] {
        return std::vector<std::string>{
            driver::Shown(*form_->A), driver::Shown(*form_->B), driver::Shown(*form_->nfield)};
    };
    driver::TBoxWatcher watcher([&] {
        if (std::exchange(pressedMeanwhile, true)) {
            return; // a box the action opened is only noted
        }
        driver::DoDefaultAction(*form_->Button1);
        driver::Pump();
        meanwhile = fields();
    });
    driver::Click(*form_->Button1);
    driver::Pump();
    ASSERT_FALSE(watcher.Boxes().empty());
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, NotAnIntegerBox("<b>x</b>"));
    const std::vector<std::string> afterTheFirstGo{"<b>x</b>,y", "7,<b>x</b>,y", "n=2"};
    EXPECT_TRUE(pressedMeanwhile);
    EXPECT_EQ(meanwhile, afterTheFirstGo);
    EXPECT_EQ(fields(), afterTheFirstGo);
}

} // namespace
