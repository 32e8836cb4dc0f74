#include "vcl/qt/QtWindowSystem.h"

#include "vcl/qt/QtWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <xcb/xcb.h>

namespace vcl::qt {

bool TDestroyedWindowWatch::nativeEventFilter(
    const QByteArray &eventType, void *message, qintptr * /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) {
        return false;
    }
    const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = dynamic_cast<TFormWindow *>(widget);
        // A native window Qt destroys itself belongs to no widget by the time the news comes.
        if (window != nullptr && window->internalWinId() == gone) {
            window->NativeWindowDestroyed();
            break;
        }
    }
    return false;
}

} // namespace vcl::qt
