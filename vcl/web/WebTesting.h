#pragma once

// The page's elements behind the layer's objects, for the tests and benchmarks of the web
// backend.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <cstdint>
#include <functional>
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
// Runs the observer inside each error box's modal loop, once the box is on screen; nothing
// stops observing.
void ObserveBoxes(std::function<void(const TShownBox &)> observer);

} // namespace vcl::web
