#pragma once

// The behaviour suite's TBoxWatcher for a driver whose toolkit's own tests have an error-box
// watcher (Qt's and Win32's ErrorBoxWatcher): what that watcher saw, put in the suite's terms by
// the driver's SuiteBox as the suite asks for it. The driver includes this once, after that
// watcher's header.

#include "Driver.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace driver {

// The driver's: a box as the toolkit's watcher saw it, in the suite's terms; and the toolkit's
// watcher, made to answer each box as asked.
TBox SuiteBox(const ErrorBoxWatcher::Seen &box);
std::unique_ptr<ErrorBoxWatcher> Watcher(std::function<void()> whileOpen, TAnswer answer);

struct TBoxWatcher::TState {
    std::unique_ptr<ErrorBoxWatcher> watcher;
    std::vector<TBox> boxes;
};

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen, TAnswer answer)
    : state_(new TState{Watcher(std::move(whileOpen), answer), {}}) { }

TBoxWatcher::~TBoxWatcher() {
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    const auto &seen = state_->watcher->Boxes();
    for (auto i = static_cast<decltype(seen.size())>(state_->boxes.size()); i < seen.size(); ++i) {
        state_->boxes.push_back(SuiteBox(seen[i]));
    }
    return state_->boxes;
}

} // namespace driver
