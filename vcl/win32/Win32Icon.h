#pragma once

// The application's icon: the program's own icon resource, at the system's two sizes.

#include "vcl/win32/Win32WindowClass.h"

#include <string>

namespace vcl::win32 {

// Makes the icon resource of that name the forms' window class's (TToolkit::SetApplicationIcon);
// false when there is none.
bool SetApplicationIcon(TFormClass &forms, const std::string &resource);

} // namespace vcl::win32
