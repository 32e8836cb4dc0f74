// The behaviour suite's driver on Qt Widgets: input through Qt Test's event functions, read back
// from the widgets and through Qt's accessibility interface.

#include "Driver.h"
#include "QtTesting.h"
#include "QtText.h"
#include "vcl/Native.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// The suite runs without a display, on the offscreen platform, unless told otherwise.
const bool offscreen = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return true;
}();

QWidget *WidgetOf(const vcl::TControl &control) {
    return vcl::qt::Widget(control);
}

driver::TAccessible Read(QWidget *widget) {
    driver::TAccessible read;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) {
        return read;
    }
    read.name = vcl::qt::FromQt(accessible->text(QAccessible::Name));
    read.description = vcl::qt::FromQt(accessible->text(QAccessible::Description));
    read.value = vcl::qt::FromQt(accessible->text(QAccessible::Value));
    switch (accessible->role()) {
    case QAccessible::Window:
        read.role = "window";
        break;
    case QAccessible::EditableText:
        read.role = "text";
        break;
    case QAccessible::Button:
        read.role = "button";
        break;
    default:
        read.role = "role " + std::to_string(int(accessible->role()));
        break;
    }
    if (QAccessibleActionInterface *actions = accessible->actionInterface()) {
        if (!actions->actionNames().isEmpty()) {
            read.defaultAction = vcl::qt::FromQt(actions->actionNames().front());
        }
    }
    return read;
}

} // namespace

namespace driver {

void Pump() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ShowAndWait(vcl::TForm &form, vcl::TWindowState state) {
    form.Show(state);
    QWidget *window = vcl::qt::Widget(form);
    if (state == vcl::TWindowState::Minimized) {
        Pump();
        return window->isVisible();
    }
    return QTest::qWaitForWindowActive(window);
}

void Click(const vcl::TButton &button) {
    QTest::mouseClick(vcl::qt::Button(button), Qt::LeftButton);
}

void Focus(const vcl::TControl &control) {
    QWidget *widget = WidgetOf(control);
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    Pump();
}

void Tab(bool backwards) {
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
        backwards ? Qt::ShiftModifier : Qt::NoModifier);
}

const void *Focused() {
    return QApplication::focusWidget();
}

void Paste(const vcl::TEdit &edit, const std::string &text) {
    QGuiApplication::clipboard()->setText(vcl::qt::ToQt(text));
    Focus(edit);
    QTest::keyClick(vcl::qt::Edit(edit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vcl::qt::Edit(edit), Qt::Key_V, Qt::ControlModifier);
}

void Undo(const vcl::TEdit &edit) {
    QTest::keyClick(vcl::qt::Edit(edit), Qt::Key_Z, Qt::ControlModifier);
}

std::string Shown(const vcl::TControl &control) {
    QWidget *widget = WidgetOf(control);
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return vcl::qt::FromQt(edit->text());
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        return vcl::qt::FromQt(button->text());
    }
    return {};
}

void CloseByUser(const vcl::TForm &form) {
    vcl::qt::Widget(form)->windowHandle()->close();
}

void DestroyNatively(const vcl::TForm &form) {
    delete vcl::qt::Widget(form);
}

bool RunLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    bool timedOut = false;
    QTimer::singleShot(0, whileRunning);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        vcl::native::Quit();
    });
    deadline.start(timeoutMs);
    vcl::Application->Run();
    return !timedOut;
}

vcl::TWindowState ShownState(const vcl::TForm &form) {
    const Qt::WindowStates state = vcl::qt::Widget(form)->windowState();
    if (state & Qt::WindowMinimized) {
        return vcl::TWindowState::Minimized;
    }
    if (state & Qt::WindowMaximized) {
        return vcl::TWindowState::Maximized;
    }
    return vcl::TWindowState::Normal;
}

bool IsActive(const vcl::TForm &form) {
    return QApplication::activeWindow() == vcl::qt::Widget(form);
}

// The offscreen platform activates every window it shows; a window system is asked not to.
bool ShowsWithoutActivating() {
    return QGuiApplication::platformName() != "offscreen";
}

TAccessible AccessibleOf(const vcl::TForm &form) {
    return Read(vcl::qt::Widget(form));
}

TAccessible AccessibleOf(const vcl::TControl &control) {
    return Read(WidgetOf(control));
}

bool DoDefaultAction(const vcl::TControl &control) {
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(WidgetOf(control));
    QAccessibleActionInterface *actions
        = accessible != nullptr ? accessible->actionInterface() : nullptr;
    if (actions == nullptr || actions->actionNames().isEmpty()) {
        return false;
    }
    // A button pressed this way shows itself pressed for a moment, as a click on it would.
    actions->doAction(actions->actionNames().front());
    QTest::qWait(200);
    return true;
}

namespace {

int watching = 0;

// Fails the running test with the text of a box no watcher waits for.
class TUnexpectedBoxGuard : public QObject {
public:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show && watching == 0) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                QTimer::singleShot(0, box, [box] {
                    ADD_FAILURE() << "an error box no test expects: "
                                  << vcl::qt::FromQt(box->text().left(300));
                    box->reject();
                });
            }
        }
        return false;
    }
};

} // namespace

void FailOnUnexpectedBoxes() {
    static TUnexpectedBoxGuard guard;
    qApp->installEventFilter(&guard);
}

// Notes each box once it shows and its own loop runs, then presses its OK button.
struct TBoxWatcher::TState : QObject {
    std::function<void()> whileOpen;
    std::vector<TBox> boxes;

    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                QTimer::singleShot(0, this, [this, guard = QPointer<QMessageBox>(box)] {
                    if (guard) {
                        NoteAndClose(*guard);
                    }
                });
            }
        }
        return false;
    }

    void NoteAndClose(QMessageBox &box) {
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        boxes.push_back({vcl::qt::FromQt(box.windowTitle()), vcl::qt::FromQt(box.text()),
            box.icon() == QMessageBox::Critical, static_cast<int>(box.buttons().size()),
            ok != nullptr, box.parentWidget()});
        if (whileOpen) {
            whileOpen();
        }
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box.reject();
        }
    }
};

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen)
    : state_(new TState) {
    ++watching;
    state_->whileOpen = std::move(whileOpen);
    qApp->installEventFilter(state_);
}

TBoxWatcher::~TBoxWatcher() {
    qApp->removeEventFilter(state_);
    delete state_;
    --watching;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    return state_->boxes;
}

std::size_t LongTextLength() {
    return std::size_t(1) << 20;
}

} // namespace driver
