#pragma once

// What the error-box watchers of the toolkits' tests share: each notes the boxes a test opens,
// lets the test look while one is open, and closes it with its OK button, so a test never blocks
// on one. A toolkit's watcher finds its boxes and reads them; this keeps what it saw and who
// waits. One waits at a time; one made meanwhile waits until it goes.

#include <functional>
#include <utility>
#include <vector>

template <class TSeen, class TList = std::vector<TSeen>>
class TBoxWatcherBase {
public:
    TBoxWatcherBase(const TBoxWatcherBase &) = delete;
    TBoxWatcherBase &operator=(const TBoxWatcherBase &) = delete;

    // What each box showed, in the order they opened.
    const TList &Boxes() const { return seen_; }

protected:
    // whileOpen runs while a box is on screen, before OK is pressed.
    explicit TBoxWatcherBase(std::function<void()> whileOpen)
        : whileOpen_(std::move(whileOpen))
        , previous_(std::exchange(current_, this)) { }
    ~TBoxWatcherBase() { current_ = previous_; }

    // The watcher that waits for the next box; nullptr when none does.
    static TBoxWatcherBase *Current() { return current_; }

    // A box is on screen, showing seen: noted, and looked at; the caller closes it then, unless
    // the look answered it.
    void Saw(TSeen seen) {
        seen_.push_back(std::move(seen));
        if (whileOpen_) {
            whileOpen_();
        }
    }

private:
    std::function<void()> whileOpen_;
    TList seen_;
    TBoxWatcherBase *previous_;
    static inline TBoxWatcherBase *current_ = nullptr;
};
