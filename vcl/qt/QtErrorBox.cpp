#include "vcl/qt/QtErrorBox.h"

#include "vcl/Native.h"
#include "vcl/qt/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <QWindow>

namespace vcl::qt {

QString FitToWidth(const QString &text, int maxWidth, const QFont &font) {
    const QFontMetrics metrics(font);
    QStringList lines = text.split('\n');
    for (QString &line : lines) {
        QStringList words = line.split(' ');
        for (QString &word : words) {
            if (metrics.horizontalAdvance(word) > maxWidth) {
                word = metrics.elidedText(word, Qt::ElideMiddle, maxWidth);
            }
        }
        line = words.join(' ');
    }
    return lines.join('\n');
}

void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
    std::function<void()> onClosed) {
    QWidget *parent = owner != nullptr ? static_cast<QWidget *>(owner->Handle()) : nullptr;
    // The owner is the transient parent of the box's window, not its parent widget: the owner may
    // be deleted while the box is open, which would take a child along, and the box stays until
    // the user has closed it.
    QMessageBox box(QMessageBox::Critical, ToQt(title), QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (parent != nullptr && parent->windowHandle() != nullptr) {
        box.winId();
        box.windowHandle()->setTransientParent(parent->windowHandle());
    }
    const QScreen *screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 480;
    box.setText(FitToWidth(ToQt(text), maxWidth, box.font()));
    box.exec();
    onClosed();
}

} // namespace vcl::qt
