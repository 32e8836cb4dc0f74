#include "Win32Application.h"
#include "Win32Text.h"
#include "vcl/Native.h"

namespace vcl::native {

void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text) {
    HWND ownerWindow = owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr;
    if (ownerWindow != nullptr && !IsWindow(ownerWindow)) {
        ownerWindow = nullptr;
    }
    const std::wstring wideText = win32::ToWide(text);
    const std::wstring wideTitle = win32::ToWide(title);
    // A quit already asked for (the main window went in the handler that failed) would close the
    // box at once: it waits until the box is closed, as does one asked for while it is open.
    MSG quit;
    const bool quitting = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    win32::BoxOpened();
    MessageBoxW(ownerWindow, wideText.c_str(), wideTitle.c_str(),
        MB_OK | MB_ICONERROR | (ownerWindow == nullptr ? MB_TASKMODAL : 0));
    win32::BoxClosed();
    if (quitting) {
        PostQuitMessage(static_cast<int>(quit.wParam));
    }
}

} // namespace vcl::native
