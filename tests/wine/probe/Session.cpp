// The verbs of a session: how a program is started (its show command, or one started as a
// shortcut starts it), the session's end as the system tells a window of it at a logoff, and the
// run's desktop kept in use.

#include "tests/wine/WindowsPath.h"
#include "tests/wine/probe/Probe.h"

#include <cstdio>

namespace probe {

int Startup() {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        std::printf("show %u\n", info.wShowWindow);
    } else {
        std::printf("show none\n");
    }
    return 0;
}

int Launch(int show, const std::string &program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    const std::wstring path = WindowsPath(Wide(program.c_str()));
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

// As the system sends them at a logoff: the window may refuse, and it is told the outcome.
int EndSession(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    if (window == nullptr) {
        return 1;
    }
    DWORD_PTR agreed = 0;
    if (!SendMessageTimeoutW(
            window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &agreed)) {
        std::fprintf(stderr, "the window did not answer WM_QUERYENDSESSION\n");
        return 1;
    }
    std::printf("query %d\n", agreed != 0 ? 1 : 0);
    std::fflush(stdout);
    // The program may end while it handles this; no answer is then its own.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, agreed != 0 ? TRUE : FALSE, ENDSESSION_LOGOFF,
        SMTO_ABORTIFHUNG, 5000, &ignored);
    return 0;
}

// Blocks on an empty queue: no window, nothing drawn, no time taken.
int Keep() {
    // Returns once the desktop process runs.
    GetDesktopWindow();
    std::printf("kept\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace probe
