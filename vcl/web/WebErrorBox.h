#pragma once

// The error box: the page's modal dialog with a stop sign and one OK (WebErrorBox.js).

#include <functional>
#include <string>

namespace vcl {
class TNativeWindow;
}

namespace vcl::web {

class TWebToolkit;

// The toolkit's error box (TToolkit::ShowErrorBox), modal as on the desktop: the page's dialog
// makes the rest of the page inert. The program does not wait for it here: the box reports itself
// closed from the toolkit's loop once its OK is pressed, and the core holds the program's end
// until then.
void ShowErrorBox(TWebToolkit &toolkit, TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed);

} // namespace vcl::web
