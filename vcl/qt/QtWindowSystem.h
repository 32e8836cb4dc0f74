#pragma once

// What the X server tells that Qt does not pass on to its widgets.

#include <QAbstractNativeEventFilter>

namespace vcl::qt {

// Tells a form's window that the X server destroyed its native window, which Qt itself does not
// notice: it would go on with a window that is no longer there.
class TDestroyedWindowWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};

} // namespace vcl::qt
