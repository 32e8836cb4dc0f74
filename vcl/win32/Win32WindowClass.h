#pragma once

// The window class the forms share: registered with the first form, with the application's big
// and small icon, which belong to the class.

#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Handles.h"

namespace vcl::win32 {

inline constexpr const wchar_t *kFormClassName = L"vcl.Form";

class TFormClass {
public:
    TFormClass() = default;
    ~TFormClass();
    TFormClass(const TFormClass &) = delete;
    TFormClass &operator=(const TFormClass &) = delete;

    // Registers the class with that procedure unless it is; throws when the system refuses.
    void Register(WNDPROC procedure);
    bool IsForm(HWND handle) const;
    // One window of the class changes the icons for all; with none yet, the next registers the
    // class anew with them.
    void SetIcons(TIconHandle big, TIconHandle small);

private:
    bool Unregister();

    ATOM atom_ = 0;
    TIconHandle big_, small_;
};

} // namespace vcl::win32
