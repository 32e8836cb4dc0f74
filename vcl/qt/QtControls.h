#pragma once

#include "vcl/Native.h"

#include <functional>
#include <memory>

class QWidget;

namespace vcl::qt {

// A single-line edit with no length limit of its own, and a push button, on a form's window.
std::unique_ptr<TNativeControl> CreateEdit(QWidget &parent);
std::unique_ptr<TNativeControl> CreateButton(QWidget &parent, std::function<void()> onClick);

} // namespace vcl::qt
