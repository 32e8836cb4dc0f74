#pragma once

// What the tests and benchmarks of the web backend reach of it: the page's elements behind the
// layer's objects, and a hook inside the error box's modal loop.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <cstdint>
#include <string>

namespace vcl::web {

inline int Element(const TNativeObject &native) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(native.Handle()));
}
inline int Element(const TForm &form) {
    return Element(form.Native());
}
inline int Element(const TControl &control) {
    return Element(control.Native());
}

// An error box on screen, inside its modal loop.
struct TShownBox {
    int element = 0;
    int owner = 0; // the owner window's element, or 0
    std::string title;
    std::string text;
};
// Called inside each error box's modal loop once the box is on screen, where a test's driver
// defines it; a program defines none, and the box then reports nothing.
void BoxShown(const TShownBox &box) __attribute__((weak));

} // namespace vcl::web
