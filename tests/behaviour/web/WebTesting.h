#pragma once

// What the behaviour suite's web driver reaches of the backend: the toolkit the application
// object started, and the page's elements behind the layer's objects. The backend's own headers
// come through vcl_web_testing.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/web/WebToolkit.h"

#include <cstdint>

namespace vcl::web {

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
