#include "vcl/web/WebToolkit.h"

#include "vcl/Native.h"
#include "vcl/web/WebErrorBox.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebResources.h"
#include "vcl/web/WebText.h"
#include "vcl/web/WebWindow.h"

#include <emscripten/em_macros.h>
#include <utility>

namespace vcl::web {

// The page keeps the toolkit while it runs, and hands it back with each event (web_dispatch).
TWebToolkit::TWebToolkit() {
    web_start(this);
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
            // The task may cancel others, or post more: it runs once, taken out first.
            const std::function<void()> task = std::move(found->second.task);
            timers_.erase(found);
            task();
        }
        return;
    }
    const auto found = listeners_.find(target);
    if (found == listeners_.end()) {
        return;
    }
    // The listener runs where it is kept: it may forget itself, and its element go, and then it
    // goes once it has returned (a map's entries stay where they are while others come and go).
    TListener &listener = found->second;
    ++listener.running;
    struct TDone {
        std::map<int, TListener> &listeners;
        std::map<int, TListener>::iterator entry;
        ~TDone() {
            TListener &done = entry->second;
            if (--done.running > 0) {
                return;
            }
            if (done.forgotten) {
                listeners.erase(entry);
            } else if (done.replaced) {
                done.replaced = false;
                done.onEvent = std::move(done.next);
            }
        }
    } done{listeners_, found};
    listener.onEvent(kind);
}

void TWebToolkit::Listen(int element, std::function<void(int kind)> onEvent) {
    TListener &listener = listeners_[element];
    listener.forgotten = false;
    if (listener.running > 0) {
        listener.next = std::move(onEvent);
        listener.replaced = true;
    } else {
        listener.onEvent = std::move(onEvent);
    }
}

void TWebToolkit::Forget(int element) {
    const auto found = listeners_.find(element);
    if (found == listeners_.end()) {
        return;
    }
    if (found->second.running > 0) {
        found->second.forgotten = true;
        found->second.replaced = false;
    } else {
        listeners_.erase(found);
    }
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

std::unique_ptr<TNativeWindow> TWebToolkit::CreateNativeWindow(std::function<void()> onGone) {
    return CreateWindow(*this, std::move(onGone));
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

// The page runs the loop: the program returns to it, and handles each event it is handed.
bool TWebToolkit::Run(std::function<int()> ended) {
    loopEnded_ = std::move(ended);
    web_run();
    return false;
}

void TWebToolkit::Quit() {
    web_quit();
}

void TWebToolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    web::ShowErrorBox(*this, owner, title, text, std::move(onClosed));
}

} // namespace vcl::web

// Kept in the program, and exported, for the page: it hands over the toolkit web_start gave it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_dispatch(vcl::web::TWebToolkit *toolkit, int event) {
    toolkit->Dispatch(event);
}

// The end may stop the toolkit, and the program with it: it runs from here, taken out of the
// toolkit first.
extern "C" EMSCRIPTEN_KEEPALIVE int web_loop_ended(vcl::web::TWebToolkit *toolkit) {
    const std::function<int()> ended = toolkit->TakeLoopEnded();
    return ended ? ended() : 0;
}

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<web::TWebToolkit>();
}

} // namespace vcl::native
