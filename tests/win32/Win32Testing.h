#pragma once

// For the backend's tests and benchmarks: the windows behind the layer's objects, and the
// backend's own parts they check, whose headers come through vcl_win32_testing.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/win32/Win32Accessibility.h"
#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Graphics.h"
#include "vcl/win32/Win32Text.h"
#include "vcl/win32/Win32Toolkit.h"
#include "vcl/win32/Win32Window.h"

namespace vcl::win32 {

// The toolkit the application object started.
inline TWin32Toolkit &Toolkit() {
    return static_cast<TWin32Toolkit &>(Application->Toolkit());
}

// Handles every message already waiting, as the loop does; the tests drive input through the
// queue. A WM_QUIT stays for the loop that runs the program.
inline void ProcessWaitingMessages() {
    TWin32Toolkit &toolkit = Toolkit();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Not this loop's to take: the loop that runs the program ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        toolkit.ProcessMessage(message);
        toolkit.RethrowKeptError();
    }
}

inline HWND Handle(const TForm &form) {
    return static_cast<HWND>(form.Native().Handle());
}
inline HWND Handle(const TControl &control) {
    return static_cast<HWND>(control.Native().Handle());
}

} // namespace vcl::win32
