#pragma once

// For the backend's tests and benchmarks only: the windows behind the layer's objects, and the
// backend's own parts they check.

#include "Win32Api.h"
#include "Win32Application.h"
#include "Win32Graphics.h"
#include "Win32Text.h"
#include "Win32Window.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace vcl::win32 {

inline HWND Handle(const TForm &form) {
    return static_cast<HWND>(form.Native().Handle());
}
inline HWND Handle(const TControl &control) {
    return static_cast<HWND>(control.Native().Handle());
}

} // namespace vcl::win32
