// What the probe's verbs share: texts between UTF-16 and the shell's UTF-8, and another
// process's windows found by their caption.

#include "tests/wine/probe/Probe.h"

#include <cstdio>

namespace probe {

std::string Utf8(const std::wstring &text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Wide(const char *text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    out.resize(out.empty() ? 0 : out.size() - 1);
    return out;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
            SMTO_ABORTIFHUNG, 5000, &copied)) {
        return {};
    }
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

std::string OneLine(const std::wstring &text) {
    std::string line = Utf8(text);
    for (char &c : line) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return line;
}

namespace {

struct Search {
    std::wstring caption;
    bool dialog; // only the system's dialog class, as a message box is
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto &search = *reinterpret_cast<Search *>(data);
    if (IsWindowVisible(window) && TextOf(window) == search.caption
        && (!search.dialog || ClassOf(window) == L"#32770")) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND Find(const std::wstring &caption, bool dialog) {
    Search search{caption, dialog};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FoundOrSaid(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
    }
    return window;
}

HWND ControlAt(HWND window, const std::vector<long> &place) {
    if (place.empty()) {
        return window;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        if (std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top} == place) {
            return child;
        }
    }
    return nullptr;
}

} // namespace probe
