// The main window from the program's resources, as a person uses it: the system's controls,
// driven by posted input through the loop and the keyboard interface.

#include "ErrorBoxWatcher.h"
#include "RunDpi.h"
#include "WindowMessages.h"
#include "tests/MainWindowFacts.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using vcl::win32::Handle;
using winmsg::Pump;

// The main window's places at each figure of pixels per inch the tests show it at, as left, top,
// right and bottom, and its fonts' heights. At 96 the places are tests/main_window.txt's; at the
// others each figure there (and in ui/Unit1.dfm, designed at 96) is scaled and rounded to the
// nearest pixel, half away from zero, and a right or bottom edge is the scaled left or top plus
// the scaled width or height, as the system is given them. At 144: A's width 577 × 1.5 = 865.5 →
// 866, its right 40 × 1.5 = 60 + 866 = 926, its height 29 × 1.5 = 43.5 → 44; the button's width
// 75 × 1.5 = 112.5 → 113, its height 25 × 1.5 = 37.5 → 38; the window's top 107 × 1.5 = 160.5 →
// 161. At 120: the button's width 75 × 1.25 = 93.75 → 94, A's 577 × 1.25 = 721.25 → 721, the
// window's top 107 × 1.25 = 133.75 → 134. A font of 11 pixels is 16.5 → 17 at 144 and 13.75 → 14
// at 120, one of 21 is 31.5 → 32 and 26.25 → 26; at 192 every figure doubles.
struct TScaledWindow {
    UINT dpi;
    RECT window, A, B, C, Button1, nfield;
    int caption, field; // the heights of the window's font (and the button's) and of the fields'
};

// A place as tests/main_window.txt writes it down.
constexpr RECT Written(std::string_view name) {
    const TPlace *place = PlaceOf(name);
    return place != nullptr
        ? RECT{place->left, place->top, place->left + place->width, place->top + place->height}
        : RECT{};
}

const TScaledWindow kScaled[] = {
    {96, Written(kFormName), Written("A"), Written("B"), Written("C"), Written("Button1"),
        Written("nfield"), 11, 21},
    {120, {240, 134, 1110, 734}, {50, 10, 771, 46}, {50, 50, 771, 86}, {50, 90, 771, 126},
        {120, 310, 214, 341}, {50, 130, 771, 166}, 14, 26},
    {144, {288, 161, 1332, 881}, {60, 12, 926, 56}, {60, 60, 926, 104}, {60, 108, 926, 152},
        {144, 372, 257, 410}, {60, 156, 926, 200}, 17, 32},
    {192, {384, 214, 1776, 1174}, {80, 16, 1234, 74}, {80, 80, 1234, 138}, {80, 144, 1234, 202},
        {192, 496, 342, 546}, {80, 208, 1234, 266}, 22, 42},
};

const TScaledWindow &ScaledTo(UINT dpi) {
    for (const TScaledWindow &scaled : kScaled) {
        if (scaled.dpi == dpi) {
            return scaled;
        }
    }
    ADD_FAILURE() << "no places written down for " << dpi << " pixels per inch";
    return kScaled[0];
}

// The place of the window or of one of its controls there.
RECT PlaceAt(const TScaledWindow &scaled, std::string_view name) {
    const std::pair<std::string_view, RECT> places[] = {{kFormName, scaled.window}, {"A", scaled.A},
        {"B", scaled.B}, {"C", scaled.C}, {"Button1", scaled.Button1}, {"nfield", scaled.nfield}};
    for (const auto &[named, place] : places) {
        if (named == name) {
            return place;
        }
    }
    ADD_FAILURE() << "no place written down for " << name;
    return {};
}

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        form_ = std::make_unique<TForm1>(nullptr);
        form_->Show();
        Pump();
        dpi_ = RunDpi();
    }

    HWND Edit(const vcl::TEdit *edit) const { return Handle(*edit); }
    HWND Go() const { return Handle(*form_->Button1); }

    // The place written down for the window or one of its controls, at the run's DPI.
    RECT Place(std::string_view name) const { return PlaceAt(ScaledTo(dpi_), name); }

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
    EXPECT_EQ(form_->Name(), kFormName);
    EXPECT_EQ(winmsg::WindowText(window), kCaption);
    RECT outer;
    GetWindowRect(window, &outer);
    EXPECT_EQ(vcl::win32::WindowDpi(window), dpi_);
    EXPECT_EQ(outer, Place(kFormName)); // frame and caption included
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

    // The window's own font is the description's, as is the button's, which takes it over.
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    const std::wstring face = Expected(L"MS Sans Serif", gui.lfFaceName);
    for (const HWND shown : {window, Go()}) {
        const LOGFONTW font = winmsg::FontOf(shown);
        EXPECT_EQ(font.lfHeight, -ScaledTo(dpi_).caption);
        EXPECT_EQ(std::wstring(font.lfFaceName), face);
        EXPECT_EQ(int{font.lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
    }
    const winmsg::TDrawnFont drawn = winmsg::DrawnFont(Go());
    // A scaled height may round either way in the rasteriser.
    EXPECT_NEAR(drawn.CharacterHeight(), ScaledTo(dpi_).caption, dpi_ == 96 ? 0 : 1);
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
        EXPECT_EQ(font.lfHeight, -ScaledTo(dpi_).field);
        EXPECT_EQ(int{font.lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
        if (vcl::win32::FontInstalled(L"Lucida Console")) {
            EXPECT_EQ(std::wstring(font.lfFaceName), L"Lucida Console");
        }
        const winmsg::TDrawnFont drawn = winmsg::DrawnFont(edit);
        EXPECT_NEAR(drawn.CharacterHeight(), ScaledTo(dpi_).field, dpi_ == 96 ? 0 : 1);
        EXPECT_TRUE(drawn.fixedPitch) << vcl::win32::FromWide(font.lfFaceName);
    }
}

// Moved to a monitor of other pixels per inch, the window takes the place the system suggests,
// and every control its described place and font at the new figure. Wine changes no window's
// figure while it runs, so the test sends the message as the system would: up, down, to the
// other run's figure, and back again.
TEST_F(MainWindow, FollowsAChangeOfPixelsPerInch) {
    const HWND window = Handle(*form_);
    int controls = 0;
    EnumChildWindows(
        window, [](HWND, LPARAM count) { return ++*reinterpret_cast<int *>(count), TRUE; },
        reinterpret_cast<LPARAM>(&controls));
    ASSERT_EQ(controls, 5) << "a control the test does not know of";
    for (const UINT dpi : {192u, 120u, dpi_ == 96 ? 144u : 96u, dpi_}) {
        SCOPED_TRACE(dpi);
        const TScaledWindow &scaled = ScaledTo(dpi);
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
            if (place.name == kFormName) {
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
            EXPECT_EQ(winmsg::ClientPlace(control), PlaceAt(scaled, place.name));
            const int height = place.name == "Button1" ? scaled.caption : scaled.field;
            EXPECT_EQ(winmsg::FontOf(control).lfHeight, -height);
            EXPECT_EQ(int{winmsg::FontOf(control).lfQuality}, DEFAULT_QUALITY) << kSystemsSmoothing;
            EXPECT_NEAR(winmsg::DrawnFont(control).CharacterHeight(), height, 1);
        }
        EXPECT_EQ(winmsg::FontOf(window).lfHeight, -scaled.caption) << "the window's own";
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
