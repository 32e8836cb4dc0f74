#include "QtErrorBox.h"

#include "QtText.h"
#include "vcl/Native.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>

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

} // namespace vcl::qt

namespace vcl::native {

void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text) {
    QWidget *parent = owner != nullptr ? static_cast<QWidget *>(owner->Handle()) : nullptr;
    // The owner's widget may be deleted while the box is open, and the box with it.
    const QPointer<QMessageBox> box = new QMessageBox(
        QMessageBox::Critical, qt::ToQt(title), QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    const QScreen *screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 480;
    box->setText(qt::FitToWidth(qt::ToQt(text), maxWidth, box->font()));
    box->exec();
    delete box;
}

} // namespace vcl::native
