#pragma once

#include <QString>

class QFont;
class QWidget;

namespace vcl {

// Shows an error in a modal box: the message as plain text, shortened in the middle when it would
// not fit on the screen, a stop icon and one OK button.
void ShowErrorBox(QWidget *parent, const QString &title, const QString &message);

// The message as the box shows it, at most about maxWidth pixels wide in the box's font.
QString FittedMessage(const QString &message, int maxWidth, const QFont &font);

} // namespace vcl
