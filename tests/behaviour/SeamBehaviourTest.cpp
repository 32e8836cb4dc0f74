// What every backend promises the core, and the rules the core keeps with it: a window reported
// gone once, and only when someone else ends it; a report that destroys its window; a loop that
// only Quit ends; a box that reports its close; the program's end held while a box is open; a box
// modal to a screen reader; texts set from code; a handler that destroys its own form; the loop's
// end with the main window. Every backend runs these, the in-memory one included.

#include "BehaviourForm.h"
#include "Driver.h"
#include "tests/RowName.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// How a window goes other than by the core's destroying it.
enum class Gone { ClosedByTheUser, DestroyedNatively };

void PrintTo(Gone gone, std::ostream *out) {
    *out << (gone == Gone::ClosedByTheUser ? "ClosedByTheUser" : "DestroyedNatively");
}

void End(vcl::TNativeWindow &window, Gone how) {
    if (how == Gone::ClosedByTheUser) {
        driver::CloseByUser(window);
    } else {
        driver::DestroyNatively(window);
    }
}

// A window of the backend alone, on screen, with the number of times it was reported gone.
struct GoneWindow {
    int gone = 0;
    std::unique_ptr<vcl::TNativeWindow> window
        = driver::Toolkit().CreateNativeWindow([this] { ++gone; });

    GoneWindow() {
        window->SetOuterBounds({60, 60, 240, 120});
        window->SetCaption("Gone");
        EXPECT_TRUE(driver::ShowAndWait(*window));
    }
};

class NativeWindowTest : public testing::TestWithParam<Gone> { };

TEST_P(NativeWindowTest, IsReportedGoneOnce) {
    GoneWindow w;
    End(*w.window, GetParam());
    driver::Pump();
    EXPECT_EQ(w.gone, 1);
    if (GetParam() == Gone::DestroyedNatively) {
        // What the system destroyed is not touched again: the object lives on without it.
        EXPECT_EQ(w.window->Handle(), nullptr);
        EXPECT_EQ(w.window->Caption(), "");
        w.window->SetCaption("still here");
        EXPECT_EQ(w.window->Caption(), "");
    }
    w.window.reset();
    driver::Pump();
    EXPECT_EQ(w.gone, 1);
}

TEST_P(NativeWindowTest, MayBeDestroyedByTheReportThatItIsGone) {
    std::unique_ptr<vcl::TNativeWindow> window;
    std::unique_ptr<vcl::TNativeControl> edit, button;
    int reports = 0;
    window = driver::Toolkit().CreateNativeWindow([&] {
        ++reports;
        edit.reset();
        button.reset();
        window.reset();
    });
    window->SetOuterBounds({60, 60, 240, 120});
    edit = window->CreateEdit();
    edit->SetBounds({8, 8, 100, 24});
    button = window->CreateButton([] {});
    button->SetBounds({8, 40, 75, 25});
    ASSERT_TRUE(driver::ShowAndWait(*window));
    End(*window, GetParam());
    driver::Pump();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(edit, nullptr);
    EXPECT_EQ(button, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, NativeWindowTest,
    testing::Values(Gone::ClosedByTheUser, Gone::DestroyedNatively), RowName());

TEST(NativeWindow, IsNotReportedGoneWhenTheCoreDestroysIt) {
    GoneWindow w;
    w.window.reset();
    driver::Pump();
    EXPECT_EQ(w.gone, 0);
}

// A text set from code is no user's doing: it raises no event of the control's.
TEST(NativeControl, ATextSetFromCodeRaisesNoEvent) {
    int clicks = 0;
    const auto window = driver::Toolkit().CreateNativeWindow([] {});
    window->SetOuterBounds({60, 60, 240, 120});
    const auto edit = window->CreateEdit();
    edit->SetBounds({8, 8, 100, 24});
    const auto button = window->CreateButton([&] { ++clicks; });
    button->SetBounds({8, 40, 75, 25});
    ASSERT_TRUE(driver::ShowAndWait(*window));
    edit->SetText("1,2");
    button->SetText("&Go");
    button->SetText("go");
    driver::Pump();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->Text(), "1,2");
    EXPECT_EQ(button->Text(), "go");
}

TEST(ToolkitLoop, RunsUntilQuitAndLeavesNothingOfIt) {
    EXPECT_FALSE(driver::RunToolkitLoop([] {}, 200)) << "a loop ended with no Quit";
    int ran = 0;
    EXPECT_TRUE(driver::RunToolkitLoop([&] {
        ++ran;
        driver::Toolkit().Quit();
    }));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(driver::RunToolkitLoop([] {}, 200)) << "a Quit outlived its loop";
}

// The main window goes while its error box is open: from an event that was waiting when the box
// opened and so runs inside the box's own loop. The box stays until the user closes it, and the
// program's loop ends after that.
class HeldEndTest : public testing::TestWithParam<Gone> { };

TEST_P(HeldEndTest, AWindowGoneWhileItsBoxIsOpenEndsTheLoopOnceTheBoxIsClosed) {
    auto main = std::make_unique<TBehaviourForm>();
    ASSERT_EQ(vcl::Application->MainForm(), main.get());
    ASSERT_TRUE(driver::ShowAndWait(*main));
    bool going = false;
    main->onGo = [&] {
        // Nothing pumps here: what the toolkit does next is the box's loop's to do.
        driver::Post([&] {
            going = true;
            End(main->Native(), GetParam());
        });
        throw std::runtime_error("Failed");
    };
    bool goingWhileOpen = false;
    driver::TBoxWatcher watcher([&] {
        driver::Pump();
        goingWhileOpen = going;
    });
    EXPECT_TRUE(driver::RunLoop([&] { driver::Click(*main->Go); }));
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, "Failed.");
    EXPECT_TRUE(goingWhileOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeldEndTest, testing::Values(Gone::ClosedByTheUser, Gone::DestroyedNatively), RowName());

// The box tells the core that the user has closed it: once, and not while it is open. A toolkit
// that shows it without waiting tells it from its loop.
TEST(ErrorBox, ReportsItsCloseOnceTheUserHasClosedIt) {
    int closes = 0;
    int closesWhileOpen = -1;
    driver::TBoxWatcher watcher([&] { closesWhileOpen = closes; });
    driver::Toolkit().ShowErrorBox(nullptr, "Box", "Closed.", [&] { ++closes; });
    for (int pumps = 0; pumps < 100 && closes == 0; ++pumps) {
        driver::Pump();
    }
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, "Closed.");
    EXPECT_EQ(closesWhileOpen, 0);
    EXPECT_EQ(closes, 1);
    driver::Pump();
    EXPECT_EQ(closes, 1);
}

// The box is modal to a screen reader too: go pressed through its accessible action while the
// box is open runs nothing and opens no second box; once it is closed, the same action runs go.
TEST(ModalBoxAccessibilityTest, AnActionBehindTheBoxRunsNothing) {
    TBehaviourForm form;
    ASSERT_TRUE(driver::ShowAndWait(form));
    int presses = 0;
    form.onGo = [&] {
        ++presses;
        form.Second->SetText("pressed " + std::to_string(presses));
        throw std::runtime_error("Failed");
    };
    bool pressedMeanwhile = false;
    int pressesMeanwhile = -1;
    std::string secondMeanwhile;
    driver::TBoxWatcher watcher([&] {
        if (std::exchange(pressedMeanwhile, true)) {
            return; // a box the action opened is only noted
        }
        driver::DoDefaultAction(*form.Go);
        driver::Pump();
        pressesMeanwhile = presses;
        secondMeanwhile = driver::Shown(*form.Second);
    });
    driver::Click(*form.Go);
    driver::Pump();
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_TRUE(pressedMeanwhile);
    EXPECT_EQ(pressesMeanwhile, 1);
    EXPECT_EQ(secondMeanwhile, "pressed 1");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(driver::Shown(*form.First), "first");
    EXPECT_EQ(driver::Shown(*form.Second), "pressed 1");

    ASSERT_TRUE(driver::DoDefaultAction(*form.Go));
    driver::Pump();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(watcher.Boxes().size(), 2u);
    EXPECT_EQ(driver::Shown(*form.Second), "pressed 2");
}

// Under AddressSanitizer, or the Win32 freed-memory guard, a touch of the form after the handler
// is an error.
TEST(DestroyingHandler, MayDestroyItsOwnForm) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "and fails" : "and returns");
        TBehaviourForm main;
        auto form = std::make_unique<TBehaviourForm>();
        ASSERT_TRUE(driver::ShowAndWait(main));
        ASSERT_TRUE(driver::ShowAndWait(*form));
        const vcl::TButton &go = *form->Go;
        form->onGo = [&form, throws] {
            const bool fail = throws; // the closure goes with the form
            form->First->SetText("never shown");
            form.reset();
            if (fail) {
                throw std::runtime_error("gone");
            }
        };
        driver::TBoxWatcher watcher;
        driver::Click(go);
        driver::Pump();
        EXPECT_EQ(form, nullptr);
        ASSERT_EQ(watcher.Boxes().size(), throws ? 1u : 0u);
        if (throws) {
            // Its form is gone, so the main window owns the box.
            EXPECT_EQ(watcher.Boxes().front().text, "gone.");
            EXPECT_EQ(watcher.Boxes().front().owner, main.Native().Handle());
        }
    }
}

// How the main window goes, and whether the loop ends with it.
enum class Ending { ClosedByTheUser, DestroyedNatively, DestroyedByTheProgram, OtherWindowClosed };

void PrintTo(Ending ending, std::ostream *out) {
    switch (ending) {
    case Ending::ClosedByTheUser:
        *out << "ClosedByTheUser";
        break;
    case Ending::DestroyedNatively:
        *out << "DestroyedNatively";
        break;
    case Ending::DestroyedByTheProgram:
        *out << "DestroyedByTheProgram";
        break;
    case Ending::OtherWindowClosed:
        *out << "OtherWindowClosed";
        break;
    }
}

class LoopTest : public testing::TestWithParam<Ending> { };

TEST_P(LoopTest, EndsWhenTheMainWindowGoesWhateverElseIsOpen) {
    auto main = std::make_unique<TBehaviourForm>();
    ASSERT_EQ(vcl::Application->MainForm(), main.get());
    TBehaviourForm other;
    ASSERT_TRUE(driver::ShowAndWait(other));
    const bool ended = driver::RunLoop(
        [&] {
            switch (GetParam()) {
            case Ending::ClosedByTheUser:
                driver::CloseByUser(main->Native());
                break;
            case Ending::DestroyedNatively:
                driver::DestroyNatively(main->Native());
                break;
            case Ending::DestroyedByTheProgram:
                main.reset();
                break;
            case Ending::OtherWindowClosed:
                driver::CloseByUser(other.Native());
                break;
            }
        },
        GetParam() == Ending::OtherWindowClosed ? 1000 : 5000);
    EXPECT_EQ(ended, GetParam() != Ending::OtherWindowClosed);
}

INSTANTIATE_TEST_SUITE_P(Endings, LoopTest,
    testing::Values(Ending::ClosedByTheUser, Ending::DestroyedNatively,
        Ending::DestroyedByTheProgram, Ending::OtherWindowClosed),
    RowName());

} // namespace
