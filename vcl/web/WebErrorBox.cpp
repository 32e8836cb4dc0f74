#include "vcl/web/WebErrorBox.h"

#include "vcl/Native.h"
#include "vcl/NativeTexts.h"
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
    const int box = web_box_show(ownerElement, title.data(), title.size(), text.data(), text.size(),
        texts::kStopSign.data(), texts::kStopSign.size(), texts::kOk.data(), texts::kOk.size());
    ++openBoxes_;
    // A program has no BoxShown: only the tests' driver defines one.
    int observing = 0;
    if (BoxShown != nullptr) {
        observing = After(0, [box, ownerElement, title, text] {
            BoxShown({box, ownerElement, title, text});
        });
    }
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
