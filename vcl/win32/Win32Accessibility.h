#pragma once

// What a screen reader learns of a form or control: the system's own accessible object, with the
// names the description gives and what the system's object leaves out.

#include "vcl/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <string>

namespace vcl::win32 {

// Shared with the accessible objects handed out, which a screen reader may keep after the
// window is gone.
struct TAccessibleNames {
    std::wstring name; // none: the system's name (a caption, a button's text)
    std::wstring description;
};

enum class TAccessibleKind { Form, Field, Button };

// The answer to WM_GETOBJECT for the client area of a window of that kind, or nothing for what
// the system answers itself (the window's frame, the caret, ...).
std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId,
    TAccessibleKind kind, const std::shared_ptr<const TAccessibleNames> &names);

} // namespace vcl::win32
