#pragma once

// What the tests and benchmarks of the web backend reach of it: the page's elements behind the
// layer's objects, and the hook inside the error box's modal loop (WebErrorBox.h).

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/web/WebErrorBox.h"

#include <cstdint>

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
