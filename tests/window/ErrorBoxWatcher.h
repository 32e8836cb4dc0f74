#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Watches for the modal error box that a click opens, notes what it shows and closes it with its
// OK button, so a test never blocks on it. Arm it before the click.
class ErrorBoxWatcher {
public:
    struct Seen {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        Qt::TextFormat format = Qt::AutoText;
        QRect geometry;
        QRect okGeometry;
    };

    ErrorBoxWatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    const QList<Seen> &Boxes() const { return seen_; }

private:
    void Poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        seen_.append({box->text(), box->windowTitle(), box->icon(), box->buttons().size(),
            box->textFormat(), box->frameGeometry(),
            ok != nullptr ? QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()) : QRect()});
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    }

    QTimer timer_;
    QList<Seen> seen_;
};
