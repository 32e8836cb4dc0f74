// The behaviour suite's driver on Qt Widgets: input through Qt Test's event functions, read back
// from the widgets and through Qt's accessibility interface.

#include "Driver.h"
#include "tests/qt/DistinctRoles.h"
#include "tests/qt/ErrorBoxWatcher.h"
#include "tests/qt/QtTesting.h"
#include "vcl/Native.h"
#include "vcl/qt/QtText.h"
// After the watcher it is made of.
#include "ToolkitBoxWatcher.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>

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

bool ShowAndWait(vcl::TNativeWindow &native, vcl::TWindowState state) {
    native.Show(state);
    QWidget *window = static_cast<QWidget *>(native.Handle());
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

void Space() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

void Type(const vcl::TEdit &edit, const std::string &text) {
    QLineEdit *field = vcl::qt::Edit(edit);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, vcl::qt::ToQt(text));
}

void Chord(char letter, bool control, bool alt, bool shift) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, control);
    modifiers.setFlag(Qt::AltModifier, alt);
    modifiers.setFlag(Qt::ShiftModifier, shift);
    const char upper
        = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    QTest::keyClick(QApplication::focusWidget(), upper, modifiers);
}

std::pair<std::size_t, std::size_t> Selection(const vcl::TEdit &edit) {
    const QLineEdit *line = vcl::qt::Edit(edit);
    if (!line->hasSelectedText()) {
        const auto cursor = static_cast<std::size_t>(line->cursorPosition());
        return {cursor, cursor};
    }
    const auto first = static_cast<std::size_t>(line->selectionStart());
    return {first, first + static_cast<std::size_t>(line->selectionLength())};
}

void Select(const vcl::TEdit &edit, std::size_t first, std::size_t end) {
    vcl::qt::Edit(edit)->setSelection(static_cast<int>(first), static_cast<int>(end - first));
}

void Activate(const vcl::TForm &form) {
    QWidget *window = vcl::qt::Widget(form);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        ADD_FAILURE() << "the window did not become active";
    }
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

std::string CopyOut(const vcl::TEdit &edit, bool cut) {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(vcl::qt::Edit(edit), cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    return vcl::qt::FromQt(QGuiApplication::clipboard()->text());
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

void CloseByUser(vcl::TNativeWindow &window) {
    static_cast<QWidget *>(window.Handle())->windowHandle()->close();
}

void DestroyNatively(vcl::TNativeWindow &window) {
    delete static_cast<QWidget *>(window.Handle());
}

void Post(std::function<void()> event) {
    QTimer::singleShot(0, std::move(event));
}

namespace {

// The timers After started and Cancel has not freed, by their numbers.
std::map<int, std::unique_ptr<QTimer>> &Timers() {
    static std::map<int, std::unique_ptr<QTimer>> timers;
    return timers;
}

} // namespace

int After(int delayMs, std::function<void()> event) {
    static int last = 0;
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(event));
    timer->start(delayMs);
    Timers()[++last] = std::move(timer);
    return last;
}

void Cancel(int timer) {
    Timers().erase(timer);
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

// On a window system, what is at a point where both windows are; the offscreen platform keeps
// no order of windows, and activates none when the active one goes.
bool IsAbove(const vcl::TForm &upper, const vcl::TForm &lower) {
    const QWidget *top = vcl::qt::Widget(upper);
    const QRect both = top->frameGeometry().intersected(vcl::qt::Widget(lower)->frameGeometry());
    return !both.isEmpty() && QApplication::topLevelAt(both.center()) == top;
}

bool StacksWindows() {
    return QGuiApplication::platformName() != "offscreen";
}

// The offscreen platform activates every window it shows; a window system is asked not to.
bool ShowsWithoutActivating() {
    return QGuiApplication::platformName() != "offscreen";
}

namespace {

unsigned Rgb(const QColor &colour) {
    return static_cast<unsigned>(colour.rgb()) & 0xFFFFFFu;
}

// The suite's colours are read in a theme whose every role has a colour of its own, so that a
// role taken for another draws in the other's colour.
class TDistinctRoles final : public testing::Environment {
public:
    void SetUp() override {
        QApplication::setPalette(DistinctRoles());
        QApplication::processEvents();
    }
};

const testing::Environment *const distinctRoles
    = testing::AddGlobalTestEnvironment(new TDistinctRoles);

} // namespace

// Read from the widget as Qt paints it, inside its frame: the colour most pixels have is the
// background, and the ink of the text is the commonest colour of the pixels the text changes,
// found by painting the widget once more without it. A button's gradient holds shades as light as
// a pale ink, and an antialiased edge is a mix of the two, on fewer pixels than the strokes at
// four times the resolution. An empty field has no ink to read, so it is given a text for the
// moment; an ink no pixel shows is the background's.
TPainted PaintedColours(const vcl::TControl &control) {
    QWidget *widget = WidgetOf(control);
    auto *edit = qobject_cast<QLineEdit *>(widget);
    auto *button = qobject_cast<QAbstractButton *>(widget);
    const QString held = edit != nullptr ? edit->text()
        : button != nullptr              ? button->text()
                                         : QString();
    const auto show = [&](const QString &text) {
        const QSignalBlocker quiet(widget);
        if (edit != nullptr) {
            edit->setText(text);
        } else if (button != nullptr) {
            button->setText(text);
        }
    };
    // The whole window, as it is composed, at four times the resolution, so that even a small
    // font's strokes cover whole pixels.
    constexpr int kScale = 4;
    const auto render = [widget] {
        QWidget *window = widget->window();
        QImage composed(window->size() * kScale, QImage::Format_RGB32);
        composed.setDevicePixelRatio(kScale);
        window->render(&composed);
        return composed.copy(
            QRect(widget->mapTo(window, QPoint(0, 0)) * kScale, widget->size() * kScale));
    };
    show(held.isEmpty() ? QString("Wg") : held);
    const QImage image = render();
    show(QString());
    const QImage bare = render();
    show(held);
    const int frame = 4 * kScale;
    const QRect inside = image.rect().adjusted(frame, frame, -frame, -frame);
    std::map<unsigned, int> counts, inked;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const unsigned colour = Rgb(image.pixel(x, y));
            ++counts[colour];
            if (colour != Rgb(bare.pixel(x, y))) {
                ++inked[colour];
            }
        }
    }
    const auto commonest = [](const std::map<unsigned, int> &of, unsigned none) {
        int most = 0;
        for (const auto &[colour, count] : of) {
            if (colour != none && count > most) {
                most = count;
                none = colour;
            }
        }
        return none;
    };
    TPainted painted;
    painted.background = commonest(counts, 0x1000000u);
    painted.text = commonest(inked, painted.background);
    return painted;
}

// Fixed pitch as drawn: a face may call itself otherwise for glyphs a field never shows.
TDrawnFont DrawnFont(const vcl::TControl &control) {
    const QWidget *widget = WidgetOf(control);
    const QFontInfo realised(widget->font());
    const QFontMetrics metrics(widget->font());
    return {metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W'), realised.pixelSize(),
        realised.bold(), realised.italic(), realised.underline(), realised.strikeOut(),
        vcl::qt::FromQt(widget->font().family())};
}

unsigned FormBackground(const vcl::TForm &form) {
    const QWidget *window = vcl::qt::Widget(form);
    return window->autoFillBackground() ? Rgb(window->palette().color(window->backgroundRole()))
                                        : Rgb(window->palette().color(QPalette::Window));
}

// The colours of the application's palette that stand for the system's, as Qt paints them.
unsigned SystemColour(vcl::TSystemColor color) {
    const QPalette palette = QApplication::palette();
    switch (color) {
    case vcl::TSystemColor::BtnFace:
        return Rgb(palette.color(QPalette::Button));
    case vcl::TSystemColor::BtnText:
        return Rgb(palette.color(QPalette::ButtonText));
    case vcl::TSystemColor::Window:
        return Rgb(palette.color(QPalette::Base));
    case vcl::TSystemColor::WindowText:
        return Rgb(palette.color(QPalette::Text));
    case vcl::TSystemColor::Highlight:
        return Rgb(palette.color(QPalette::Highlight));
    case vcl::TSystemColor::HighlightText:
        return Rgb(palette.color(QPalette::HighlightedText));
    }
    return 0;
}

TAccessible AccessibleOf(const vcl::TForm &form) {
    return Read(vcl::qt::Widget(form));
}

TAccessible AccessibleOf(const vcl::TControl &control) {
    return Read(WidgetOf(control));
}

std::vector<const void *> ReadingOrder(const vcl::TForm &form) {
    std::vector<const void *> order;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(vcl::qt::Widget(form));
    for (int i = 0; window != nullptr && i < window->childCount(); ++i) {
        const QAccessibleInterface *child = window->child(i);
        if (child != nullptr && child->object() != nullptr && child->object()->isWidgetType()) {
            order.push_back(child->object());
        }
    }
    return order;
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

void FailOnUnexpectedBoxes() {
    static UnexpectedBoxGuard guard([](const QString &text) {
        ADD_FAILURE() << "an error box no test expects: " << vcl::qt::FromQt(text);
    });
}

TBox SuiteBox(const ErrorBoxWatcher::Seen &box) {
    return {vcl::qt::FromQt(box.title), vcl::qt::FromQt(box.text),
        box.icon == QMessageBox::Critical, static_cast<int>(box.buttons), box.okGeometry.isValid(),
        box.owner};
}

// With Escape, the key is pressed on the box's control that has the focus, after whileOpen.
std::unique_ptr<ErrorBoxWatcher> Watcher(std::function<void()> whileOpen, TAnswer answer) {
    if (answer == TAnswer::Ok) {
        return std::make_unique<ErrorBoxWatcher>(std::move(whileOpen));
    }
    return std::make_unique<ErrorBoxWatcher>([whileOpen = std::move(whileOpen)] {
        if (whileOpen) {
            whileOpen();
        }
        QWidget *box = QApplication::activeModalWidget();
        if (box == nullptr) {
            ADD_FAILURE() << "no box to answer";
            return;
        }
        // The key reaches the box's control that has its focus, as the box is the active window.
        QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Escape);
        if (box->isVisible()) {
            ADD_FAILURE() << "Escape did not answer the box";
        }
    });
}

std::size_t LongTextLength() {
    return std::size_t(1) << 20;
}

std::string DesktopFileName() {
    return vcl::qt::FromQt(QGuiApplication::desktopFileName());
}

} // namespace driver
