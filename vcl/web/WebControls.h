#pragma once

#include "vcl/Native.h"

#include <functional>
#include <memory>

namespace vcl::web {

class TWebToolkit;

// A single-line edit that keeps any text whole, line breaks included, and a push button, in a
// window's client area; the button's clicks come through the toolkit's loop.
std::unique_ptr<TNativeControl> CreateEdit(int window);
std::unique_ptr<TNativeControl> CreateButton(
    TWebToolkit &toolkit, int window, std::function<void()> onClick);

} // namespace vcl::web
