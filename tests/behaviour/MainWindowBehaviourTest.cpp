// The main window as a person uses it on any backend: its start texts, one go that succeeds and
// one that fails, and a pasted list with line breaks, which go treats like any other text.

#include "Driver.h"
#include "tests/MainWindowFacts.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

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

} // namespace
