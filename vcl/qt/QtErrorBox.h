#pragma once

#include <QString>

class QFont;

namespace vcl::qt {

// The box's text as wide as maxWidth pixels at most in the box's font: the box wraps at spaces
// and line breaks, so only a run with neither, such as a long item, is cut in the middle.
QString FitToWidth(const QString &text, int maxWidth, const QFont &font);

} // namespace vcl::qt
