// The core's own rules, on the in-memory backend: when the loop ends and what holds it, who owns
// the error box and whom it holds off, texts set while a handler runs, the start-up, and the
// title. (A handler that
// destroys its form is the behaviour suite's, which runs on this backend too.)

#include "CoreFixture.h"
#include "tests/RowName.h"
#include "tests/TestForm.h"
#include "vcl/StdCtrls.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using LoopTest = CoreTest;

TEST_F(LoopTest, EndsWhenTheMainWindowIsClosedOrDestroyed) {
    for (const bool byTheProgram : {false, true}) {
        auto form = std::make_unique<TTestForm>(kTestForm);
        ASSERT_EQ(vcl::Application->MainForm(), form.get());
        Post([&] {
            if (byTheProgram) {
                form.reset();
            } else {
                Native(*form).Close();
            }
        });
        Post([] { FAIL() << "the loop ran on after the main window went"; });
        vcl::Application->Run();
        EXPECT_TRUE(Toolkit().quitEnded) << (byTheProgram ? "destroyed" : "closed");
        Toolkit().queue.clear();
    }
}

TEST_F(LoopTest, EndsWithTheMainWindowWhileAnotherIsOpen) {
    TTestForm main(kTestForm);
    TTestForm other(kTestForm);
    Post([&] { Native(main).Close(); });
    vcl::Application->Run();
    EXPECT_TRUE(Toolkit().quitEnded);
    EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

TEST_F(LoopTest, GoesOnWhenAnotherWindowCloses) {
    TTestForm main(kTestForm);
    TTestForm other(kTestForm);
    bool ranOn = false;
    Post([&] { Native(other).Close(); });
    Post([&] { ranOn = true; });
    vcl::Application->Run();
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(Toolkit().quits, 0);
}

// A box's own loop would end with the program's and take the box down unread, so the end waits
// until the box is closed: whether the main window goes while the box is open, or in the very
// handler whose failure the box shows.
struct HeldEnd {
    const char *name;
    bool goneWhileBoxOpen; // else gone in the handler, before it fails
    bool byTheProgram; // the form destroyed, else its window closed
};

void PrintTo(const HeldEnd &row, std::ostream *out) {
    *out << row.name;
}

class HeldEndTest : public CoreTest, public testing::WithParamInterface<HeldEnd> {
protected:
    // The main window goes as the row says: destroyed by the program, or closed by the user.
    void End(std::unique_ptr<TTestForm> &main, const HeldEnd &row) {
        if (row.byTheProgram) {
            main.reset();
        } else {
            Native(*main).Close();
        }
    }

    // The handler's box was shown, and the loop ended by one Quit, asked once the box had closed.
    void ExpectOneBoxThenOneQuit(int quitsWhileOpen) {
        ASSERT_EQ(Toolkit().boxes.size(), 1u);
        EXPECT_EQ(Toolkit().boxes.front().text, "failed.");
        EXPECT_EQ(quitsWhileOpen, 0);
        EXPECT_FALSE(Toolkit().quitWhileBoxOpen);
        EXPECT_EQ(Toolkit().quits, 1);
        EXPECT_TRUE(Toolkit().quitEnded);
        Toolkit().queue.clear();
    }
};

TEST_P(HeldEndTest, TheLoopEndsOnlyOnceTheBoxIsClosed) {
    const HeldEnd &row = GetParam();
    auto main = std::make_unique<TTestForm>(kTestForm);
    const auto end = [&] { End(main, row); };
    int quitsWhileOpen = -1;
    Toolkit().whileBoxOpen = [&](const vcl::memory::TBox &) {
        if (row.goneWhileBoxOpen) {
            end();
        }
        quitsWhileOpen = Toolkit().quits;
    };
    main->onGo = [&] {
        if (!row.goneWhileBoxOpen) {
            end();
        }
        throw std::runtime_error("failed");
    };
    vcl::memory::TMemoryControl &go = Native(*main->Go);
    Post([&] { go.Click(); });
    Post([] { FAIL() << "the loop ran on after the main window went"; });
    vcl::Application->Run();
    ExpectOneBoxThenOneQuit(quitsWhileOpen);
}

// Where the toolkit shows the box without waiting for the user, ShowErrorBox returns at once: the
// end is held from the box's showing until it reports itself closed, after its handler is done.
TEST_P(HeldEndTest, TheLoopEndsOnlyOnceABoxThatDoesNotWaitIsClosed) {
    const HeldEnd &row = GetParam();
    Toolkit().boxesStayOpen = true;
    auto main = std::make_unique<TTestForm>(kTestForm);
    const auto end = [&] { End(main, row); };
    main->onGo = [&] {
        if (!row.goneWhileBoxOpen) {
            end();
        }
        throw std::runtime_error("failed");
    };
    vcl::memory::TMemoryControl &go = Native(*main->Go);
    bool openAfterTheHandler = false;
    int quitsWhileOpen = -1;
    Post([&] { go.Click(); });
    Post([&] {
        openAfterTheHandler = Toolkit().boxOpen;
        if (row.goneWhileBoxOpen) {
            end();
        }
    });
    Post([&] {
        quitsWhileOpen = Toolkit().quits;
        Toolkit().CloseBox();
    });
    Post([] { FAIL() << "the loop ran on after the box was closed"; });
    vcl::Application->Run();
    EXPECT_TRUE(openAfterTheHandler);
    ExpectOneBoxThenOneQuit(quitsWhileOpen);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeldEndTest,
    testing::Values(HeldEnd{"ClosedWhileTheBoxIsOpen", true, false},
        HeldEnd{"DestroyedWhileTheBoxIsOpen", true, true},
        HeldEnd{"ClosedByTheFailingHandler", false, false},
        HeldEnd{"DestroyedByTheFailingHandler", false, true}),
    RowName());

TEST_F(LoopTest, ShowsTheMainWindowInTheStartUpState) {
    for (const vcl::TWindowState state :
        {vcl::TWindowState::Normal, vcl::TWindowState::Maximized, vcl::TWindowState::Minimized}) {
        TTestForm form(kTestForm);
        Toolkit().startupState = state;
        vcl::Application->Run();
        ASSERT_EQ(Native(form).Shown().size(), 1u);
        EXPECT_EQ(Native(form).Shown().front(), state);
    }
}

using DispatchTest = CoreTest;

TEST_F(DispatchTest, TextsSetInAHandlerReachTheControlOnceWhenItEnds) {
    TTestForm form(kTestForm);
    const int before = Native(*form.E).TextsSet();
    form.onGo = [&] {
        form.E->SetText("first");
        EXPECT_EQ(form.E->Text(), "first");
        form.E->SetText(form.E->Text() + " second");
        EXPECT_EQ(form.E->Text(), "first second");
        EXPECT_EQ(Native(*form.E).Text(), "start");
    };
    Native(*form.Go).Click();
    EXPECT_EQ(Native(*form.E).Text(), "first second");
    EXPECT_EQ(Native(*form.E).TextsSet(), before + 1);

    // Outside a handler a text goes straight to the control, and what the user typed is read.
    form.E->SetText("direct");
    EXPECT_EQ(Native(*form.E).Text(), "direct");
    Native(*form.E).Type("typed");
    EXPECT_EQ(form.E->Text(), "typed");
}

TEST_F(DispatchTest, AnErrorIsShownAfterTheTextsInABoxOwnedByTheForm) {
    TTestForm main(kTestForm);
    TTestForm form(kTestForm);
    std::string behindTheBox;
    Toolkit().whileBoxOpen
        = [&](const vcl::memory::TBox &) { behindTheBox = Native(*form.E).Text(); };
    form.onGo = [&] {
        form.E->SetText("changed");
        throw std::runtime_error("Something failed");
    };
    Native(*form.Go).Click();
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    const vcl::memory::TBox &box = Toolkit().boxes.front();
    EXPECT_EQ(box.text, "Something failed.");
    EXPECT_EQ(box.title, "Memorytests"); // of /opt/test/MemoryTests
    EXPECT_EQ(box.owner, &form.Native());
    EXPECT_EQ(behindTheBox, "changed");
}

// A button its description gives no handler is pressed to no effect: no handler runs, and there
// is no error to show.
TEST_F(DispatchTest, AButtonWithoutAHandlerDoesNothing) {
    TTestForm form(Replace(kTestForm, "    OnClick = GoClick\n", ""));
    bool ran = false;
    form.onGo = [&] { ran = true; };
    ASSERT_FALSE(form.Go->OnClick);
    Native(*form.Go).Click();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Toolkit().boxes.empty()) << Toolkit().boxes.front().text;
    EXPECT_EQ(Native(*form.E).Text(), "start");
}

TEST_F(DispatchTest, AnErrorOfNoKnownKindIsShownToo) {
    TTestForm form(kTestForm);
    form.onGo = [] { throw 42; };
    Native(*form.Go).Click();
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    EXPECT_EQ(Toolkit().boxes.front().text, "Unbekannter Fehler.");
}

// A box is modal to its owner however a user's event comes: the system holds off the mouse and
// the keyboard, but a screen reader's action reaches a button behind the box all the same. A box
// whose owner has gone, or that no window owns, is modal to every window, as each backend's box
// then is.
enum class BoxOwner { TheForm, TheFormGoneMeanwhile, NoWindow };

struct Modal {
    const char *name;
    BoxOwner owner;
    bool otherHeldOff; // whether a click on another window is held off too
};

void PrintTo(const Modal &row, std::ostream *out) {
    *out << row.name;
}

class ModalTest : public CoreTest, public testing::WithParamInterface<Modal> { };

TEST_P(ModalTest, NoClickReachesAWindowBehindItsOpenBox) {
    const Modal &row = GetParam();
    Toolkit().boxesStayOpen = true;
    auto owner = std::make_unique<TTestForm>(kTestForm);
    TTestForm other(kTestForm);
    int ownerRuns = 0;
    int otherRuns = 0;
    owner->onGo = [&] {
        ++ownerRuns;
        throw std::runtime_error("failed");
    };
    other.onGo = [&] { ++otherRuns; };
    if (row.owner == BoxOwner::NoWindow) {
        owner.reset(); // the main window, which would own the box
        vcl::Application->ShowException(std::runtime_error("failed"));
    } else {
        Native(*owner->Go).Click();
    }
    ASSERT_TRUE(Toolkit().boxOpen);
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    if (owner) {
        EXPECT_EQ(Toolkit().boxes.front().owner, &owner->Native());
        Native(*owner->Go).Click();
        EXPECT_EQ(ownerRuns, 1) << "a click behind its own box ran the handler";
    } else {
        EXPECT_EQ(Toolkit().boxes.front().owner, nullptr);
    }
    if (row.owner == BoxOwner::TheFormGoneMeanwhile) {
        owner.reset();
    }
    Native(*other.Go).Click();
    EXPECT_EQ(otherRuns, row.otherHeldOff ? 0 : 1);
    EXPECT_EQ(Toolkit().boxes.size(), 1u);

    // Once the box is closed, a click runs its handler again, and the owner's opens a new box.
    Toolkit().CloseBox();
    Native(*other.Go).Click();
    EXPECT_EQ(otherRuns, row.otherHeldOff ? 1 : 2);
    if (owner) {
        Native(*owner->Go).Click();
        EXPECT_EQ(ownerRuns, 2);
        EXPECT_EQ(Toolkit().boxes.size(), 2u);
        Toolkit().CloseBox();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ModalTest,
    testing::Values(Modal{"OwnedByTheForm", BoxOwner::TheForm, false},
        Modal{"OwnedByAFormGoneMeanwhile", BoxOwner::TheFormGoneMeanwhile, true},
        Modal{"OwnedByNoWindow", BoxOwner::NoWindow, true}),
    RowName());

using StartTest = CoreTest;

class BrokenForm : public vcl::TForm {
public:
    explicit BrokenForm(vcl::TComponent *)
        : TForm("TBrokenForm") {
        ReadDescription("TBROKENFORM");
    }
};

// A program whose window cannot be made says why in a box and ends with a failure, rather than
// vanish without a word or wait for a window that never comes.
TEST_F(StartTest, AWindowThatCannotBeMadeIsShownAndEndsTheProgram) {
    BrokenForm *form = nullptr;
    Post([] { FAIL() << "the loop ran without a window"; });
    vcl::Application->CreateForm(form);
    vcl::Application->Run();
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    EXPECT_EQ(Toolkit().boxes.front().text,
        "Fensterbeschreibung: das Programm enth\xc3\xa4lt keine Fensterbeschreibung TBROKENFORM.");
    EXPECT_EQ(vcl::Application->ExitCode(), 1);
    Toolkit().queue.clear();
}

// The same where the toolkit shows the box without waiting for the user: the loop runs until the
// box is closed, then the program ends.
TEST_F(StartTest, AWindowThatCannotBeMadeEndsTheProgramOnceItsBoxIsClosed) {
    Toolkit().boxesStayOpen = true;
    BrokenForm *form = nullptr;
    vcl::Application->CreateForm(form);
    bool openWhileRunning = false;
    Post([&] {
        openWhileRunning = Toolkit().boxOpen;
        Toolkit().CloseBox();
    });
    Post([] { FAIL() << "the loop ran on after the box was closed"; });
    vcl::Application->Run();
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(openWhileRunning);
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    EXPECT_TRUE(Toolkit().quitEnded);
    EXPECT_EQ(vcl::Application->ExitCode(), 1);
    Toolkit().queue.clear();
}

// A window made from the description stored with the program, as CreateForm makes one.
struct StoredForm : TTestForm {
    explicit StoredForm(vcl::TComponent *)
        : TTestForm(TTestForm::FromResource{}, "TTESTFORM") { }
};

// A later window that cannot be made fails the start as the first would: the main window is
// there, but the program is not whole, so the loop never shows it.
TEST_F(StartTest, AFailedSecondWindowEndsTheProgramThoughTheMainWindowWasMade) {
    Toolkit().resources["TTESTFORM"] = std::string(kTestForm);
    StoredForm *main = nullptr;
    vcl::Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(vcl::Application->MainForm(), main);
    BrokenForm *second = nullptr;
    vcl::Application->CreateForm(second);
    EXPECT_EQ(second, nullptr);
    ASSERT_EQ(Toolkit().boxes.size(), 1u);
    EXPECT_EQ(Toolkit().boxes.front().text,
        "Fensterbeschreibung: das Programm enth\xc3\xa4lt keine Fensterbeschreibung TBROKENFORM.");
    Post([] { FAIL() << "the loop ran after a failed start"; });
    vcl::Application->Run();
    EXPECT_TRUE(Native(*main).Shown().empty()) << "the main window was shown";
    EXPECT_EQ(vcl::Application->ExitCode(), 1);
    Toolkit().queue.clear();
}

TEST_F(StartTest, AProgramThatRanEndsWithZero) {
    TTestForm *form = nullptr;
    Toolkit().resources["TTESTFORM"] = std::string(kTestForm);
    StoredForm *made = nullptr;
    vcl::Application->CreateForm(made);
    ASSERT_NE(made, nullptr);
    form = made;
    Post([&] { Native(*form).Close(); });
    vcl::Application->Run();
    EXPECT_TRUE(Toolkit().boxes.empty());
    EXPECT_EQ(vcl::Application->ExitCode(), 0);
}

// The program's own application object ends the program once its loop has ended, whether Run
// waited for that, as a desktop's does, or handed the loop over and returned, as a page's does:
// the windows go while the toolkit is still there, then the toolkit, and the status is the
// program's. Every row's box stays open until the loop closes it, as on a page.
enum class Ending { WindowClosed, FailedStart, WindowClosedWhileBoxOpen };

struct ProgramEnd {
    const char *name;
    bool handsLoopOver;
    Ending ending;
    int status;
};

void PrintTo(const ProgramEnd &row, std::ostream *out) {
    *out << row.name;
}

struct TEnd {
    bool destroyed = false;
    bool toolkitThere = false;
};

// The main window, which notes its end.
struct TEndingForm : StoredForm {
    static inline TEnd end;

    explicit TEndingForm(vcl::TComponent *owner)
        : StoredForm(owner) {
        end = {};
    }
    ~TEndingForm() override {
        end.destroyed = true;
        try {
            vcl::Application->Toolkit();
            end.toolkitThere = true;
        } catch (const std::logic_error &) { }
    }
};

class ProgramEndTest : public testing::TestWithParam<ProgramEnd> {
protected:
    static inline char name_[12] = "CoreTests";
    static inline char *argv_[2] = {name_, nullptr};
};

TEST_P(ProgramEndTest, ComesOnceItsLoopHasEnded) {
    const ProgramEnd &row = GetParam();
    vcl::TApplication::Create(1, argv_);
    vcl::Application->Initialize();
    auto &toolkit = static_cast<vcl::memory::TMemoryToolkit &>(vcl::Application->Toolkit());
    toolkit.handsLoopOver = row.handsLoopOver;
    toolkit.boxesStayOpen = true;
    toolkit.resources["TTESTFORM"] = std::string(kTestForm);
    TEndingForm *main = nullptr;
    vcl::Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    const auto close
        = [main] { static_cast<vcl::memory::TMemoryWindow &>(main->Native()).Close(); };
    switch (row.ending) {
    case Ending::WindowClosed:
        toolkit.Post(close);
        break;
    case Ending::FailedStart: {
        BrokenForm *second = nullptr;
        vcl::Application->CreateForm(second);
        toolkit.Post([&toolkit] { toolkit.CloseBox(); });
        break;
    }
    case Ending::WindowClosedWhileBoxOpen:
        main->onGo = [] { throw std::runtime_error("failed"); };
        toolkit.Post(
            [main] { static_cast<vcl::memory::TMemoryControl &>(main->Go->Native()).Click(); });
        toolkit.Post(close);
        toolkit.Post([&toolkit] {
            EXPECT_TRUE(toolkit.boxOpen);
            EXPECT_FALSE(TEndingForm::end.destroyed) << "the program ended under its box";
            toolkit.CloseBox();
        });
        break;
    }
    toolkit.Post([] { FAIL() << "the loop ran on after its end"; });

    vcl::Application->Run();
    std::optional<int> status = vcl::Application->ExitCode();
    if (row.handsLoopOver) {
        EXPECT_FALSE(TEndingForm::end.destroyed) << "the program ended before its loop ran";
        status = toolkit.RunHandedOver(); // the toolkit is gone now
    }
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(vcl::Application->ExitCode(), row.status);
    EXPECT_TRUE(TEndingForm::end.destroyed) << "the window outlived the program";
    EXPECT_TRUE(TEndingForm::end.toolkitThere) << "the toolkit went before the window";
    EXPECT_THROW(vcl::Application->Toolkit(), std::logic_error)
        << "the toolkit outlived the program";
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramEndTest,
    testing::Values(ProgramEnd{"Closed", false, Ending::WindowClosed, 0},
        ProgramEnd{"ClosedOnAPage", true, Ending::WindowClosed, 0},
        ProgramEnd{"FailedStart", false, Ending::FailedStart, 1},
        ProgramEnd{"FailedStartOnAPage", true, Ending::FailedStart, 1},
        ProgramEnd{"ClosedWhileBoxOpen", false, Ending::WindowClosedWhileBoxOpen, 0},
        ProgramEnd{"ClosedWhileBoxOpenOnAPage", true, Ending::WindowClosedWhileBoxOpen, 0}),
    RowName());

// An application object of the tests' own keeps its windows when its loop ends, for the next
// loop: a page's as a desktop's.
TEST_F(LoopTest, OneOfTheTestsOwnKeepsItsWindowsAfterItsLoopEnds) {
    Toolkit().handsLoopOver = true;
    TTestForm main(kTestForm);
    Post([&] { Native(main).Close(); });
    vcl::Application->Run();
    EXPECT_EQ(Toolkit().RunHandedOver(), 0);
    EXPECT_TRUE(Toolkit().quitEnded);
    EXPECT_EQ(Toolkit().windows.size(), 1u);
}

struct Title {
    const char *path;
    const char *title;
};

void PrintTo(const Title &row, std::ostream *out) {
    *out << row.path;
}

class TitleFromExecutable : public testing::TestWithParam<Title> { };

TEST_P(TitleFromExecutable, IsTheNameBeforeItsFirstDotWithTheRestLowered) {
    EXPECT_EQ(vcl::TitleFromExecutable(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Rows, TitleFromExecutable,
    testing::Values(Title{"/usr/bin/numberlist", "numberlist"},
        Title{"C:\\Programs\\Project1.exe", "Project1"}, Title{"/opt/MyAPP", "Myapp"},
        Title{"./number.list.bin", "number"}, Title{"Tool", "Tool"},
        Title{"C:\\Program Files\\numberlist\\NUMBERLIST.EXE", "Numberlist"}));

} // namespace
