#pragma once

// The toolkit of the web backend, and its loop, which is the page's: Run hands it over and
// returns, and the page hands each event to the program from then on (WebToolkit.js), until a
// handler quits; a handler has returned when the page's call does. An error box does not wait
// for the user: it reports its close from the loop.
// Everything the C++ side keeps between calls (the listeners, the timers) is the toolkit's, made
// and dropped with it.

#include "vcl/Native.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vcl::web {

class TWebToolkit final : public native::TToolkit {
public:
    TWebToolkit();
    ~TWebToolkit() override;

    std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) override;
    std::optional<std::string> Resource(const std::string &name) override;
    bool SetApplicationIcon(const std::string &resource) override;
    std::string ExecutablePath() override;
    // Neither: the page's web app manifest names the application, and a page is not asked to
    // start minimised.
    bool HasCapability(native::TCapability /*capability*/) const override { return false; }
    // Returns at once; ended runs once the loop has ended (web_loop_ended).
    bool Run(std::function<int()> ended) override;
    void Quit() override;
    void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
        std::function<void()> onClosed) override;

    // Runs onEvent with the event's kind (WebNumbers.h) for each event of that element.
    void Listen(int element, std::function<void(int kind)> onEvent);
    void Forget(int element);

    // Runs task once in the loop after ms milliseconds; the number cancels it.
    int After(int ms, std::function<void()> task);
    void Cancel(int timer);

    // Handles an event as WebNumbers.h packs it (the page hands them over).
    void Dispatch(int event);
    // The loop's end that Run was given, taken out to run once.
    std::function<int()> TakeLoopEnded() { return std::exchange(loopEnded_, {}); }

private:
    struct TListener {
        std::function<void(int)> onEvent;
        int running = 0; // how many of its calls have not returned
        bool forgotten = false; // while it runs: it goes when it returns
        bool replaced = false; // while it runs: next takes its place when it returns
        std::function<void(int)> next;
    };
    struct TTimer {
        int handle = 0;
        std::function<void()> task;
    };

    std::map<int, TListener> listeners_;
    std::map<int, TTimer> timers_;
    int nextTimer_ = 1;
    std::function<int()> loopEnded_;
};

} // namespace vcl::web
