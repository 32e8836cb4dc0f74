// The verbs on windows: waiting for one, what it and its controls show, the message box, what
// another program or the system may send it, and the fonts the system gives.

#include "tests/win32/DrawnFont.h"
#include "tests/wine/probe/Probe.h"

#include <cstdio>

namespace probe {

namespace {

void PrintRect(const char *name, const RECT &r, const std::string &rest = {}) {
    std::printf("%s %ld %ld %ld %ld%s%s\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top,
        rest.empty() ? "" : " ", rest.c_str());
}

} // namespace

// Polls until the window is there (or gone), for at most that many seconds.
bool WaitFor(const std::wstring &caption, double seconds, bool present) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if ((Find(caption) != nullptr) == present) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(50);
    }
}

int Window(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    PrintRect("outer", outer);
    PrintRect("client", client);
    std::printf("state %s\n",
        IsIconic(window)       ? "minimized"
            : IsZoomed(window) ? "maximized"
                               : "normal");
    std::printf("foreground %d\n", GetForegroundWindow() == window ? 1 : 0);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        PrintRect(("control " + Utf8(ClassOf(child))).c_str(), r, OneLine(TextOf(child)));
    }
    return 0;
}

int Box(const std::wstring &title) {
    const HWND box = Find(title, true);
    if (box == nullptr) {
        std::fprintf(stderr, "no message box titled %s\n", Utf8(title).c_str());
        return 1;
    }
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (_wcsicmp(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
            const LRESULT icon = SendMessageW(child, STM_GETICON, 0, 0);
            std::printf("icon %d\n", icon != 0 ? 1 : 0);
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            std::printf("text %s\n", OneLine(TextOf(child)).c_str());
        } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            RECT r{};
            GetWindowRect(child, &r);
            PrintRect("button", r, OneLine(TextOf(child)));
        }
    }
    return 0;
}

int Close(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

int PostClose(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int SendClose(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    DWORD_PTR ignored = 0;
    return window != nullptr
            && SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored)
        ? 0
        : 1;
}

int SetText(const std::wstring &caption, const std::vector<long> &place, const std::wstring &text) {
    const HWND window = Find(caption);
    const HWND control = window != nullptr ? ControlAt(window, place) : nullptr;
    if (control == nullptr) {
        std::fprintf(stderr, "no control there in a window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
               SMTO_ABORTIFHUNG, 5000, &ignored)
        ? 0
        : 1;
}

int PressOk(const std::wstring &title) {
    const HWND box = Find(title, true);
    const HWND ok = box != nullptr ? GetDlgItem(box, IDOK) : nullptr;
    if (ok == nullptr) {
        std::fprintf(stderr, "no message box titled %s with an OK\n", Utf8(title).c_str());
        return 1;
    }
    PostMessageW(ok, BM_CLICK, 0, 0);
    return 0;
}

// Asked of the system about the window of another process, as it would scale it.
int Awareness(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    if (window == nullptr) {
        return 1;
    }
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI *)(HWND);
    using GetAwareness = DPI_AWARENESS(WINAPI *)(DPI_AWARENESS_CONTEXT);
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto getContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    const auto getAwareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    const DPI_AWARENESS awareness = getContext != nullptr && getAwareness != nullptr
        ? getAwareness(getContext(window))
        : DPI_AWARENESS_INVALID;
    std::printf("awareness %s\n",
        awareness == DPI_AWARENESS_UNAWARE                 ? "unaware"
            : awareness == DPI_AWARENESS_SYSTEM_AWARE      ? "system"
            : awareness == DPI_AWARENESS_PER_MONITOR_AWARE ? "per-monitor"
                                                           : "unknown");
    return 0;
}

int Font(const std::wstring &face, int pixels) {
    LOGFONTW wanted{};
    wanted.lfHeight = -pixels;
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&wanted);
    const winmsg::TDrawnFont drawn = winmsg::Drawn(font);
    std::printf("face %s\n", Utf8(drawn.face).c_str());
    // The flag's name says the opposite of what it means: set, the pitch is variable.
    std::printf("fixed %d\n", (drawn.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 0 : 1);
    std::printf("height %d\n", drawn.CharacterHeight());
    DeleteObject(font);
    return 0;
}

} // namespace probe
