// Loaded into a program with LD_PRELOAD: the first time the event loop is about to wait while a
// window is on screen, it prints the monotonic clock and ends the process. So a program's start-up
// is measured the same way whatever the program is.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

bool AWindowIsShown() {
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
        [](QWindow *w) { return w->isVisible() && w->isExposed(); });
}

void WatchTheLoop() {
    // The first zero timer fires once the loop runs, after the program has shown its window.
    QTimer::singleShot(0, [] {
        QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
                if (!AWindowIsShown()) {
                    return;
                }
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf(
                    "idle %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
    });
}

const bool registered = [] {
    qAddPreRoutine(WatchTheLoop);
    return true;
}();

} // namespace
