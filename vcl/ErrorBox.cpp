#include "vcl/ErrorBox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace vcl {

namespace {

// What a box shows at most; past that, the middle of the message is left out.
constexpr qsizetype kMostCharacters = 500;
constexpr qsizetype kMostLines = 12;
const QChar kEllipsis(0x2026);

// A cut must not split a surrogate pair.
qsizetype CharacterBoundary(const QString &text, qsizetype at) {
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

QString WithoutMiddle(const QString &text, qsizetype most) {
    if (text.size() <= most) {
        return text;
    }
    const qsizetype head = CharacterBoundary(text, most / 2);
    const qsizetype tail = CharacterBoundary(text, text.size() - most / 2);
    return text.left(head) + kEllipsis + text.mid(tail);
}

} // namespace

// The box wraps a message at its spaces and line breaks, so only a run of text with neither, such
// as a long item, is cut to the width; and only so many characters and lines are shown at all.
QString FittedMessage(const QString &message, int maxWidth, const QFont &font) {
    QStringList lines = WithoutMiddle(message, kMostCharacters).split('\n');
    if (lines.size() > kMostLines) {
        lines = lines.mid(0, kMostLines / 2) + QStringList{kEllipsis}
            + lines.mid(lines.size() - kMostLines / 2);
    }
    const QFontMetrics metrics(font);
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

void ShowErrorBox(QWidget *parent, const QString &title, const QString &message) {
    QMessageBox box(QMessageBox::Critical, title, QString(), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    const QScreen *screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 480;
    box.setText(FittedMessage(message, maxWidth, box.font()));
    box.exec();
}

} // namespace vcl
