// What the backend itself promises on the system's windows, below the layer's core and beyond the
// behaviour suite's rows: the show command's meaning, the system's window at a window's end, the
// quit that leaves boxes alone, the paste the EDIT would cut, the accessible objects the system
// asks a window for, a window's controls out of a screen reader's reach behind its box, and
// nothing left behind by a screen reader's questions or by paints.

#include "ErrorBoxWatcher.h"
#include "FreedMemory.h"
#include "WindowMessages.h"
#include "tests/TestForm.h"
#include "vcl/Native.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
#include <psapi.h>
// clang-format on

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using vcl::win32::Handle;
using winmsg::Pump;

TEST(StartupState, OnlyShowCommands3And7CountAndOnlyAsTheirOwnState) {
    using vcl::TWindowState;
    EXPECT_EQ(vcl::win32::StateForShowCommand(std::nullopt), TWindowState::Normal);
    for (int command = 0; command <= 11; ++command) {
        SCOPED_TRACE(command);
        const TWindowState expected = command == SW_SHOWMAXIMIZED ? TWindowState::Maximized
            : command == SW_SHOWMINNOACTIVE                       ? TWindowState::Minimized
                                                                  : TWindowState::Normal;
        EXPECT_EQ(vcl::win32::StateForShowCommand(command), expected);
    }
    // What Wine's "start /min" passes shows normally.
    EXPECT_EQ(vcl::win32::StateForShowCommand(SW_SHOWMINIMIZED), TWindowState::Normal);
}

// A window of the backend alone, with the number of times it was reported gone.
struct GoneWindow {
    int gone = 0;
    std::unique_ptr<vcl::TNativeWindow> window
        = vcl::win32::Toolkit().CreateNativeWindow([this] { ++gone; });
    HWND handle = static_cast<HWND>(window->Handle());

    GoneWindow() {
        window->SetOuterBounds({0, 0, 200, 100});
        window->Show(vcl::TWindowState::Normal);
        Pump();
    }
};

// What only Win32 shows of a window's end (the behaviour suite has the reports): a plain
// WM_CLOSE, as another program posts it, ends it like the close button; the system's window goes
// however the window ends; and the report comes while DestroyWindow runs, before any pump.
// A place, size or font height at 96 pixels per inch scales to the nearest pixel, half away from
// zero, so that a font's negative height (of its characters) and a positive one (of its cells)
// come out alike. Each figure is worked out by hand: value × dpi / 96.
TEST(Scaling, RoundsToTheNearestPixelHalfAwayFromZero) {
    struct Case {
        int value;
        UINT dpi;
        int scaled;
    };
    const Case cases[] = {
        {577, 96, 577},
        {0, 144, 0},
        {577, 144, 866}, // 865.5: truncated, 865
        {29, 144, 44}, // 43.5
        {75, 144, 113}, // 112.5
        {107, 144, 161}, // 160.5
        {1, 144, 2}, // 1.5
        {40, 144, 60},
        {11, 144, 17}, // 16.5
        {-11, 144, -17}, // -16.5: truncated, -16
        {-21, 144, -32}, // -31.5
        {-1, 144, -2}, // -1.5
        {75, 120, 94}, // 93.75: truncated, 93
        {11, 120, 14}, // 13.75
        {-11, 120, -14}, // -13.75: truncated, -13
        {577, 120, 721}, // 721.25: not up
        {-21, 120, -26}, // -26.25: not down
        {107, 120, 134}, // 133.75
        {2, 120, 3}, // 2.5
        {-2, 120, -3}, // -2.5
        {3, 168, 5}, // 5.25
        {-3, 168, -5}, // -5.25
        {577, 192, 1154},
        {-11, 192, -22},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(vcl::win32::Scale(c.value, c.dpi), c.scaled) << c.value << " at " << c.dpi;
    }
}

TEST(NativeWindow, TheSystemsWindowGoesHoweverItEnds) {
    for (const UINT how : {UINT(WM_CLOSE), UINT(WM_SYSCOMMAND)}) {
        SCOPED_TRACE(how);
        GoneWindow w;
        PostMessageW(w.handle, how, how == WM_SYSCOMMAND ? SC_CLOSE : 0, 0);
        Pump();
        EXPECT_FALSE(IsWindow(w.handle));
        EXPECT_EQ(w.gone, 1);
        EXPECT_EQ(w.window->Handle(), nullptr);
        w.window.reset(); // touches nothing of the window the system destroyed
        EXPECT_EQ(w.gone, 1);
    }
    {
        GoneWindow w;
        w.window.reset();
        EXPECT_FALSE(IsWindow(w.handle));
        EXPECT_EQ(w.gone, 0);
    }
    std::unique_ptr<vcl::TNativeWindow> window;
    std::unique_ptr<vcl::TNativeControl> control;
    window = vcl::win32::Toolkit().CreateNativeWindow([&] {
        control.reset();
        window.reset();
    });
    const auto button = window->CreateButton([] {});
    const auto handle = static_cast<HWND>(window->Handle());
    control = window->CreateEdit();
    DestroyWindow(handle);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(control, nullptr);
}

// A session end that another program cancelled (WM_ENDSESSION with FALSE) leaves the window
// alone: the user goes on with it. (One that goes ahead marks the whole toolkit as ending, so
// the whole-program session tests under Wine hold that.)
TEST(NativeWindow, ASessionEndCancelledLeavesTheWindow) {
    GoneWindow w;
    SendMessageW(w.handle, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    Pump();
    EXPECT_TRUE(IsWindow(w.handle));
    EXPECT_EQ(w.gone, 0);
    EXPECT_EQ(w.window->Handle(), w.handle);
}

// Set on a window the system has destroyed, a colour is only kept: no other window is repainted.
TEST(NativeWindow, AColourSetOnceItIsGoneRepaintsNoOtherWindow) {
    TTestForm other(kTestForm);
    other.Show();
    Pump();
    ASSERT_FALSE(GetUpdateRect(Handle(other), nullptr, FALSE)) << "the window was not painted";
    GoneWindow w;
    DestroyWindow(w.handle);
    ASSERT_EQ(w.gone, 1);
    w.window->SetColor(vcl::TSystemColor::Window);
    EXPECT_FALSE(GetUpdateRect(Handle(other), nullptr, FALSE));
}

// Runs the loop with a function queued in it; false when it did not end within the time.
bool RunWith(std::function<void()> whileRunning, UINT timeoutMs = 5000) {
    static std::function<void()> queued;
    static bool timedOut;
    queued = std::move(whileRunning);
    timedOut = false;
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        std::exchange(queued, nullptr)();
    });
    const UINT_PTR end = SetTimer(nullptr, 0, timeoutMs, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        timedOut = true;
        PostQuitMessage(0);
    });
    vcl::win32::Toolkit().Run({});
    KillTimer(nullptr, end);
    return !timedOut;
}

// The quit is the toolkit's, not the thread's WM_QUIT: none is left in the queue, and a box
// open when it is asked for, or opened after it, stays until it is closed (a WM_QUIT would end
// the box's own loop at once). The behaviour suite has the loop's end itself.
TEST(Loop, AQuitLeavesTheQueueAndAnyBoxAlone) {
    vcl::win32::Toolkit().Quit(); // outside a loop: nothing to end
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(RunWith([] { vcl::win32::Toolkit().Quit(); }));
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

    for (const bool beforeTheBox : {true, false}) {
        SCOPED_TRACE(beforeTheBox ? "asked before the box" : "asked while it is open");
        bool quitAsked = false;
        ErrorBoxWatcher watcher([&] {
            if (!beforeTheBox) {
                vcl::win32::Toolkit().Quit();
                quitAsked = true;
            }
        });
        std::string readAfterBox;
        int closesReported = -1; // when the box returned
        EXPECT_TRUE(RunWith([&] {
            if (beforeTheBox) {
                vcl::win32::Toolkit().Quit();
                quitAsked = true;
            }
            int closes = 0;
            vcl::win32::Toolkit().ShowErrorBox(nullptr, "title", "text", [&closes] { ++closes; });
            closesReported = closes;
            readAfterBox = "box closed";
        }));
        EXPECT_TRUE(quitAsked);
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        EXPECT_EQ(watcher.Boxes().front().text, "text");
        EXPECT_EQ(watcher.Boxes().front().title, "title");
        EXPECT_EQ(readAfterBox, "box closed");
        EXPECT_EQ(closesReported, 1);
        EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
}

// The paste as the field's context menu asks for it, by WM_PASTE itself.
TEST(Paste, WmPasteInsertsTheWholeTextAsOneUndoableStep) {
    TTestForm form(kTestForm);
    form.Show();
    Pump();
    const HWND edit = Handle(*form.E);
    ASSERT_TRUE(winmsg::SetClipboardText("1,2\r\n3,4\n5\r6"));
    SendMessageW(edit, EM_SETSEL, 2, 3); // "a" of "start"
    SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(form.E->Text(), "st1,2\r\n3,4\n5\r6rt");
    EXPECT_EQ(winmsg::Selection(edit), std::make_pair(DWORD(14), DWORD(14)));
    ASSERT_TRUE(SendMessageW(edit, EM_CANUNDO, 0, 0));
    SendMessageW(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(form.E->Text(), "start");

    // A clipboard with no text leaves the field as it is.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(form.E->Text(), "start");

    // Nor does a read-only field take it.
    ASSERT_TRUE(winmsg::SetClipboardText("x"));
    SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(form.E->Text(), "start");
}

// What the system asks a window for besides its client area stays the system's.
TEST(Accessible, TheWindowsFrameIsTheSystemsAndTheClientOurs) {
    TTestForm form(Replace(
        kTestForm, "    Text = 'start'", "    Text = 'start'\n    AccessibleName = 'Field'"));
    form.Show();
    Pump();
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto role = [&](HWND window) {
        IAccessible *accessible = nullptr;
        long found = -1;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                IID_IAccessible, reinterpret_cast<void **>(&accessible)))) {
            VARIANT value;
            VariantInit(&value);
            if (SUCCEEDED(accessible->get_accRole(self, &value)) && value.vt == VT_I4) {
                found = value.lVal;
            }
            accessible->Release();
        }
        return found;
    };
    EXPECT_EQ(role(Handle(form)), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(role(Handle(*form.E)), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(role(Handle(*form.Go)), ROLE_SYSTEM_PUSHBUTTON);
    // The frame, the caret and the rest: the system makes its own objects for them.
    for (const HWND window : {Handle(form), Handle(*form.E), Handle(*form.Go)}) {
        for (const LONG object : {OBJID_WINDOW, OBJID_CARET, OBJID_VSCROLL}) {
            EXPECT_EQ(SendMessageW(window, WM_GETOBJECT, 0, static_cast<LPARAM>(object)), 0);
        }
    }

    // A screen reader may keep the object after the field is gone: it answers without it.
    IAccessible *kept = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(Handle(*form.E),
        static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void **>(&kept))));
    DestroyWindow(Handle(form));
    Pump();
    BSTR name = nullptr;
    EXPECT_TRUE(SUCCEEDED(kept->get_accName(self, &name)));
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), L"Field");
    SysFreeString(name);
    kept->Release();
}

// A box disables its window, not the window's controls: to a screen reader they are out of reach
// with it, their state unavailable and a button's action refused, until the box is closed.
TEST(Accessible, TheControlsOfAWindowBehindItsBoxAreUnavailable) {
    TTestForm form(kTestForm);
    form.Show();
    Pump();
    int presses = 0;
    form.onGo = [&] {
        ++presses;
        throw std::runtime_error("Failed");
    };
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto object = [](HWND window) {
        IAccessible *accessible = nullptr;
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
            reinterpret_cast<void **>(&accessible));
        return accessible;
    };
    // Whether each of the window, its field and its button reads unavailable; and whether the
    // button's action was taken.
    const auto unavailable = [&] {
        std::vector<bool> read;
        for (const HWND window : {Handle(form), Handle(*form.E), Handle(*form.Go)}) {
            IAccessible *accessible = object(window);
            VARIANT state;
            VariantInit(&state);
            read.push_back(accessible != nullptr
                && SUCCEEDED(accessible->get_accState(self, &state)) && state.vt == VT_I4
                && (state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0
                && (state.lVal & STATE_SYSTEM_FOCUSABLE) == 0);
            if (accessible != nullptr) {
                accessible->Release();
            }
        }
        return read;
    };
    const auto press = [&] {
        IAccessible *go = object(Handle(*form.Go));
        const bool taken = go != nullptr && SUCCEEDED(go->accDoDefaultAction(self));
        if (go != nullptr) {
            go->Release();
        }
        Pump();
        return taken;
    };
    std::vector<bool> behindTheBox;
    bool takenBehindTheBox = true;
    ErrorBoxWatcher watcher([&] {
        if (!behindTheBox.empty()) {
            return; // a box the action opened is only noted
        }
        behindTheBox = unavailable();
        takenBehindTheBox = press();
    });
    winmsg::Click(Handle(*form.Go));
    EXPECT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(behindTheBox, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(takenBehindTheBox);
    EXPECT_EQ(presses, 1);

    EXPECT_EQ(unavailable(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(press());
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(watcher.Boxes().size(), 2u);
}

// The memory this process holds for itself alone: its commit charge, which Windows also gives
// as PrivateUsage and Wine only as this.
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// A screen reader asks every window again and again, and a window is painted as often: what each
// question and each paint takes is given back. The system counts no handles here (Wine's
// GetGuiResources is a stub), so what the test program allocates (the backend's accessible
// objects among it) is counted, and what a device context left behind takes is seen in the
// memory.
TEST(Leaks, QuestionsOfAScreenReaderAndPaintsLeaveNothingBehind) {
    TTestForm form(kTestForm);
    form.Show();
    Pump();
    const HWND windows[] = {Handle(form), Handle(*form.E), Handle(*form.Go)};
    const auto ask = [&](int times) {
        for (int i = 0; i < times; ++i) {
            for (const HWND window : windows) {
                IAccessible *accessible = nullptr;
                ASSERT_TRUE(
                    SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                        IID_IAccessible, reinterpret_cast<void **>(&accessible))));
                accessible->Release();
            }
        }
    };
    const auto paint = [&](int times) {
        for (int i = 0; i < times; ++i) {
            RedrawWindow(windows[0], nullptr, nullptr,
                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            // What asks the screen's device context: a face looked up, the screen's pixels
            // per inch.
            vcl::win32::FontInstalled(L"No Such Face");
            vcl::win32::WindowDpi(nullptr);
        }
        Pump();
    };
    ask(10);
    const long live = LiveAllocations();
    ask(300);
    // The memory is not looked at here: Wine's own marshalling keeps some for each question.
    EXPECT_EQ(LiveAllocations(), live);

    paint(50); // the system's own caches fill
    const SIZE_T before = PrivateBytes();
    paint(500);
    const SIZE_T after = PrivateBytes();
    const SIZE_T grown = after > before ? after - before : 0;
    EXPECT_LT(grown, SIZE_T(256) << 10) << grown << " bytes more after 500 paints";
}

} // namespace
