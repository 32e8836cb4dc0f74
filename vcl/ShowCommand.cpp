#include "vcl/ShowCommand.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vcl {

std::optional<int> StartupShowCommand() {
#ifdef _WIN32
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        return info.wShowWindow;
    }
#endif
    return std::nullopt;
}

} // namespace vcl
