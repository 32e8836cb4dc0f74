#include "MemoryBackend.h"

#include <algorithm>
#include <stdexcept>

namespace vcl::memory {

namespace {

class TMemoryToolkit final : public native::TToolkit {
public:
    TMemoryToolkit() { running = this; }
    ~TMemoryToolkit() override { running = nullptr; }

    static TMemoryToolkit *running;
    TBackend backend;
};

TMemoryToolkit *TMemoryToolkit::running = nullptr;

} // namespace

TBackend &Backend() {
    if (TMemoryToolkit::running == nullptr) {
        throw std::logic_error("the in-memory toolkit is not running");
    }
    return TMemoryToolkit::running->backend;
}

void Post(std::function<void()> event) {
    Backend().queue.push_back(std::move(event));
}

TMemoryControl::TMemoryControl(TMemoryWindow &window, bool button, std::function<void()> onClick)
    : window_(window)
    , button_(button)
    , onClick_(std::move(onClick)) {
    window_.controls_.push_back(this);
}

TMemoryControl::~TMemoryControl() {
    auto &controls = window_.controls_;
    controls.erase(std::remove(controls.begin(), controls.end(), this), controls.end());
}

void TMemoryControl::SetText(const std::string &text) {
    text_ = text;
    ++textsSet_;
}

void TMemoryControl::Click() {
    if (button_ && onClick_) {
        // The handler may destroy this control.
        const std::function<void()> run = onClick_;
        run();
    }
}

TMemoryWindow::TMemoryWindow(std::function<void()> onGone)
    : onGone_(std::move(onGone)) {
    Backend().windows.push_back(this);
}

TMemoryWindow::~TMemoryWindow() {
    auto &windows = Backend().windows;
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

std::unique_ptr<TNativeControl> TMemoryWindow::CreateEdit() {
    return std::make_unique<TMemoryControl>(*this, false, nullptr);
}

std::unique_ptr<TNativeControl> TMemoryWindow::CreateButton(std::function<void()> onClick) {
    return std::make_unique<TMemoryControl>(*this, true, std::move(onClick));
}

void TMemoryWindow::Destroy() {
    destroyed_ = true;
    Close();
}

void TMemoryWindow::Close() {
    if (gone_) {
        return;
    }
    gone_ = true;
    if (onGone_) {
        const std::function<void()> report = onGone_;
        report();
    }
}

} // namespace vcl::memory

namespace vcl::native {

using memory::Backend;
using memory::TBackend;

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<memory::TMemoryToolkit>();
}

std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) {
    return std::make_unique<memory::TMemoryWindow>(std::move(onGone));
}

std::optional<std::string> Resource(const std::string &name) {
    const auto found = Backend().resources.find(name);
    if (found == Backend().resources.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool SetApplicationIcon(const std::string &resource) {
    return Resource(resource).has_value();
}

std::string ExecutablePath() {
    return Backend().executablePath;
}

void SetDesktopFileName(const std::string & /*name*/) { }

TWindowState StartupState() {
    return Backend().startupState;
}

void Run() {
    TBackend &backend = Backend();
    backend.running = true;
    backend.quitEnded = false;
    while (backend.running && !backend.queue.empty()) {
        const std::function<void()> event = std::move(backend.queue.front());
        backend.queue.pop_front();
        event();
    }
    backend.running = false;
}

void Quit() {
    TBackend &backend = Backend();
    ++backend.quits;
    backend.quitWhileBoxOpen = backend.quitWhileBoxOpen || backend.boxOpen;
    if (backend.running) {
        backend.running = false;
        backend.quitEnded = true;
    }
}

void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text) {
    TBackend &backend = Backend();
    backend.boxes.push_back({owner, title, text});
    backend.boxOpen = true;
    if (backend.whileBoxOpen) {
        backend.whileBoxOpen(backend.boxes.back());
    }
    backend.boxOpen = false;
}

} // namespace vcl::native
