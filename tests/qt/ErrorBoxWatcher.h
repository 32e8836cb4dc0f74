#pragma once

#include "tests/BoxWatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

struct TQtSeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    Qt::TextFormat format = Qt::AutoText;
    QRect geometry; // the box, on its screen
    QRect okGeometry;
    QRect screen; // the screen's available area
    const QWidget *owner = nullptr;
};

// Watches for the modal error boxes that a click opens: once a box is on screen it notes what the
// box shows and closes it with a click on its OK button, so a test never blocks on it.
// Make it before the click. The Qt widget tests and the behaviour suite's Qt driver share it.
class ErrorBoxWatcher : public QObject, public TBoxWatcherBase<TQtSeenBox, QList<TQtSeenBox>> {
public:
    using Seen = TQtSeenBox;

    // whileOpen runs while a box is on screen, before OK is pressed; a box it answers itself is
    // left as it is.
    explicit ErrorBoxWatcher(std::function<void()> whileOpen = {})
        : TBoxWatcherBase(std::move(whileOpen)) {
        qApp->installEventFilter(this);
    }
    ~ErrorBoxWatcher() override { qApp->removeEventFilter(this); }

    // Whether a watcher waits for a box; a box that opens while none does fails the test.
    static bool Waiting() { return Current() != nullptr; }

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
    // The window the box belongs to: its parent widget, or the widget of its transient parent.
    static const QWidget *Owner(const QMessageBox &box) {
        if (box.parentWidget() != nullptr) {
            return box.parentWidget();
        }
        const QWindow *transientParent
            = box.windowHandle() != nullptr ? box.windowHandle()->transientParent() : nullptr;
        for (const QWidget *window : QApplication::topLevelWidgets()) {
            if (transientParent != nullptr && window->windowHandle() == transientParent) {
                return window;
            }
        }
        return nullptr;
    }

    void NoteAndClose(QMessageBox &box) {
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        Saw({box.text(), box.windowTitle(), box.icon(), box.buttons().size(), box.textFormat(),
            box.frameGeometry(),
            ok != nullptr ? QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()) : QRect(),
            box.screen()->availableGeometry(), Owner(box)});
        if (!box.isVisible()) {
            return; // answered meanwhile
        }
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box.reject();
        }
    }
};

// A box that opens while no watcher waits for one is reported with its text, at once, and
// closed, so the test goes on to its end instead of waiting for a click.
class UnexpectedBoxGuard : public QObject {
public:
    explicit UnexpectedBoxGuard(std::function<void(const QString &text)> report)
        : report_(std::move(report)) {
        qApp->installEventFilter(this);
    }
    ~UnexpectedBoxGuard() override {
        if (qApp != nullptr) { // a guard kept for the whole run may outlive the application
            qApp->removeEventFilter(this);
        }
    }

    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show && !ErrorBoxWatcher::Waiting()) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                QTimer::singleShot(0, box, [this, box] {
                    const QString text = box->text().left(300);
                    box->reject();
                    report_(text);
                });
            }
        }
        return false;
    }

private:
    std::function<void(const QString &text)> report_;
};
