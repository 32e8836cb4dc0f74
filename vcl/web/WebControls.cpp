#include "vcl/web/WebControls.h"

#include "vcl/web/WebObject.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebText.h"
#include "vcl/web/WebToolkit.h"

#include <utility>

namespace vcl::web {

namespace {

class TWebControl : public TWebObject<TNativeControl> {
public:
    explicit TWebControl(int element)
        : TWebObject(element) { }
    ~TWebControl() override { web_control_destroy(element_); }

    void SetBounds(const TBounds &bounds) override {
        web_control_set_bounds(element_, bounds.left, bounds.top, bounds.width, bounds.height);
    }
    std::string Text() const override {
        return TextFrom([this](std::size_t *length) { return web_control_text(element_, length); });
    }
    void SetText(const std::string &text) override {
        web_control_set_text(element_, text.data(), text.size());
    }
};

// The click reaches the layer only while the object lives: the listener goes with it.
class TWebButton final : public TWebControl {
public:
    TWebButton(TWebToolkit &toolkit, int window, std::function<void()> onClick)
        : TWebControl(web_button_create(window))
        , toolkit_(toolkit) {
        toolkit_.Listen(element_, [run = std::move(onClick)](int kind) {
            if (kind == kWebClick) {
                run();
            }
        });
    }
    ~TWebButton() override { toolkit_.Forget(element_); }

    // A native button draws its text in the button text unless described otherwise: a scheme may
    // give it another colour than the fields' text, as it does the face.
    void SetFont(const TFont &font) override {
        TFont own = font;
        if (own.color == TSystemColor::WindowText) {
            own.color = TSystemColor::BtnText;
        }
        ApplyFont(element_, own);
    }

private:
    TWebToolkit &toolkit_;
};

} // namespace

std::unique_ptr<TNativeControl> CreateEdit(int window) {
    return std::make_unique<TWebControl>(web_edit_create(window));
}

std::unique_ptr<TNativeControl> CreateButton(
    TWebToolkit &toolkit, int window, std::function<void()> onClick) {
    return std::make_unique<TWebButton>(toolkit, window, std::move(onClick));
}

} // namespace vcl::web
