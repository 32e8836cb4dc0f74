// The main window from the program's resources, as a person uses it: the system's controls,
// driven by posted input through the loop and the keyboard interface.

#include "Drive.h"
#include "ErrorBoxWatcher.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using drive::Pump;
using vcl::win32::Handle;
using vcl::win32::Scale;

const std::string kStartText = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";

std::string NotAnInteger(const std::string &item) {
    return "'" + item + "' ist kein g\u00fcltiger Integerwert.";
}

std::string Hundred() {
    std::string items;
    for (int i = 1; i <= 100; ++i) {
        if (i > 1) {
            items += ',';
        }
        items += std::to_string(i);
    }
    return items;
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>(nullptr);
        form_->Show();
        Pump();
        dpi_ = vcl::win32::WindowDpi(Handle(*form_));
    }

    HWND Edit(const vcl::TEdit *edit) const { return Handle(*edit); }
    HWND Go() const { return Handle(*form_->Button1); }

    // Replaces what a field holds by typing, as a user would.
    void TypeInto(HWND edit, const std::string &text) {
        drive::Click(edit);
        drive::Key('A', /*control=*/true);
        drive::Key(VK_DELETE);
        drive::Type(text);
    }

    std::unique_ptr<TForm1> form_;
    UINT dpi_ = 96;
};

LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The character height and pitch the system draws a window's font with.
std::pair<int, bool> Drawn(HWND window) {
    const HDC dc = GetDC(window);
    const HGDIOBJ old
        = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE narrow{}, wide{};
    GetTextExtentPoint32W(dc, L"i", 1, &narrow);
    GetTextExtentPoint32W(dc, L"W", 1, &wide);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {metrics.tmHeight - metrics.tmInternalLeading, narrow.cx == wide.cx};
}

std::wstring Expected(const wchar_t *described, const std::wstring &fallback) {
    return vcl::win32::FontInstalled(described) ? described : fallback;
}

} // namespace

TEST_F(MainWindow, WindowIsAsDescribed) {
    const HWND window = Handle(*form_);
    EXPECT_EQ(form_->Name(), "Form1");
    EXPECT_EQ(drive::WindowText(window), "Form1");
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer, drive::Rect(192, 107, 696, 480, dpi_)); // frame and caption included
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    // The window's own font is the description's, as is the button's, which takes it over.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    const std::wstring face = Expected(L"MS Sans Serif", gui.lfFaceName);
    for (const HWND shown : {window, Go()}) {
        const LOGFONTW font = FontOf(shown);
        EXPECT_EQ(font.lfHeight, Scale(-11, dpi_));
        EXPECT_EQ(std::wstring(font.lfFaceName), face);
    }
    const auto [height, fixedPitch] = Drawn(Go());
    // A scaled height may round either way in the rasteriser.
    EXPECT_NEAR(height, Scale(11, dpi_), dpi_ == 96 ? 0 : 1);
    EXPECT_FALSE(fixedPitch);

    EXPECT_EQ(drive::ClientPlace(Go()), drive::Rect(96, 248, 75, 25, dpi_));
    EXPECT_EQ(drive::WindowText(Go()), "go");
}

TEST_F(MainWindow, FieldsAreAsDescribed) {
    struct Case {
        const char *name;
        vcl::TEdit *edit;
        int top;
        std::string text;
    };
    const Case cases[] = {
        {"A", form_->A, 8, kStartText},
        {"B", form_->B, 40, ""},
        {"C", form_->C, 72, ""},
        {"nfield", form_->nfield, 104, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.edit, nullptr);
        EXPECT_EQ(c.edit->Name(), c.name);
        const HWND edit = Edit(c.edit);
        EXPECT_EQ(drive::ClientPlace(edit), drive::Rect(40, c.top, 577, 29, dpi_));
        EXPECT_EQ(drive::WindowText(edit), c.text);
        EXPECT_FALSE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
        const LOGFONTW font = FontOf(edit);
        EXPECT_EQ(font.lfHeight, Scale(-21, dpi_));
        if (vcl::win32::FontInstalled(L"Lucida Console")) {
            EXPECT_EQ(std::wstring(font.lfFaceName), L"Lucida Console");
        }
        const auto [height, fixedPitch] = Drawn(edit);
        EXPECT_NEAR(height, Scale(21, dpi_), dpi_ == 96 ? 0 : 1);
        EXPECT_TRUE(fixedPitch) << vcl::win32::FromWide(font.lfFaceName);
    }
}

TEST_F(MainWindow, HasTheApplicationsIcon) {
    const HWND window = Handle(*form_);
    const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICONSM));
    for (const auto &[icon, size] : {std::pair{big, GetSystemMetrics(SM_CXICON)},
             std::pair{small, GetSystemMetrics(SM_CXSMICON)}}) {
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // The icon is the program's own, and a name the program holds no icon of is refused.
    const auto own = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON",
        IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    EXPECT_TRUE(SameIcon(big, own));
    EXPECT_FALSE(SameIcon(big, LoadIconW(nullptr, IDI_APPLICATION)));
    DestroyIcon(own);
    EXPECT_FALSE(vcl::native::SetApplicationIcon("NO_SUCH_ICON"));
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), big);
}

TEST_F(MainWindow, TabMovesThroughTheControlsInTheirOrder) {
    const HWND order[]
        = {Edit(form_->A), Edit(form_->B), Edit(form_->C), Go(), Edit(form_->nfield)};
    SetFocus(order[0]);
    for (std::size_t i = 1; i <= std::size(order); ++i) {
        drive::Key(VK_TAB);
        EXPECT_EQ(GetFocus(), order[i % std::size(order)]) << "after Tab " << i;
    }
    for (std::size_t i = std::size(order); i-- > 0;) {
        drive::Key(VK_TAB, false, /*shift=*/true);
        EXPECT_EQ(GetFocus(), order[i]) << "after Shift+Tab back to " << i;
    }
    // Tab into a field selects what it holds, as a dialog does.
    SetFocus(Edit(form_->B));
    drive::Key(VK_TAB, false, /*shift=*/true);
    ASSERT_EQ(GetFocus(), Edit(form_->A));
    EXPECT_EQ(drive::Selection(Edit(form_->A)), std::make_pair(DWORD(0), DWORD(kStartText.size())));
}

TEST_F(MainWindow, SpaceOnTheFocusedButtonRunsGo) {
    SetFocus(Edit(form_->C));
    drive::Key(VK_TAB);
    ASSERT_EQ(GetFocus(), Go());
    drive::Key(VK_SPACE);
    EXPECT_EQ(drive::WindowText(Edit(form_->nfield)), "n=16");
    EXPECT_EQ(drive::WindowText(Edit(form_->B)), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,");
}

TEST_F(MainWindow, GoShowsTheListOrTheError) {
    struct Case {
        const char *name;
        std::string input, a, b, count;
        std::string message; // empty when no box opens
    };
    const std::string allForms = "$10,0x1F,-5,+3,007,x2A";
    const Case cases[] = {
        {"start text", kStartText, kStartText, kStartText + ",", "n=16", ""},
        {"every form", allForms, allForms, "16,31,-5,3,7,42,", "n=6", ""},
        {"bad first item", "x,1", "x,1", "x,1", "n=1", NotAnInteger("x")},
        {"trailing comma", "1,2,", "", "1,2,", "n=3", NotAnInteger("")},
        {"umlaut item", "\u00e4,1", "\u00e4,1", "\u00e4,1", "n=1", NotAnInteger("\u00e4")},
        {"101 items", Hundred() + ",101", "101", Hundred() + ",101", "n=100",
            "Die Liste hat mehr als 100 Werte."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TypeInto(Edit(form_->A), c.input);
        ASSERT_EQ(drive::WindowText(Edit(form_->A)), c.input);
        std::string listingBehindTheBox;
        ErrorBoxWatcher watcher([&] { listingBehindTheBox = drive::WindowText(Edit(form_->B)); });
        drive::Click(Go());
        EXPECT_EQ(drive::WindowText(Edit(form_->A)), c.a);
        EXPECT_EQ(drive::WindowText(Edit(form_->B)), c.b);
        EXPECT_EQ(drive::WindowText(Edit(form_->nfield)), c.count);
        EXPECT_EQ(drive::WindowText(Edit(form_->C)), "");
        if (c.message.empty()) {
            EXPECT_TRUE(watcher.Boxes().empty());
            continue;
        }
        ASSERT_EQ(watcher.Boxes().size(), 1u);
        const ErrorBoxWatcher::Seen &box = watcher.Boxes().front();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, "Win32tests");
        EXPECT_TRUE(SameIcon(box.icon, LoadIconW(nullptr, IDI_ERROR)));
        EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
        EXPECT_EQ(listingBehindTheBox, c.b); // the fields are on screen before the box
    }
}

TEST_F(MainWindow, ButtonWorksAgainAfterAnError) {
    TypeInto(Edit(form_->A), "1,x");
    {
        ErrorBoxWatcher watcher;
        drive::Click(Go());
        ASSERT_EQ(watcher.Boxes().size(), 1u);
    }
    EXPECT_TRUE(IsWindowVisible(Handle(*form_)));
    EXPECT_TRUE(IsWindowEnabled(Handle(*form_)));
    EXPECT_EQ(drive::WindowText(Edit(form_->A)), "x");

    TypeInto(Edit(form_->A), "7,8");
    drive::Click(Go());
    EXPECT_EQ(drive::WindowText(Edit(form_->B)), "7,8,");
    EXPECT_EQ(drive::WindowText(Edit(form_->nfield)), "n=2");
}

TEST_F(MainWindow, FieldCTakesInputAndIsLeftAlone) {
    TypeInto(Edit(form_->C), "mine");
    drive::Click(Go());
    EXPECT_EQ(drive::WindowText(Edit(form_->C)), "mine");
    EXPECT_EQ(drive::WindowText(Edit(form_->nfield)), "n=16");
}

TEST_F(MainWindow, MegabytePasteIsKeptWhole) {
    // 100 items behind leading zeros to a megabyte, far past the EDIT's default limit (under
    // Wine just past it: see drive::UnderWine).
    const std::size_t zeros = drive::UnderWine() ? 330 : 10500;
    std::string input;
    for (int i = 1; i <= 100; ++i) {
        if (i > 1) {
            input += ',';
        }
        input.append(zeros, '0');
        input += std::to_string(i);
    }
    ASSERT_GT(input.size(), drive::UnderWine() ? 32767u : 1u << 20);
    ASSERT_TRUE(drive::SetClipboardText(input));
    const HWND a = Edit(form_->A);
    drive::Click(a);
    drive::Key('A', /*control=*/true);
    drive::Key('V', /*control=*/true);
    const std::string pasted = drive::WindowText(a);
    EXPECT_EQ(pasted.size(), input.size());
    EXPECT_TRUE(pasted == input);

    drive::Click(Go());
    EXPECT_TRUE(drive::WindowText(a) == input);
    EXPECT_EQ(drive::WindowText(Edit(form_->nfield)), "n=100");
    const std::string listing = drive::WindowText(Edit(form_->B));
    EXPECT_EQ(listing.substr(listing.size() - 8), ",99,100,");
}

// As the program has it: the main window of the application, which owns the error box.
TEST(ApplicationMainWindow, OwnsTheErrorBox) {
    vcl::Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    Pump();
    const HWND window = Handle(*Form1);
    drive::Click(Handle(*Form1->A));
    drive::Key('A', true);
    drive::Type("no,1");
    ErrorBoxWatcher watcher;
    drive::Click(Handle(*Form1->Button1));
    ASSERT_EQ(watcher.Boxes().size(), 1u);
    EXPECT_EQ(watcher.Boxes().front().text, NotAnInteger("no"));
    EXPECT_EQ(watcher.Boxes().front().owner, window);
    EXPECT_FALSE(watcher.Boxes().front().ownerEnabled); // modal to its window
    EXPECT_TRUE(IsWindowEnabled(window));
    Form1->Show(vcl::TWindowState::Minimized);
    Pump();
}
