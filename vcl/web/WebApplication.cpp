#include "vcl/web/WebApplication.h"

#include "vcl/Native.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebResources.h"
#include "vcl/web/WebText.h"

#include <utility>

namespace vcl::web {

TWebToolkit::TWebToolkit() {
    web_start();
}

TWebToolkit::~TWebToolkit() {
    for (const auto &[token, timer] : timers_) {
        web_cancel_timer(timer.handle);
    }
    web_stop();
}

void TWebToolkit::Dispatch(int event) {
    const int kind = event & ((1 << kWebEventBits) - 1);
    const int target = event >> kWebEventBits;
    if (kind == kWebTimer) {
        const auto found = timers_.find(target);
        if (found != timers_.end()) {
            // The task may cancel others, or post more: it runs from a copy, once.
            const std::function<void()> task = std::move(found->second.task);
            timers_.erase(found);
            task();
        }
        return;
    }
    const auto found = listeners_.find(target);
    if (found != listeners_.end()) {
        // The listener may forget itself, and its element go.
        const std::function<void(int)> listener = found->second;
        listener(kind);
    }
}

void TWebToolkit::Listen(int element, std::function<void(int kind)> onEvent) {
    listeners_[element] = std::move(onEvent);
}

void TWebToolkit::Forget(int element) {
    listeners_.erase(element);
}

int TWebToolkit::After(int ms, std::function<void()> task) {
    const int token = nextTimer_++;
    timers_[token] = {web_timer(ms, token), std::move(task)};
    return token;
}

void TWebToolkit::Cancel(int timer) {
    const auto found = timers_.find(timer);
    if (found != timers_.end()) {
        web_cancel_timer(found->second.handle);
        timers_.erase(found);
    }
}

bool TWebToolkit::DispatchNext(bool wait) {
    const int event = wait ? web_wait_event() : web_next_event();
    if (event == 0) {
        return false;
    }
    Dispatch(event);
    return true;
}

void TWebToolkit::Pump() {
    web_yield();
    while (DispatchNext(false)) { }
}

std::optional<std::string> TWebToolkit::Resource(const std::string &name) {
    for (const TWebResource *resource = kWebResources;
         resource != nullptr && resource->name != nullptr; ++resource) {
        if (name == resource->name) {
            return std::string(reinterpret_cast<const char *>(resource->data), resource->size);
        }
    }
    return std::nullopt;
}

// The page's own icon link and its manifest's icons, made from the same drawing when the page is
// built, are the program's icon already.
bool TWebToolkit::SetApplicationIcon(const std::string &resource) {
    return Resource(resource).has_value();
}

// The script the program was loaded from, which names it as an executable's file does.
std::string TWebToolkit::ExecutablePath() {
    return TextFrom([](std::size_t *length) { return web_executable_path(length); });
}

void TWebToolkit::SetDesktopFileName(const std::string & /*name*/) {
    // The page's web app manifest names the application.
}

TWindowState TWebToolkit::StartupState() {
    return TWindowState::Normal; // a page is not asked to start minimised
}

void TWebToolkit::Run() {
    quitting_ = false;
    while (!quitting_) {
        DispatchNext(true);
    }
    quitting_ = false;
}

void TWebToolkit::Quit() {
    quitting_ = true;
}

} // namespace vcl::web

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<web::TWebToolkit>();
}

} // namespace vcl::native
