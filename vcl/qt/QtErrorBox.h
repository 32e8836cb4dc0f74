#pragma once

#include <QString>
#include <functional>
#include <string>

class QFont;

namespace vcl {
class TNativeWindow;
}

namespace vcl::qt {

// The toolkit's error box (TToolkit::ShowErrorBox): a message box of the owner's window, its text
// fitted to half the owner's screen. Its own loop runs until the user has closed it, and the
// close is reported before it returns.
void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
    std::function<void()> onClosed);

// The box's text as wide as maxWidth pixels at most in the box's font: the box wraps at spaces
// and line breaks, so only a run with neither, such as a long item, is cut in the middle.
QString FitToWidth(const QString &text, int maxWidth, const QFont &font);

} // namespace vcl::qt
