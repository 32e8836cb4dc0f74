#include "vcl/web/WebApplication.h"
#include "vcl/web/WebObject.h"
#include "vcl/web/WebPage.h"

#include <cstdint>

namespace vcl::web {

// Modal as on the desktop: the page's dialog makes the rest of the page inert, and the program
// handles events here until its OK is pressed, which reports the box closed.
void TWebToolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    const int ownerElement = owner != nullptr
        ? static_cast<int>(reinterpret_cast<std::uintptr_t>(owner->Handle()))
        : 0;
    const int box
        = web_box_show(ownerElement, title.data(), title.size(), text.data(), text.size());
    bool answered = false;
    Listen(box, [&answered](int kind) { answered = answered || kind == kWebOk; });
    const int observing = boxObserver_ ? After(0,
                              [this, box, ownerElement, title, text] {
                                  ReportBox({box, ownerElement, title, text});
                              })
                                       : 0;
    while (!answered) {
        DispatchNext(true);
    }
    Cancel(observing);
    Forget(box);
    web_box_close(box);
    onClosed();
}

} // namespace vcl::web
