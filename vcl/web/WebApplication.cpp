#include "vcl/web/WebApplication.h"

#include "vcl/Native.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebResources.h"
#include "vcl/web/WebText.h"

#include <cstring>
#include <map>
#include <utility>

namespace vcl::web {

namespace {

struct TTimer {
    int handle = 0;
    std::function<void()> task;
};

// The toolkit while it runs: the page's windows, and what the loop waits for.
class TWebToolkit final : public native::TToolkit {
public:
    TWebToolkit() {
        web_start();
        current = this;
    }
    ~TWebToolkit() override {
        for (const auto &[token, timer] : timers) {
            web_cancel_timer(timer.handle);
        }
        current = nullptr;
        web_stop();
    }

    static TWebToolkit *current;
    std::map<int, std::function<void(int)>> listeners;
    std::map<int, TTimer> timers;
    int nextTimer = 1;
    bool quitting = false;
};

TWebToolkit *TWebToolkit::current = nullptr;

void Dispatch(int event) {
    TWebToolkit *toolkit = TWebToolkit::current;
    if (toolkit == nullptr) {
        return;
    }
    std::map<int, TTimer> &timers = toolkit->timers;
    std::map<int, std::function<void(int)>> &listeners = toolkit->listeners;
    const int kind = event & ((1 << kWebEventBits) - 1);
    const int target = event >> kWebEventBits;
    if (kind == kWebTimer) {
        const auto found = timers.find(target);
        if (found != timers.end()) {
            // The task may cancel others, or post more: it runs from a copy, once.
            const std::function<void()> task = std::move(found->second.task);
            timers.erase(found);
            task();
        }
        return;
    }
    const auto found = listeners.find(target);
    if (found != listeners.end()) {
        // The listener may forget itself, and its element go.
        const std::function<void(int)> listener = found->second;
        listener(kind);
    }
}

} // namespace

void Listen(int element, std::function<void(int kind)> onEvent) {
    if (TWebToolkit::current != nullptr) {
        TWebToolkit::current->listeners[element] = std::move(onEvent);
    }
}

void Forget(int element) {
    if (TWebToolkit::current != nullptr) {
        TWebToolkit::current->listeners.erase(element);
    }
}

int After(int ms, std::function<void()> task) {
    TWebToolkit *toolkit = TWebToolkit::current;
    if (toolkit == nullptr) {
        return 0;
    }
    const int token = toolkit->nextTimer++;
    toolkit->timers[token] = {web_timer(ms, token), std::move(task)};
    return token;
}

void Cancel(int timer) {
    TWebToolkit *toolkit = TWebToolkit::current;
    if (toolkit == nullptr) {
        return;
    }
    const auto found = toolkit->timers.find(timer);
    if (found != toolkit->timers.end()) {
        web_cancel_timer(found->second.handle);
        toolkit->timers.erase(found);
    }
}

bool DispatchNext(bool wait) {
    if (TWebToolkit::current == nullptr) {
        return false;
    }
    const int event = wait ? web_wait_event() : web_next_event();
    if (event == 0) {
        return false;
    }
    Dispatch(event);
    return true;
}

void Pump() {
    web_yield();
    while (DispatchNext(false)) { }
}

} // namespace vcl::web

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<web::TWebToolkit>();
}

std::optional<std::string> Resource(const std::string &name) {
    for (const web::TWebResource *resource = kWebResources;
         resource != nullptr && resource->name != nullptr; ++resource) {
        if (name == resource->name) {
            return std::string(reinterpret_cast<const char *>(resource->data), resource->size);
        }
    }
    return std::nullopt;
}

// The page's own icon link and its manifest's icons, made from the same drawing when the page is
// built, are the program's icon already.
bool SetApplicationIcon(const std::string &resource) {
    return Resource(resource).has_value();
}

// The script the program was loaded from, which names it as an executable's file does.
std::string ExecutablePath() {
    return web::TextFrom([](std::size_t *length) { return web_executable_path(length); });
}

void SetDesktopFileName(const std::string & /*name*/) {
    // The page's web app manifest names the application.
}

TWindowState StartupState() {
    return TWindowState::Normal; // a page is not asked to start minimised
}

void Run() {
    web::TWebToolkit *toolkit = web::TWebToolkit::current;
    if (toolkit == nullptr) {
        return;
    }
    toolkit->quitting = false;
    while (web::TWebToolkit::current == toolkit && !toolkit->quitting) {
        web::DispatchNext(true);
    }
    if (web::TWebToolkit::current == toolkit) {
        toolkit->quitting = false;
    }
}

void Quit() {
    if (web::TWebToolkit::current != nullptr) {
        web::TWebToolkit::current->quitting = true;
    }
}

} // namespace vcl::native
