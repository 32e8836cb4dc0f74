#pragma once

#include <QObject>

class QSocketNotifier;

namespace vcl::qt {

// The session's end, as the session manager announces it (Qt sends the application a quit event)
// or as a signal does (SIGTERM, SIGHUP: what a session sends the processes it leaves behind).
// Every box and form window is closed as a user closes them, so the main window reports itself
// gone and the program ends the way it always does: the loop ends, destructors run, status 0.
// A box is not left open, since nobody is there any more to close it.
class TSessionEnd final : public QObject {
public:
    TSessionEnd();
    ~TSessionEnd() override;
    TSessionEnd(const TSessionEnd &) = delete;
    TSessionEnd &operator=(const TSessionEnd &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False when there was nothing to close.
    bool CloseEverything();

    int signals_[2] = {-1, -1}; // the handler writes into the first, the loop reads the second
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace vcl::qt
