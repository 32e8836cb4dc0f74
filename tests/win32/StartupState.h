#pragma once

// The start-up check: the test program starts itself with a show command, and the copy reports
// through its exit status what it was given and how its window came up.

#include "vcl/win32/Win32Api.h"

#include <optional>
#include <string_view>

inline constexpr std::string_view kShowAsStarted = "--show-as-started";

// The show command this process was started with, as the system passes it.
inline std::optional<int> StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return std::nullopt;
    }
    return startup.wShowWindow;
}

// The command given (0 for none, else the command + 1) times 100, plus 10 when the window is
// maximised, 20 when it is minimised, and 1 when it is the active window.
inline int StartupState(std::optional<int> command, HWND window) {
    return (command ? *command + 1 : 0) * 100 + (IsZoomed(window) ? 10 : 0)
        + (IsIconic(window) ? 20 : 0) + (GetActiveWindow() == window ? 1 : 0);
}
