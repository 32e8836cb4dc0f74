#pragma once

// For the backend's tests and benchmarks only: the windows behind the layer's objects, and the
// backend's own parts they check.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/win32/Win32Accessibility.h"
#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Application.h"
#include "vcl/win32/Win32Graphics.h"
#include "vcl/win32/Win32Text.h"
#include "vcl/win32/Win32Window.h"

namespace vcl::win32 {

inline HWND Handle(const TForm &form) {
    return static_cast<HWND>(form.Native().Handle());
}
inline HWND Handle(const TControl &control) {
    return static_cast<HWND>(control.Native().Handle());
}

} // namespace vcl::win32
