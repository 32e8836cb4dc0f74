#include "WebApplication.h"

#include "WebIcon.h"
#include "WebPage.h"
#include "WebResources.h"
#include "WebText.h"
#include "vcl/Native.h"

#include <cstring>
#include <map>
#include <utility>

namespace vcl::web {

namespace {

struct TTimer {
    int handle = 0;
    std::function<void()> task;
};

std::map<int, std::function<void(int)>> listeners;
std::map<int, TTimer> timers;
int nextTimer = 1;
bool quitting = false;

void Dispatch(int event) {
    const int kind = event & 7;
    const int target = event >> 3;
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
    listeners[element] = std::move(onEvent);
}

void Forget(int element) {
    listeners.erase(element);
}

int After(int ms, std::function<void()> task) {
    const int token = nextTimer++;
    timers[token] = {web_timer(ms, token), std::move(task)};
    return token;
}

void Cancel(int timer) {
    const auto found = timers.find(timer);
    if (found != timers.end()) {
        web_cancel_timer(found->second.handle);
        timers.erase(found);
    }
}

bool DispatchNext(bool wait) {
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

void Start(int & /*argc*/, char ** /*argv*/) {
    web_start();
}

void Stop() {
    web::listeners.clear();
    for (const auto &[token, timer] : web::timers) {
        web_cancel_timer(timer.handle);
    }
    web::timers.clear();
    web_stop();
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

bool SetApplicationIcon(const std::string &resource) {
    const std::optional<std::string> source = Resource(resource);
    if (!source) {
        return false;
    }
    const web::TImage image = web::ImageFromXpm(*source);
    return image.width > 0 && web_set_icon(image.rgba.data(), image.width, image.height) != 0;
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
    web::quitting = false;
    while (!web::quitting) {
        web::DispatchNext(true);
    }
    web::quitting = false;
}

void Quit() {
    web::quitting = true;
}

} // namespace vcl::native
