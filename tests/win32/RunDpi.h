#pragma once

// The test program checks that it runs at the pixels per inch its run was made with
// (NUMBERLIST_WINE_DPI, which wine-run.sh sets the prefix to): at another, every scaled check
// would pass for the wrong reason.

#include "tests/win32/Win32Testing.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The run's pixels per inch as the tests know them, not as the backend finds them: what
// NUMBERLIST_WINE_DPI asks, or where nothing asks, the screen's own.
inline UINT RunDpi() {
    if (const char *asked = std::getenv("NUMBERLIST_WINE_DPI")) {
        return static_cast<UINT>(std::atoi(asked));
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

class RunDpiCheck : public testing::Environment {
public:
    void SetUp() override {
        if (const char *asked = std::getenv("NUMBERLIST_WINE_DPI")) {
            ASSERT_EQ(vcl::win32::WindowDpi(nullptr), static_cast<UINT>(std::atoi(asked)))
                << "the run's pixels per inch";
        }
    }
};
