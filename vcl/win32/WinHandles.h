#pragma once

// Owners of the system's fonts and icons: each goes when its owner does.

#include "WinApi.h"

#include <memory>
#include <type_traits>

namespace vcl::win32 {

struct TGdiObjectDeleter {
    void operator()(void *object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};

struct TIconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TGdiObjectDeleter>;
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;

} // namespace vcl::win32
