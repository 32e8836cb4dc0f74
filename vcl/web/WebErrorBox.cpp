#include "vcl/web/WebErrorBox.h"

#include "vcl/Native.h"
#include "vcl/NativeTexts.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebToolkit.h"

#include <cstdint>
#include <utility>

namespace vcl::web {

void ShowErrorBox(TWebToolkit &toolkit, TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    const int ownerElement = owner != nullptr
        ? static_cast<int>(reinterpret_cast<std::uintptr_t>(owner->Handle()))
        : 0;
    const int box = web_box_show(ownerElement, title.data(), title.size(), text.data(), text.size(),
        texts::kStopSign.data(), texts::kStopSign.size(), texts::kOk.data(), texts::kOk.size());
    toolkit.Listen(box, [&toolkit, box, closed = std::move(onClosed)](int kind) {
        if (kind != kWebOk) {
            return;
        }
        // Forgetting the listener destroys this closure: the report runs from a copy.
        const std::function<void()> report = closed;
        toolkit.Forget(box);
        web_box_close(box);
        report();
    });
}

} // namespace vcl::web
