// The main window from the program's resources, as a person uses it: the system's controls,
// driven by posted input through the loop and the keyboard interface.

#include "Drive.h"
#include "ErrorBoxWatcher.h"
#include "tests/MainWindowTexts.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using drive::Pump;
using vcl::win32::Handle;
using vcl::win32::Scale;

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
    std::unique_ptr<TForm1> form_;
    UINT dpi_ = 96;
};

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
        const LOGFONTW font = drive::FontOf(shown);
        EXPECT_EQ(font.lfHeight, Scale(-11, dpi_));
        EXPECT_EQ(std::wstring(font.lfFaceName), face);
    }
    const drive::TDrawnFont drawn = drive::DrawnFont(Go());
    // A scaled height may round either way in the rasteriser.
    EXPECT_NEAR(drawn.CharacterHeight(), Scale(11, dpi_), dpi_ == 96 ? 0 : 1);
    EXPECT_FALSE(drawn.fixedPitch);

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
        {"A", form_->A, 8, std::string(kStartText)},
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
        const LOGFONTW font = drive::FontOf(edit);
        EXPECT_EQ(font.lfHeight, Scale(-21, dpi_));
        if (vcl::win32::FontInstalled(L"Lucida Console")) {
            EXPECT_EQ(std::wstring(font.lfFaceName), L"Lucida Console");
        }
        const drive::TDrawnFont drawn = drive::DrawnFont(edit);
        EXPECT_NEAR(drawn.CharacterHeight(), Scale(21, dpi_), dpi_ == 96 ? 0 : 1);
        EXPECT_TRUE(drawn.fixedPitch) << vcl::win32::FromWide(font.lfFaceName);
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
