#include "vcl/win32/Win32ErrorBox.h"

#include "vcl/Native.h"
#include "vcl/win32/Win32Text.h"
#include "vcl/win32/Win32Toolkit.h"

namespace vcl::win32 {

void ShowErrorBox(const TWin32Toolkit &toolkit, TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    HWND ownerWindow = owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr;
    if (ownerWindow != nullptr && !IsWindow(ownerWindow)) {
        ownerWindow = nullptr;
    }
    const std::wstring wideText = ToWide(text);
    const std::wstring wideTitle = ToWide(title);
    const int closed = MessageBoxW(ownerWindow, wideText.c_str(), wideTitle.c_str(),
        MB_OK | MB_ICONERROR | (ownerWindow == nullptr ? MB_TASKMODAL : 0));
    // Destroying a window destroys the boxes it owns: one its window took down before the user
    // closed it comes back on its own, so the message stays until the user has read it; unless
    // the session ends, which takes everything down.
    if (closed != IDOK && ownerWindow != nullptr && !IsWindow(ownerWindow)
        && !toolkit.SessionEnding()) {
        MessageBoxW(
            nullptr, wideText.c_str(), wideTitle.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    onClosed();
}

} // namespace vcl::win32
