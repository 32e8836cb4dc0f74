#pragma once

#include "ErrorBoxWatcher.h"
#include "TestMain.h"
#include "tests/MainWindowFacts.h"
#include "ui/Unit1.h"

#include <QRect>
#include <QString>
#include <QTest>
#include <memory>

// The texts of tests/MainWindowFacts.h as Qt strings: any of them, the input the window starts
// with, and the error box's text for an item that is not an integer.
inline QString Fact(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString StartText() {
    return Fact(kStartText);
}
inline QString NotAnIntegerBoxText(const QString &item) {
    return QString::fromStdString(NotAnIntegerBox(item.toStdString()));
}

// The place written down for the main window or one of its controls; empty for any other name.
inline QRect DescribedBounds(const QString &object) {
    const TPlace *place = PlaceOf(object.toStdString());
    return place != nullptr ? QRect(place->left, place->top, place->width, place->height) : QRect();
}
// The window's own, its frame and caption included.
inline QRect WindowBounds() {
    return DescribedBounds(Fact(kFormName));
}

// The main window, made anew and shown for each test function.
class MainWindow {
public:
    bool Open() {
        form_ = std::make_unique<TForm1>(nullptr);
        form_->Show();
        return QTest::qWaitForWindowExposed(vcl::qt::Widget(*form_));
    }
    void Close() { form_.reset(); }

    TForm1 *operator->() const { return form_.get(); }
    TForm1 &operator*() const { return *form_; }

private:
    // A box no test waits for fails it, with the box's text.
    UnexpectedBoxGuard guard_{[](const QString &text) {
        QTest::qFail(
            ("an error box no test expects: " + text.toUtf8()).constData(), __FILE__, __LINE__);
    }};
    std::unique_ptr<TForm1> form_;
};
