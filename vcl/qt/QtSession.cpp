#include "vcl/qt/QtSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vcl::qt {

namespace {

constexpr std::array kSessionSignals{SIGTERM, SIGHUP};

// Where the signal handler writes; a handler may do no more than that.
int signalWriter = -1;
std::array<struct sigaction, kSessionSignals.size()> before{};

void OnSessionSignal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalWriter, &byte, 1);
    errno = saved;
}

} // namespace

TSessionEnd::TSessionEnd() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signals_) != 0) {
        signals_[0] = signals_[1] = -1;
        return;
    }
    // A burst of signals blocks neither the handler nor the loop.
    for (const int end : signals_) {
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    signalWriter = signals_[0];
    notifier_ = new QSocketNotifier(signals_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(signals_[1], bytes, sizeof bytes) > 0) { }
        // What Qt does at its session manager's end; quit() would do nothing inside a box
        // opened before the loop ran.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    struct sigaction action { };
    action.sa_handler = OnSessionSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSessionSignals.size(); ++i) {
        ::sigaction(kSessionSignals[i], &action, &before[i]);
    }
}

TSessionEnd::~TSessionEnd() {
    if (notifier_ != nullptr) {
        for (std::size_t i = 0; i < kSessionSignals.size(); ++i) {
            ::sigaction(kSessionSignals[i], &before[i], nullptr);
        }
        signalWriter = -1;
        ::close(signals_[0]);
        ::close(signals_[1]);
    }
}

} // namespace vcl::qt
