#include "vcl/web/WebErrorBox.h"

#include "vcl/Native.h"
#include "vcl/NativeTexts.h"
#include "vcl/web/WebApplication.h"
#include "vcl/web/WebObject.h"
#include "vcl/web/WebPage.h"

#include <cstdint>

namespace vcl::native {

// Modal as on the desktop: the page's dialog makes the rest of the page inert, and the program
// handles events here until its OK is pressed.
void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text) {
    const int ownerElement = owner != nullptr
        ? static_cast<int>(reinterpret_cast<std::uintptr_t>(owner->Handle()))
        : 0;
    const int box = web_box_show(ownerElement, title.data(), title.size(), text.data(), text.size(),
        texts::kStopSign.data(), texts::kStopSign.size(), texts::kOk.data(), texts::kOk.size());
    bool answered = false;
    web::Listen(box, [&answered](int kind) { answered = answered || kind == kWebOk; });
    // A program has no BoxShown: only the tests' driver defines one.
    int observing = 0;
    if (web::BoxShown != nullptr) {
        observing = web::After(0, [box, ownerElement, title, text] {
            web::BoxShown({box, ownerElement, title, text});
        });
    }
    while (!answered) {
        web::DispatchNext(true);
    }
    web::Cancel(observing);
    web::Forget(box);
    web_box_close(box);
}

} // namespace vcl::native
