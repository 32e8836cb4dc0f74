#include "vcl/web/WebWindow.h"

#include "vcl/NativeTexts.h"
#include "vcl/web/WebControls.h"
#include "vcl/web/WebObject.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebText.h"
#include "vcl/web/WebToolkit.h"

#include <cstdint>
#include <utility>

namespace vcl::web {

namespace {

// A window of the page: a frame with a caption bar and a close button around the client area,
// the controls' parent.
class TWebWindow final : public TWebObject<TNativeWindow> {
public:
    // Closed by the user or removed from the page under the layer: gone once, either way.
    TWebWindow(TWebToolkit &toolkit, std::function<void()> onGone)
        : TWebObject(web_window_create(texts::kClose.data(), texts::kClose.size()))
        , toolkit_(toolkit) {
        toolkit_.Listen(element_, [this, run = std::move(onGone)](int kind) {
            if (kind == kWebClose || kind == kWebGone) {
                gone_ = kind == kWebGone;
                toolkit_.Forget(element_);
                // Forgetting the listener destroys this closure: the report runs from a copy.
                const std::function<void()> report = run;
                report();
            }
        });
    }

    ~TWebWindow() override {
        // The core destroys the form: that is no news to it.
        toolkit_.Forget(element_);
        web_window_destroy(element_);
    }

    void SetOuterBounds(const TBounds &outer) override {
        web_window_set_bounds(element_, outer.left, outer.top, outer.width, outer.height);
    }
    std::string Caption() const override {
        return TextFrom(
            [this](std::size_t *length) { return web_window_caption(element_, length); });
    }
    void SetCaption(const std::string &caption) override {
        web_window_set_caption(element_, caption.data(), caption.size());
    }
    void SetColor(TSystemColor color) override {
        const std::string css = CssColor(color);
        web_window_set_color(element_, css.data(), css.size());
    }

    std::unique_ptr<TNativeControl> CreateEdit() override { return web::CreateEdit(element_); }
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override {
        return web::CreateButton(toolkit_, element_, std::move(onClick));
    }
    void SetTabOrder(const std::vector<TNativeControl *> &order) override {
        std::vector<std::int32_t> ids;
        for (const TNativeControl *control : order) {
            ids.push_back(
                static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(control->Handle())));
        }
        web_window_set_tab_order(element_, ids.data(), static_cast<int>(ids.size()));
    }

    void Show(TWindowState state) override {
        web_window_show(element_,
            state == TWindowState::Maximized       ? kWebStateMaximized
                : state == TWindowState::Minimized ? kWebStateMinimized
                                                   : kWebStateNormal);
    }

    void *Handle() const override { return gone_ ? nullptr : TWebObject::Handle(); }

private:
    TWebToolkit &toolkit_;
    bool gone_ = false;
};

} // namespace

std::unique_ptr<TNativeWindow> CreateWindow(TWebToolkit &toolkit, std::function<void()> onGone) {
    return std::make_unique<TWebWindow>(toolkit, std::move(onGone));
}

} // namespace vcl::web
