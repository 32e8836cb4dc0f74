// The main window from the program's resources, as a person uses it: the system's controls,
// driven by posted input through the loop and the keyboard interface.

#include "ErrorBoxWatcher.h"
#include "WindowMessages.h"
#include "tests/MainWindowFacts.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using vcl::win32::Handle;
using vcl::win32::Scale;
using winmsg::Pump;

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
    // The place written down for the window or one of its controls, at the run's DPI.
    RECT Place(const char *name) const {
        const TPlace *place = PlaceOf(name);
        EXPECT_NE(place, nullptr) << name;
        return place != nullptr
            ? winmsg::Rect(place->left, place->top, place->width, place->height, dpi_)
            : RECT{};
    }

    std::unique_ptr<TForm1> form_;
    UINT dpi_ = 96;
};

// The quality a font was asked for, read back: how its pixels are smoothed hangs on the display
// and the user's settings.
const char *const kSystemsSmoothing
    = "made in a quality of its own, not the system's default (ClearType where the user has it): "
      "3 is NONANTIALIASED_QUALITY, 4 ANTIALIASED_QUALITY, 5 CLEARTYPE_QUALITY";

std::wstring Expected(const wchar_t *described, const std::wstring &fallback) {
    return vcl::win32::FontInstalled(described) ? described : fallback;
}

} // namespace

TEST_F(MainWindow, WindowIsAsDescribed) {
    const HWND window = Handle(*form_);
    EXPECT_EQ(form_->Name(), "Form1");
    EXPECT_EQ(winmsg::WindowText(window), "Form1");
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(outer, Place("Form1")); // frame and caption included
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    // The window's own font is the description's, as is the button's, which takes it over.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    const std::wstring face = Expected(L"MS Sans Serif", gui.lfFaceName);
    for (const HWND shown : {window, Go()}) {
        const LOGFONTW font = winmsg::FontOf(shown);
        EXPECT_EQ(font.lfHeight, Scale(-11, dpi_));
        EXPECT_EQ(std::wstring(font.lfFaceName), face);
        EXPECT_EQ(int{font.lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
    }
    const winmsg::TDrawnFont drawn = winmsg::DrawnFont(Go());
    // A scaled height may round either way in the rasteriser.
    EXPECT_NEAR(drawn.CharacterHeight(), Scale(11, dpi_), dpi_ == 96 ? 0 : 1);
    EXPECT_FALSE(drawn.fixedPitch);

    EXPECT_EQ(winmsg::ClientPlace(Go()), Place("Button1"));
    EXPECT_EQ(winmsg::WindowText(Go()), "go");
}

TEST_F(MainWindow, FieldsAreAsDescribed) {
    struct Case {
        const char *name;
        vcl::TEdit *edit;
        std::string text;
    };
    const Case cases[] = {
        {"A", form_->A, std::string(kStartText)},
        {"B", form_->B, ""},
        {"C", form_->C, ""},
        {"nfield", form_->nfield, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.edit, nullptr);
        EXPECT_EQ(c.edit->Name(), c.name);
        const HWND edit = Edit(c.edit);
        EXPECT_EQ(winmsg::ClientPlace(edit), Place(c.name));
        EXPECT_EQ(winmsg::WindowText(edit), c.text);
        EXPECT_FALSE(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY);
        const LOGFONTW font = winmsg::FontOf(edit);
        EXPECT_EQ(font.lfHeight, Scale(-21, dpi_));
        EXPECT_EQ(int{font.lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
        if (vcl::win32::FontInstalled(L"Lucida Console")) {
            EXPECT_EQ(std::wstring(font.lfFaceName), L"Lucida Console");
        }
        const winmsg::TDrawnFont drawn = winmsg::DrawnFont(edit);
        EXPECT_NEAR(drawn.CharacterHeight(), Scale(21, dpi_), dpi_ == 96 ? 0 : 1);
        EXPECT_TRUE(drawn.fixedPitch) << vcl::win32::FromWide(font.lfFaceName);
    }
}

// Moved to a monitor of other pixels per inch, the window takes the place the system suggests,
// and every control its described place and font at the new figure. Wine changes no window's
// figure while it runs, so the test sends the message as the system would: up, and back again.
TEST_F(MainWindow, FollowsAChangeOfPixelsPerInch) {
    const HWND window = Handle(*form_);
    int controls = 0;
    EnumChildWindows(
        window, [](HWND, LPARAM count) { return ++*reinterpret_cast<int *>(count), TRUE; },
        reinterpret_cast<LPARAM>(&controls));
    ASSERT_EQ(controls, 5) << "a control the test does not know of";
    for (const UINT dpi : {dpi_ * 2, dpi_ * 3 / 2, dpi_}) {
        SCOPED_TRACE(dpi);
        RECT suggested;
        GetWindowRect(window, &suggested);
        // A place of the system's choosing, not the description's scaled, on any screen.
        OffsetRect(&suggested, 7, 3);
        suggested.right = suggested.left + 600 + static_cast<int>(dpi / 8);
        suggested.bottom = suggested.top + 400;
        SendMessageW(
            window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT outer;
        GetWindowRect(window, &outer);
        EXPECT_EQ(outer, suggested);
        for (const TPlace &place : kMainWindowLayout) {
            if (place.name == "Form1") {
                continue;
            }
            SCOPED_TRACE(std::string(place.name));
            const vcl::TControl *found = nullptr;
            for (const auto &component : form_->Components()) {
                if (component->Name() == place.name) {
                    found = dynamic_cast<const vcl::TControl *>(component.get());
                }
            }
            ASSERT_NE(found, nullptr);
            const HWND control = Handle(*found);
            EXPECT_EQ(winmsg::ClientPlace(control),
                winmsg::Rect(place.left, place.top, place.width, place.height, dpi));
            const int height = place.name == "Button1" ? 11 : 21;
            EXPECT_EQ(winmsg::FontOf(control).lfHeight, Scale(-height, dpi));
            EXPECT_EQ(int{winmsg::FontOf(control).lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
            EXPECT_NEAR(winmsg::DrawnFont(control).CharacterHeight(), Scale(height, dpi), 1);
        }
        EXPECT_EQ(winmsg::FontOf(window).lfHeight, Scale(-11, dpi)) << "the window's own";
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
    EXPECT_FALSE(vcl::win32::Toolkit().SetApplicationIcon("NO_SUCH_ICON"));
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON)), big);
}
