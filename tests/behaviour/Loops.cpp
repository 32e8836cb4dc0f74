// The loops of the drivers whose toolkit keeps time (Qt, Win32, the web): a loop that has not
// ended when its time is up is ended by the toolkit's Quit. The in-memory driver, whose loop
// ends when nothing is left to run, has its own.

#include "Driver.h"

namespace driver {

namespace {

// Runs a loop with whileRunning queued in it, ending it after timeoutMs if nothing else did.
bool RunWithDeadline(
    const std::function<void()> &run, const std::function<void()> &whileRunning, int timeoutMs) {
    bool timedOut = false;
    Post(whileRunning);
    const int deadline = After(timeoutMs, [&timedOut] {
        timedOut = true;
        Toolkit().Quit();
    });
    run();
    Cancel(deadline);
    return !timedOut;
}

} // namespace

bool RunLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunWithDeadline([] { vcl::Application->Run(); }, whileRunning, timeoutMs);
}

bool RunToolkitLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunWithDeadline([] { Toolkit().Run({}); }, whileRunning, timeoutMs);
}

} // namespace driver
