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

    ErrorBoxWatcher() {
        ++watching;
        qApp->installEventFilter(this);
    }
    ~ErrorBoxWatcher() override {
        qApp->removeEventFilter(this);
        --watching;
    }

    // How many watchers are waiting for a box; a box that opens while none is fails the test.
    static inline int watching = 0;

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

// A box that opens while no test waits for one fails the running test at once, with the box's
// text, and is closed, so the test goes on to its end instead of waiting for a click.
class UnexpectedBoxGuard : public QObject {
public:
    UnexpectedBoxGuard() { qApp->installEventFilter(this); }
    ~UnexpectedBoxGuard() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show && ErrorBoxWatcher::watching == 0) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                QTimer::singleShot(0, box, [box] {
                    const QByteArray text = box->text().left(300).toUtf8();
                    box->reject();
                    QTest::qFail((QByteArray("an error box no test expects: ") + text).constData(),
                        __FILE__, __LINE__);
                });
            }
        }
        return false;
    }
};
