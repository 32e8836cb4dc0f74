#pragma once

// The page's elements behind the layer's objects, for the tests and benchmarks of the web
// backend.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/web/WebApplication.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vcl::web {

// The toolkit the application object started.
inline TWebToolkit &Toolkit() {
    return static_cast<TWebToolkit &>(Application->Toolkit());
}

inline int Element(const TNativeObject &native) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(native.Handle()));
}
inline int Element(const TForm &form) {
    return Element(form.Native());
}
inline int Element(const TControl &control) {
    return Element(control.Native());
}

} // namespace vcl::web
