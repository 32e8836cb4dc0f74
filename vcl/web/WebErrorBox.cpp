#include "vcl/web/WebApplication.h"
#include "vcl/web/WebObject.h"
#include "vcl/web/WebPage.h"

#include <cstdint>
#include <utility>

namespace vcl::web {

// Modal as on the desktop: the page's dialog makes the rest of the page inert. The program does
// not wait for it here: the box reports itself closed from the loop once its OK is pressed, and
// the core holds the program's end until then.
void TWebToolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    const int ownerElement = owner != nullptr
        ? static_cast<int>(reinterpret_cast<std::uintptr_t>(owner->Handle()))
        : 0;
    const int box
        = web_box_show(ownerElement, title.data(), title.size(), text.data(), text.size());
    ++openBoxes_;
    const int observing = boxObserver_ ? After(0,
                              [this, box, ownerElement, title, text] {
                                  ReportBox({box, ownerElement, title, text});
                              })
                                       : 0;
    Listen(box, [this, box, observing, closed = std::move(onClosed)](int kind) {
        if (kind != kWebOk) {
            return;
        }
        // Forgetting the listener destroys this closure: the report runs from a copy.
        const std::function<void()> report = closed;
        Cancel(observing);
        Forget(box);
        web_box_close(box);
        --openBoxes_;
        report();
    });
}

} // namespace vcl::web
