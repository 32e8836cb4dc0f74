#pragma once

// The behaviour suite's TBoxWatcher for a driver whose toolkit's own tests have an error-box
// watcher (Qt's and Win32's ErrorBoxWatcher): what that watcher saw, put in the suite's terms by
// the driver's SuiteBox as the suite asks for it. The driver includes this once, after that
// watcher's header.

#include "Driver.h"

#include <functional>
#include <utility>
#include <vector>

namespace driver {

// The driver's: a box as the toolkit's watcher saw it, in the suite's terms.
TBox SuiteBox(const ErrorBoxWatcher::Seen &box);

struct TBoxWatcher::TState {
    explicit TState(std::function<void()> whileOpen)
        : watcher(std::move(whileOpen)) { }

    ErrorBoxWatcher watcher;
    std::vector<TBox> boxes;
};

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen)
    : state_(new TState(std::move(whileOpen))) { }

TBoxWatcher::~TBoxWatcher() {
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    const auto &seen = state_->watcher.Boxes();
    for (auto i = static_cast<decltype(seen.size())>(state_->boxes.size()); i < seen.size(); ++i) {
        state_->boxes.push_back(SuiteBox(seen[i]));
    }
    return state_->boxes;
}

} // namespace driver
