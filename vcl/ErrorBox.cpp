#include "vcl/ErrorBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vcl {

namespace {

// Measuring a megabyte of text takes long; a box never shows more than this many characters.
constexpr qsizetype kMostCharacters = 2000;

// A cut must not split a surrogate pair.
qsizetype CharacterBoundary(const QString &text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

} // namespace

QString FittedMessage(const QString &message, int maxWidth, const QFont &font) {
    QString text = message;
    if (text.size() > kMostCharacters) {
        const qsizetype head = CharacterBoundary(text, kMostCharacters / 2);
        const qsizetype tail = CharacterBoundary(text, text.size() - kMostCharacters / 2);
        text = text.left(head) + QChar(0x2026) + text.mid(tail);
    }
    return QFontMetrics(font).elidedText(text, Qt::ElideMiddle, maxWidth);
}

void ShowErrorBox(QWidget *parent, const QString &title, const QString &message) {
    QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    const QScreen *screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 480;
    box.setText(FittedMessage(message, maxWidth, box.font()));
    box.exec();
}

} // namespace vcl
