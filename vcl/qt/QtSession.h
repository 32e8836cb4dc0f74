#pragma once

#include <QObject>

class QSocketNotifier;

namespace vcl::qt {

// The session's end as a signal announces it (SIGTERM, SIGHUP: what a session sends the processes
// it leaves behind) taken as the session manager's end is: Qt's quit, which closes every window,
// boxes included, so the main window reports itself gone and the program ends the way it always
// does: the loop ends, destructors run, status 0.
class TSessionEnd final : public QObject {
public:
    TSessionEnd();
    ~TSessionEnd() override;
    TSessionEnd(const TSessionEnd &) = delete;
    TSessionEnd &operator=(const TSessionEnd &) = delete;

private:
    int signals_[2] = {-1, -1}; // the handler writes into the first, the loop reads the second
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace vcl::qt
