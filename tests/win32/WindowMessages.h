#pragma once

// Input as a person gives it, through the message queue: the loop and the keyboard interface
// of the form handle every posted key and click, as they do in the program.

#include "tests/win32/Win32Testing.h"
// After the backend's headers, which say how the system's are included.
#include "DrawnFont.h"

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

inline bool operator==(const RECT &a, const RECT &b) {
    return EqualRect(&a, &b) != 0;
}

inline std::ostream &operator<<(std::ostream &out, const RECT &r) {
    return out << r.left << "," << r.top << " " << (r.right - r.left) << "x" << (r.bottom - r.top);
}

namespace winmsg {

// Wine's EDIT lays a line out in time that grows with the square of its length (100,000
// characters take half a minute), so under Wine the long texts go just past the EDIT's default
// limit of 32767 characters instead of to megabytes.
inline bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Handles everything waiting, as the loop would.
inline void Pump() {
    vcl::win32::ProcessWaitingMessages();
}

// Keys held down meanwhile, as the keyboard would report them to the message's translation.
class HeldKeys {
public:
    HeldKeys(bool control, bool shift, bool alt = false) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::memcpy(state, saved_, sizeof state);
        const auto hold = [&state](std::initializer_list<BYTE> keys, bool down) {
            for (const BYTE key : keys) {
                state[key] = down ? 0x80 : 0;
            }
        };
        hold({VK_CONTROL, VK_LCONTROL}, control);
        hold({VK_SHIFT, VK_LSHIFT}, shift);
        hold({VK_MENU, VK_LMENU}, alt);
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys &) = delete;
    HeldKeys &operator=(const HeldKeys &) = delete;

private:
    BYTE saved_[256];
};

// A key pressed and let go on the control that has the focus.
inline void Key(UINT key, bool control = false, bool shift = false, bool alt = false) {
    const HeldKeys held(control, shift, alt);
    const HWND focus = GetFocus();
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(focus, WM_KEYDOWN, key, scan | 1);
    PostMessageW(focus, WM_KEYUP, key, scan | 1 | (LPARAM(3) << 30));
    Pump();
}

// Characters typed into the control that has the focus.
inline void Type(std::string_view text) {
    const HWND focus = GetFocus();
    for (const wchar_t unit : vcl::win32::ToWide(text)) {
        PostMessageW(focus, WM_CHAR, unit, 1);
    }
    Pump();
}

// A click with the left button in the middle of a control.
inline void Click(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageW(control, WM_LBUTTONUP, 0, middle);
    Pump();
}

// Puts a text on the clipboard, as another program would.
inline bool SetClipboardText(std::string_view text) {
    const std::wstring wide = vcl::win32::ToWide(text);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) {
        GlobalFree(memory);
    }
    return set;
}

// What a window or control shows, read from the system as a screen reader would.
inline std::string WindowText(HWND window) {
    const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return vcl::win32::FromWide(text);
}

// A control's place in its window's client area.
inline RECT ClientPlace(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&place), 2);
    return place;
}

// The selection of an edit control, as first and one past the last character.
inline std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD first = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&end));
    return {first, end};
}

// The form windows of this thread.
inline int FormWindowCount() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            *reinterpret_cast<int *>(found) += vcl::win32::Toolkit().IsFormWindow(window) ? 1 : 0;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// The colour a window paints its background with.
inline COLORREF BackgroundOf(HWND window) {
    const HDC screen = GetDC(window);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const COLORREF colour = GetPixel(dc, 4, 4);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(window, screen);
    return colour;
}

} // namespace winmsg
