#pragma once

// The error box: the system's message box with a stop icon and one OK.

#include <functional>
#include <string>

namespace vcl {
class TNativeWindow;
}

namespace vcl::win32 {

class TWin32Toolkit;

// The toolkit's error box (TToolkit::ShowErrorBox), owned by the owner's window and modal to it,
// or to the whole program when there is none. Its own loop runs until the user has closed it, and
// the close is reported before it returns.
void ShowErrorBox(const TWin32Toolkit &toolkit, TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed);

} // namespace vcl::win32
