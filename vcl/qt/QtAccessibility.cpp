#include "vcl/qt/QtAccessibility.h"

#include "vcl/qt/QtWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vcl::qt {

namespace {

QAccessibleInterface *FormWindowAccessible(const QString & /*className*/, QObject *object) {
    if (auto *window = dynamic_cast<TFormWindow *>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(FormWindowAccessible);
}

void RemoveAccessibility() {
    QAccessible::removeFactory(FormWindowAccessible);
}

} // namespace vcl::qt
