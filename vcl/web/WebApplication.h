#pragma once

// The toolkit of the web backend, and its loop. The page queues what the user does; the program
// takes one event at a time, sleeping in the browser while there is none, so that Run blocks as
// on the desktop. An error box does not wait for the user: it reports its close from the loop.
// Everything the C++ side keeps between calls (the listeners, the
// timers, the box observer) is the toolkit's, made and dropped with it.

#include "vcl/Native.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vcl::web {

// An error box on screen, inside its modal loop.
struct TShownBox {
    int element = 0;
    int owner = 0; // the owner window's element, or 0
    std::string title;
    std::string text;
};

class TWebToolkit final : public native::TToolkit {
public:
    TWebToolkit();
    ~TWebToolkit() override;

    std::unique_ptr<TNativeWindow> CreateNativeWindow(
        std::function<void()> onGone) override; // WebWindow.cpp
    std::optional<std::string> Resource(const std::string &name) override;
    bool SetApplicationIcon(const std::string &resource) override;
    std::string ExecutablePath() override;
    void SetDesktopFileName(const std::string &name) override;
    TWindowState StartupState() override;
    void Run() override;
    void Quit() override;
    void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
        std::function<void()> onClosed) override; // WebErrorBox.cpp

    // Runs onEvent with the event's kind (WebPage.h) for each event of that element.
    void Listen(int element, std::function<void(int kind)> onEvent);
    void Forget(int element);

    // Runs task once in the loop after ms milliseconds; the number cancels it.
    int After(int ms, std::function<void()> task);
    void Cancel(int timer);

    // Handles the next event, waiting for one with wait; false when there was none.
    bool DispatchNext(bool wait);
    // Lets the browser run its own work, then handles every event that has come meanwhile.
    void Pump();

    // Runs the observer from the loop once each error box is on screen (for the tests); an empty
    // one stops observing.
    void ObserveBoxes(std::function<void(const TShownBox &)> observer) {
        boxObserver_ = std::move(observer);
    }
    // Whether an error box is open, until its OK is pressed.
    bool BoxOpen() const { return openBoxes_ > 0; }

private:
    struct TTimer {
        int handle = 0;
        std::function<void()> task;
    };

    void Dispatch(int event);
    void ReportBox(const TShownBox &box);

    std::map<int, std::function<void(int)>> listeners_;
    std::map<int, TTimer> timers_;
    int nextTimer_ = 1;
    bool quitting_ = false;
    int openBoxes_ = 0;
    std::function<void(const TShownBox &)> boxObserver_;
};

} // namespace vcl::web
