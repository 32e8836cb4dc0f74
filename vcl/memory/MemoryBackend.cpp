#include "vcl/memory/MemoryBackend.h"

#include <algorithm>
#include <utility>

namespace vcl::memory {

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

TMemoryWindow::TMemoryWindow(TMemoryToolkit &toolkit, std::function<void()> onGone)
    : toolkit_(toolkit)
    , onGone_(std::move(onGone)) {
    toolkit_.windows.push_back(this);
}

TMemoryWindow::~TMemoryWindow() {
    auto &windows = toolkit_.windows;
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

std::unique_ptr<TNativeWindow> TMemoryToolkit::CreateNativeWindow(std::function<void()> onGone) {
    return std::make_unique<TMemoryWindow>(*this, std::move(onGone));
}

std::optional<std::string> TMemoryToolkit::Resource(const std::string &name) {
    const auto found = resources.find(name);
    if (found == resources.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool TMemoryToolkit::SetApplicationIcon(const std::string &resource) {
    return Resource(resource).has_value();
}

bool TMemoryToolkit::Run(std::function<int()> ended) {
    running = true;
    quitEnded = false;
    if (handsLoopOver) {
        loopEnded = std::move(ended);
        return false;
    }
    RunQueued();
    running = false;
    return true;
}

std::optional<int> TMemoryToolkit::RunHandedOver() {
    RunQueued();
    if (!quitEnded || !loopEnded) {
        return std::nullopt;
    }
    // Taken out first: the end may destroy the toolkit.
    const std::function<int()> ended = std::exchange(loopEnded, {});
    return ended();
}

void TMemoryToolkit::RunQueued() {
    while (running && !queue.empty()) {
        const std::function<void()> event = std::move(queue.front());
        queue.pop_front();
        event();
    }
}

void TMemoryToolkit::Quit() {
    ++quits;
    quitWhileBoxOpen = quitWhileBoxOpen || boxOpen;
    if (running) {
        running = false;
        quitEnded = true;
    }
}

void TMemoryToolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    boxes.push_back({owner, title, text});
    boxOpen = true;
    closeBox = std::move(onClosed);
    if (whileBoxOpen) {
        whileBoxOpen(boxes.back());
    }
    if (!boxesStayOpen) {
        CloseBox();
    }
}

void TMemoryToolkit::CloseBox() {
    boxOpen = false;
    if (const std::function<void()> closed = std::exchange(closeBox, nullptr)) {
        closed();
    }
}

} // namespace vcl::memory

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<memory::TMemoryToolkit>();
}

} // namespace vcl::native
