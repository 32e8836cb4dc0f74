#pragma once

#include "vcl/Native.h"
#include "vcl/qt/QtGraphics.h"

#include <functional>
#include <memory>

class QWidget;

namespace vcl::qt {

// A single-line edit with no length limit of its own, and a push button, on a form's window, their
// fonts drawn with the toolkit's families.
std::unique_ptr<TNativeControl> CreateEdit(QWidget &parent, TFontFamilies &families);
std::unique_ptr<TNativeControl> CreateButton(
    QWidget &parent, TFontFamilies &families, std::function<void()> onClick);

} // namespace vcl::qt
