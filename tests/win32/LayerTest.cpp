// The layer on the system's own windows, in process: a form from a description, its texts and
// fonts, the error display and the exception boundary, a handler that destroys its form, the
// loop and the window's states.

#include "ErrorBoxWatcher.h"
#include "FreedMemory.h"
#include "RunDpi.h"
#include "StartupState.h"
#include "WindowMessages.h"
#include "tests/TestForm.h"
#include "vcl/Description.h"
#include "vcl/Native.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using vcl::win32::Handle;
using winmsg::Pump;

UINT Dpi(const vcl::TForm &form) {
    return vcl::win32::WindowDpi(Handle(form));
}

// The test form's places (left, top, right, bottom) at each figure of pixels per inch the tests
// run at: at 96 kTestForm's, and at 144 each figure × 1.5 rounded to the nearest pixel, half away
// from zero, a right or bottom edge the scaled left or top plus the scaled width or height: the
// edit's left 1 × 1.5 = 1.5 → 2, its right 2 + 150; the button's left 5 × 1.5 = 7.5 → 8, its
// width 75 × 1.5 = 112.5 → 113 and height 25 × 1.5 = 37.5 → 38.
struct TTestFormPlaces {
    UINT dpi;
    RECT form, edit, button;
};

const TTestFormPlaces kTestFormPlaces[] = {
    {96, {10, 20, 310, 220}, {1, 2, 101, 22}, {5, 50, 80, 75}},
    {144, {15, 30, 465, 330}, {2, 3, 152, 33}, {8, 75, 121, 113}},
};

const TTestFormPlaces &TestFormPlacesAt(UINT dpi) {
    for (const TTestFormPlaces &places : kTestFormPlaces) {
        if (places.dpi == dpi) {
            return places;
        }
    }
    ADD_FAILURE() << "no places written down for " << dpi << " pixels per inch";
    return kTestFormPlaces[0];
}

// The text colour the window gives a control to draw with.
COLORREF TextColourFor(HWND control) {
    const HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(control), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
        reinterpret_cast<LPARAM>(control));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

std::wstring DefaultGuiFace() {
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    return gui.lfFaceName;
}

const char *const kTitle = "Win32tests"; // of Win32Tests.Layer.exe

bool IsStopIcon(HICON icon) {
    return SameIcon(icon, LoadIconW(nullptr, IDI_ERROR));
}

} // namespace

TEST(Form, IsMadeOfTheSystemsControlsAsDescribed) {
    TTestForm form(kTestForm);
    EXPECT_EQ(Dpi(form), RunDpi());
    const TTestFormPlaces &places = TestFormPlacesAt(RunDpi());
    const HWND window = Handle(form);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(winmsg::WindowText(window), "It's a test");
    EXPECT_EQ(form.Caption(), "It's a test");
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer, places.form);
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);

    const HWND edit = Handle(*form.E);
    wchar_t name[16] = {};
    GetClassNameW(edit, name, 16);
    EXPECT_EQ(_wcsicmp(name, L"Edit"), 0);
    EXPECT_EQ(GetParent(edit), window);
    EXPECT_EQ(winmsg::ClientPlace(edit), places.edit);
    EXPECT_EQ(winmsg::WindowText(edit), "start");
    const auto editStyle = GetWindowLongPtrW(edit, GWL_STYLE);
    EXPECT_TRUE(editStyle & ES_AUTOHSCROLL);
    EXPECT_TRUE(editStyle & WS_TABSTOP);
    EXPECT_FALSE(editStyle & ES_MULTILINE);
    EXPECT_TRUE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_GE(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);

    const HWND button = Handle(*form.Go);
    GetClassNameW(button, name, 16);
    EXPECT_EQ(_wcsicmp(name, L"Button"), 0);
    EXPECT_EQ(winmsg::ClientPlace(button), places.button);
    EXPECT_EQ(winmsg::WindowText(button), "go");
    EXPECT_EQ(form.Go->Caption(), "go");
    const auto buttonStyle = GetWindowLongPtrW(button, GWL_STYLE);
    EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(buttonStyle & WS_TABSTOP);
}

TEST(Form, PaintsItsColourAndGivesTheControlsTheirFontColour) {
    {
        TTestForm form(kTestForm);
        EXPECT_EQ(GetClassLongPtrW(Handle(form), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
        EXPECT_EQ(winmsg::BackgroundOf(Handle(form)), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(TextColourFor(Handle(*form.E)), GetSysColor(COLOR_WINDOWTEXT));
    }
    ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
    ASSERT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_WINDOWTEXT));
    TTestForm form(Replace(Replace(kTestForm, "  Caption = 'It''s a test'",
                               "  Caption = 'It''s a test'\n  Color = clWindow"),
        "    Text = 'start'", "    Text = 'start'\n    Font.Color = clHighlight"));
    EXPECT_EQ(winmsg::BackgroundOf(Handle(form)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(TextColourFor(Handle(*form.E)), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Form, FontsAreMadeAsDescribed) {
    struct Case {
        const char *font; // the edit's font lines
        // lfHeight at 96 and at 144 pixels per inch, × 1.5 rounded half away from zero: -21 →
        // -31.5 → -32, 16 → 24, -13 → -19.5 → -20. What is drawn is as high (of a character for
        // a negative height, of the cell for a positive one).
        int height, height144;
        LONG weight;
        bool italic, underline, strikeOut, fixedPitch;
        const wchar_t *face; // when installed; else the fallback of its kind
    };
    const Case cases[] = {
        {"Font.Height = -21\n    Font.Name = 'Consolas'", -21, -32, FW_NORMAL, false, false, false,
            true, L"Consolas"},
        {"Font.Height = 16\n    Font.Name = 'No Such Face'\n    Font.Style = [fsBold, fsItalic, "
         "fsUnderline, fsStrikeOut]",
            16, 24, FW_BOLD, true, true, true, false, nullptr},
        {"Font.Height = -13\n    Font.Name = 'Tahoma'\n    Font.Style = [fsBold]", -13, -20,
            FW_BOLD, false, false, false, false, L"Tahoma"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font);
        TTestForm form(Replace(
            kTestForm, "    Text = 'start'", std::string("    Text = 'start'\n    ") + c.font));
        const UINT dpi = RunDpi();
        ASSERT_TRUE(dpi == 96 || dpi == 144) << "no heights written down for " << dpi;
        const int height = dpi == 96 ? c.height : c.height144;
        const HWND edit = Handle(*form.E);
        const LOGFONTW font = winmsg::FontOf(edit);
        EXPECT_EQ(font.lfHeight, height);
        EXPECT_EQ(font.lfWeight, c.weight);
        EXPECT_EQ(font.lfItalic != 0, c.italic);
        EXPECT_EQ(font.lfUnderline != 0, c.underline);
        EXPECT_EQ(font.lfStrikeOut != 0, c.strikeOut);
        EXPECT_EQ(int{font.lfQuality}, DEFAULT_QUALITY)
            << "made in a quality of its own, not the system's default";
        const winmsg::TDrawnFont drawn = winmsg::DrawnFont(edit);
        const int drawnHeight = height < 0 ? drawn.CharacterHeight() : drawn.metrics.tmHeight;
        // A scaled height may round either way in the rasteriser.
        EXPECT_NEAR(drawnHeight, std::abs(height), dpi == 96 ? 0 : 1);
        EXPECT_EQ(drawn.fixedPitch, c.fixedPitch);
        const std::wstring face = font.lfFaceName;
        if (c.face != nullptr && vcl::win32::FontInstalled(c.face)) {
            EXPECT_EQ(face, c.face);
        } else if (!c.fixedPitch) {
            EXPECT_EQ(face, DefaultGuiFace());
        } else {
            EXPECT_TRUE(vcl::win32::FontInstalled(face)) << vcl::win32::FromWide(face);
        }
    }
}

TEST(Text, CrossesIntoTheSystemWholeInAnyLengthAndCharacter) {
    const std::string sixteenMiB = std::string(16 << 20, '7') + "end";
    const std::string pastTheDefaultLimit = std::string(40000, '7') + "end";
    const std::string cases[] = {
        "",
        "Gr\u00fc\u00dfe, 5 \u20ac",
        "\U0001D11E clef, \u05E9\u05DC\u05D5\u05DD, \u202E12",
        pastTheDefaultLimit,
        sixteenMiB,
    };
    TTestForm form(kTestForm); // not shown: a button's caption is not laid out until painted
    for (const std::string &text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const bool edit = !winmsg::UnderWine() || text.size() <= pastTheDefaultLimit.size();
        const auto check = [&text](vcl::TControl &control, const std::string &read) {
            const HWND window = Handle(control);
            const auto length = static_cast<std::size_t>(GetWindowTextLengthW(window));
            std::wstring shown(length + 1, L'\0');
            shown.resize(static_cast<std::size_t>(
                GetWindowTextW(window, shown.data(), static_cast<int>(shown.size()))));
            EXPECT_TRUE(shown == vcl::win32::ToWide(text)); // not EXPECT_EQ: it would print 16 MiB
            EXPECT_EQ(read.size(), text.size());
            EXPECT_TRUE(read == text);
        };
        if (edit) {
            form.E->SetText(text);
            check(*form.E, form.E->Text());
        }
        // The button's caption goes the same way into the system and back at any length.
        form.Go->SetCaption(text);
        check(*form.Go, form.Go->Caption());
    }
}

TEST(Text, ConversionKeepsEveryCharacterAndNul) {
    using vcl::win32::FromWide;
    using vcl::win32::ToWide;
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(ToWide(withNul), std::wstring(L"a\0b", 3));
    EXPECT_EQ(FromWide(std::wstring(L"a\0b", 3)), withNul);
    EXPECT_EQ(ToWide("\xF0\x9D\x84\x9E"), L"\xD834\xDD1E");
    EXPECT_EQ(FromWide(L"\xD834\xDD1E"), "\xF0\x9D\x84\x9E");
    EXPECT_EQ(ToWide("\u00e4\u20ac"), L"\u00e4\u20ac");
    // What is no character becomes U+FFFD rather than ending or losing the rest.
    EXPECT_EQ(ToWide("a\xFF"
                     "b"),
        L"a\xFFFD"
        L"b");
    EXPECT_EQ(FromWide(L"a\xDC00"
                       L"b"),
        "a\xEF\xBF\xBD"
        "b");
    const std::string long_(3 << 20, 'x');
    EXPECT_EQ(FromWide(ToWide(long_)).size(), long_.size());
}

TEST(Text, CtrlASelectsTheWholeField) {
    TTestForm form(kTestForm);
    form.Show();
    Pump();
    const HWND edit = Handle(*form.E);
    winmsg::Click(edit);
    ASSERT_EQ(GetFocus(), edit);
    winmsg::Key(VK_END);
    ASSERT_EQ(winmsg::Selection(edit), std::make_pair(DWORD(5), DWORD(5)));
    winmsg::Key('A', /*control=*/true);
    EXPECT_EQ(winmsg::Selection(edit), std::make_pair(DWORD(0), DWORD(5)));
    EXPECT_EQ(form.E->Text(), "start");
    winmsg::Type("x");
    EXPECT_EQ(form.E->Text(), "x");
}

// The system's message box as the layer shows it: the stop icon, one OK, the program's title.
TEST(ErrorBox, IsTheSystemsBoxWithAStopIconAndOneOK) {
    TTestForm form(kTestForm);
    form.Show();
    Pump();
    form.onGo = [] { throw std::runtime_error("Something failed"); };
    ErrorBoxWatcher watcher;
    winmsg::Click(Handle(*form.Go));
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    const ErrorBoxWatcher::Seen &box = watcher.Boxes().front();
    EXPECT_EQ(box.text, "Something failed.");
    EXPECT_EQ(box.title, kTitle);
    EXPECT_TRUE(IsStopIcon(box.icon));
    EXPECT_FALSE(SameIcon(box.icon, LoadIconW(nullptr, IDI_WARNING)));
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    EXPECT_EQ(box.owner, Handle(form));
    EXPECT_FALSE(box.ownerEnabled); // modal to its window
    EXPECT_TRUE(IsWindowEnabled(Handle(form)));
}

// The backend's own boundary, below the layer's: an exception that reaches a window procedure is
// thrown again by the loop, outside the system's frames, and not lost.
TEST(Boundary, NoExceptionLeavesAWindowProcedure) {
    const std::unique_ptr<vcl::TNativeWindow> window
        = vcl::win32::Toolkit().CreateNativeWindow([] {});
    window->SetOuterBounds({0, 0, 200, 100});
    int clicks = 0;
    std::function<void()> onClick = [&] {
        ++clicks;
        throw std::runtime_error("escaped");
    };
    const std::unique_ptr<vcl::TNativeControl> button = window->CreateButton([&] { onClick(); });
    button->SetBounds({0, 0, 50, 20});
    window->Show(vcl::TWindowState::Normal);
    Pump();
    const auto handle = static_cast<HWND>(button->Handle());
    EXPECT_THROW(winmsg::Click(handle), std::runtime_error);
    EXPECT_EQ(clicks, 1);
    onClick = [&] {
        ++clicks;
        throw 42;
    };
    EXPECT_THROW(winmsg::Click(handle), int);
    EXPECT_EQ(clicks, 2);
    onClick = [&] { ++clicks; };
    EXPECT_NO_THROW(winmsg::Click(handle));
    EXPECT_EQ(clicks, 3);
}

// Under the guard a touch of the form, its window or its controls after the handler ends the
// program.
TEST(Handler, MayDestroyItsOwnForm) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "throws" : "returns");
        const int formsBefore = winmsg::FormWindowCount();
        const FreedMemoryGuard guard;
        auto form = std::make_unique<TTestForm>(kTestForm);
        ASSERT_TRUE(FreedMemoryGuard::Guarded(form.get()));
        form->Show();
        Pump();
        const HWND window = Handle(*form);
        const HWND button = Handle(*form->Go);
        form->onGo = [&] {
            // The closure goes with the form: what it needs afterwards is taken out first.
            const bool fail = throws;
            form->E->SetText("never shown");
            form.reset();
            if (fail) {
                throw std::runtime_error("gone");
            }
        };
        ErrorBoxWatcher watcher;
        winmsg::Click(button);
        EXPECT_EQ(form, nullptr);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(IsWindow(button));
        EXPECT_EQ(winmsg::FormWindowCount(), formsBefore);
        ASSERT_EQ(watcher.Boxes().size(), throws ? 1u : 0u);
        if (throws) {
            EXPECT_EQ(watcher.Boxes().front().text, "gone.");
        }
        Pump();
    }
}

TEST(Window, StartsInTheStateTheShowCommandAsks) {
    struct Case {
        std::optional<WORD> command;
        int state; // as StartupState reports it
    };
    const Case cases[] = {
        {std::nullopt, 0 + 1}, {SW_SHOWNORMAL, (SW_SHOWNORMAL + 1) * 100 + 1},
        {SW_SHOWMAXIMIZED, (SW_SHOWMAXIMIZED + 1) * 100 + 10 + 1},
        {SW_SHOWMINNOACTIVE, (SW_SHOWMINNOACTIVE + 1) * 100 + 20},
        {SW_SHOWMINIMIZED, (SW_SHOWMINIMIZED + 1) * 100 + 1}, // only 3 and 7 are followed
    };
    std::wstring self(MAX_PATH * 4, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command ? *c.command : -1);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (c.command) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = *c.command;
        }
        std::wstring commandLine = L"\"" + self + L"\" " + vcl::win32::ToWide(kShowAsStarted);
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
            nullptr, nullptr, &startup, &process));
        ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        EXPECT_EQ(status, static_cast<DWORD>(c.state));
    }
}
