#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Watches for the modal error boxes that a click opens: once a box is on screen it notes what the
// box shows and closes it with a click on its OK button, so a test never blocks on it.
// Make it before the click.
class ErrorBoxWatcher : public QObject {
public:
    struct Seen {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        Qt::TextFormat format = Qt::AutoText;
        QRect geometry; // the box, on its screen
        QRect okGeometry;
        QRect screen; // the screen's available area
    };

    ErrorBoxWatcher() { qApp->installEventFilter(this); }
    ~ErrorBoxWatcher() override { qApp->removeEventFilter(this); }

    const QList<Seen> &Boxes() const { return seen_; }

    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                // Once the box has laid itself out and the loop runs inside it.
                QTimer::singleShot(0, this, [this, guard = QPointer<QMessageBox>(box)] {
                    if (guard) {
                        NoteAndClose(*guard);
                    }
                });
            }
        }
        return false;
    }

private:
    void NoteAndClose(QMessageBox &box) {
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        seen_.append({box.text(), box.windowTitle(), box.icon(), box.buttons().size(),
            box.textFormat(), box.frameGeometry(),
            ok != nullptr ? QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()) : QRect(),
            box.screen()->availableGeometry()});
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box.reject();
        }
    }

    QList<Seen> seen_;
};
