#pragma once

#include "ErrorBoxWatcher.h"
#include "TestMain.h"
#include "ui/Unit1.h"

#include <QTest>
#include <memory>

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
