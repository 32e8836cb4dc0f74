#pragma once

// The test program checks that it runs at the pixels per inch its run was made with
// (NUMBERLIST_WINE_DPI, which wine-run.sh sets the prefix to): at another, every scaled check
// would pass for the wrong reason.

#include "vcl/win32/Win32Testing.h"

#include <cstdlib>
#include <gtest/gtest.h>

class RunDpiCheck : public testing::Environment {
public:
    void SetUp() override {
        if (const char *asked = std::getenv("NUMBERLIST_WINE_DPI")) {
            ASSERT_EQ(vcl::win32::WindowDpi(nullptr), static_cast<UINT>(std::atoi(asked)))
                << "the run's pixels per inch";
        }
    }
};
