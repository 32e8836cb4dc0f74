#include "vcl/Native.h"
#include "vcl/win32/Win32Application.h"
#include "vcl/win32/Win32Text.h"

namespace vcl::native {

void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text) {
    HWND ownerWindow = owner != nullptr ? static_cast<HWND>(owner->Handle()) : nullptr;
    if (ownerWindow != nullptr && !IsWindow(ownerWindow)) {
        ownerWindow = nullptr;
    }
    const std::wstring wideText = win32::ToWide(text);
    const std::wstring wideTitle = win32::ToWide(title);
    MessageBoxW(ownerWindow, wideText.c_str(), wideTitle.c_str(),
        MB_OK | MB_ICONERROR | (ownerWindow == nullptr ? MB_TASKMODAL : 0));
}

} // namespace vcl::native
