#pragma once

// Watches for the message boxes a test opens: once a box is on screen, in its own modal loop,
// the watcher notes what it shows and presses its OK button, so a test never blocks on it.
// Make it before the box opens; one at a time. After FailOnUnexpected, a box that opens while
// no watcher waits for it fails the running test at once with its text, and is closed.

#include "WindowMessages.h"
#include "tests/BoxWatcher.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

struct TWin32SeenBox {
    std::string text;
    std::string title;
    HICON icon = nullptr;
    std::vector<int> buttons; // the identifiers of its buttons
    HWND owner = nullptr;
    bool ownerEnabled = true; // while the box was open
};

class ErrorBoxWatcher : public TBoxWatcherBase<TWin32SeenBox> {
public:
    using Seen = TWin32SeenBox;

    // whileOpen runs while a box is on screen, before OK is pressed; with escape, the box is
    // answered by the Escape key instead, and one that Escape leaves open fails the test.
    explicit ErrorBoxWatcher(std::function<void()> whileOpen = {}, bool escape = false)
        : TBoxWatcherBase(std::move(whileOpen))
        , escape_(escape) {
        Hook();
    }

    static void FailOnUnexpected() {
        failUnexpected_ = true;
        Hook();
    }

private:
    // One hook for the thread, kept to the end: it sees every window activated.
    static void Hook() {
        if (hook_ == nullptr) {
            hook_ = SetWindowsHookExW(WH_CBT, Activated, nullptr, GetCurrentThreadId());
        }
    }

    static bool IsDialogBox(HWND window) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        return std::wstring_view(name) == L"#32770";
    }

    static LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && (Current() != nullptr || failUnexpected_)
            && IsDialogBox(reinterpret_cast<HWND>(wParam))) {
            box_ = reinterpret_cast<HWND>(wParam);
            // The box is only being shown: look once its own loop runs.
            SetTimer(nullptr, 0, 10, Look);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static void CALLBACK Look(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        const HWND box = std::exchange(box_, nullptr);
        if (!IsWindow(box)) {
            return;
        }
        if (TBoxWatcherBase *current = Current()) {
            auto *watcher = static_cast<ErrorBoxWatcher *>(current);
            watcher->Saw(Note(box));
            if (watcher->escape_) {
                // Handled by the box's own loop, as the key from the keyboard would be.
                const HWND focus = GetFocus();
                PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                PostMessageW(focus, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001));
                escaped_ = box;
                SetTimer(nullptr, 0, 1000, StillOpen);
                return;
            }
        } else {
            ADD_FAILURE() << "an error box no test expects: " << Note(box).text.substr(0, 300);
        }
        Close(box);
    }

    static void CALLBACK StillOpen(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        const HWND box = std::exchange(escaped_, nullptr);
        if (IsWindow(box) && IsWindowVisible(box)) {
            ADD_FAILURE() << "Escape did not answer the box";
            Close(box);
        }
    }

    static Seen Note(HWND box) {
        Seen seen;
        seen.title = winmsg::WindowText(box);
        seen.owner = GetWindow(box, GW_OWNER);
        seen.ownerEnabled = seen.owner == nullptr || IsWindowEnabled(seen.owner);
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            GetClassNameW(child, name, 16);
            if (_wcsicmp(name, L"Button") == 0) {
                seen.buttons.push_back(GetDlgCtrlID(child));
            } else if (_wcsicmp(name, L"Static") == 0) {
                if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                } else if (const std::string text = winmsg::WindowText(child); !text.empty()) {
                    seen.text = text;
                }
            }
        }
        return seen;
    }

    static void Close(HWND box) {
        if (const HWND ok = GetDlgItem(box, IDOK)) {
            SendMessageW(ok, BM_CLICK, 0, 0);
        } else {
            PostMessageW(box, WM_CLOSE, 0, 0);
        }
    }

    static inline bool failUnexpected_ = false;
    static inline HHOOK hook_ = nullptr;
    static inline HWND box_ = nullptr;
    static inline HWND escaped_ = nullptr;
    bool escape_ = false;
};

// Whether two icons draw the same, pixel by pixel, at the size of an icon.
inline bool SameIcon(HICON a, HICON b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const int size = GetSystemMetrics(SM_CXICON);
    const auto draw = [size](HICON icon) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size;
        info.bmiHeader.biHeight = -size;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void *bits = nullptr;
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        const RECT all{0, 0, size, size};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        const auto *pixels = static_cast<const DWORD *>(bits);
        std::vector<DWORD> copy(pixels, pixels + size * size);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return copy;
    };
    return draw(a) == draw(b);
}
