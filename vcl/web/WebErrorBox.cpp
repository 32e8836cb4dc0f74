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
    Listen(box, [this, box, closed = std::move(onClosed)](int kind) {
        if (kind != kWebOk) {
            return;
        }
        // Forgetting the listener destroys this closure: the report runs from a copy.
        const std::function<void()> report = closed;
        Forget(box);
        web_box_close(box);
        report();
    });
}

} // namespace vcl::web
