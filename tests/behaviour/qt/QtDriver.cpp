// The behaviour suite's driver on Qt Widgets: input through Qt Test's event functions, read back
// from the widgets and through Qt's accessibility interface.

#include "Driver.h"
#include "tests/qt/ErrorBoxWatcher.h"
#include "vcl/Native.h"
#include "vcl/qt/QtTesting.h"
#include "vcl/qt/QtText.h"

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

// Runs a loop with whileRunning queued in it, ending it after timeoutMs if nothing else did.
bool RunWithDeadline(
    const std::function<void()> &run, const std::function<void()> &whileRunning, int timeoutMs) {
    bool timedOut = false;
    QTimer::singleShot(0, whileRunning);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        vcl::native::Quit();
    });
    deadline.start(timeoutMs);
    run();
    return !timedOut;
}

} // namespace

bool RunLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunWithDeadline([] { vcl::Application->Run(); }, whileRunning, timeoutMs);
}

bool RunToolkitLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunWithDeadline(vcl::native::Run, whileRunning, timeoutMs);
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

} // namespace

// Read from the widget as Qt paints it, inside its frame: the colour most pixels have is the
// background, and the ink of the text is the commonest of those far from it; an antialiased edge
// is a mix of the two, and the shades of a gradient stay near the background. An empty field has no
// ink to read, so it is given a text for the moment.
TPainted PaintedColours(const vcl::TControl &control) {
    QWidget *widget = WidgetOf(control);
    auto *edit = qobject_cast<QLineEdit *>(widget);
    const QString held = edit != nullptr ? edit->text() : QString();
    const bool probe = edit != nullptr && held.isEmpty();
    if (probe) {
        const QSignalBlocker quiet(edit);
        edit->setText("Wg");
    }
    // The whole window, as it is composed, at four times the resolution, so that even a small
    // font's strokes cover whole pixels.
    constexpr int kScale = 4;
    QWidget *window = widget->window();
    QImage composed(window->size() * kScale, QImage::Format_RGB32);
    composed.setDevicePixelRatio(kScale);
    window->render(&composed);
    const QImage image = composed.copy(
        QRect(widget->mapTo(window, QPoint(0, 0)) * kScale, widget->size() * kScale));
    if (probe) {
        const QSignalBlocker quiet(edit);
        edit->setText(held);
    }
    const int frame = 4 * kScale;
    const QRect inside = image.rect().adjusted(frame, frame, -frame, -frame);
    std::map<unsigned, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[Rgb(image.pixel(x, y))];
        }
    }
    TPainted painted;
    int most = 0;
    for (const auto &[colour, count] : counts) {
        if (count > most) {
            most = count;
            painted.background = colour;
        }
    }
    const auto distance = [&painted](unsigned colour) {
        int sum = 0;
        for (const int shift : {0, 8, 16}) {
            sum += std::abs(static_cast<int>((colour >> shift) & 0xFF)
                - static_cast<int>((painted.background >> shift) & 0xFF));
        }
        return sum;
    };
    int farthest = 0;
    for (const auto &[colour, count] : counts) {
        farthest = std::max(farthest, distance(colour));
    }
    // Of the colours well away from the background (a quarter of the farthest's way, at least),
    // the one most pixels have: a few pixels of another, such as the text cursor's, do not make
    // the ink.
    painted.text = painted.background;
    most = 0;
    for (const auto &[colour, count] : counts) {
        if (distance(colour) * 4 >= farthest && count > most) {
            most = count;
            painted.text = colour;
        }
    }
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

struct TBoxWatcher::TState {
    explicit TState(std::function<void()> whileOpen)
        : watcher(std::move(whileOpen)) { }

    ErrorBoxWatcher watcher;
    std::vector<TBox> boxes;
};

namespace {

// Escape pressed on the box's control that has the focus, after whileOpen.
std::function<void()> Answering(std::function<void()> whileOpen, TAnswer answer) {
    if (answer == TAnswer::Ok) {
        return whileOpen;
    }
    return [whileOpen = std::move(whileOpen)] {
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
    };
}

} // namespace

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen, TAnswer answer)
    : state_(new TState(Answering(std::move(whileOpen), answer))) { }

TBoxWatcher::~TBoxWatcher() {
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    // What the watcher has seen since the last look, in the suite's terms.
    const QList<ErrorBoxWatcher::Seen> &seen = state_->watcher.Boxes();
    for (auto i = static_cast<qsizetype>(state_->boxes.size()); i < seen.size(); ++i) {
        const ErrorBoxWatcher::Seen &box = seen[i];
        state_->boxes.push_back({vcl::qt::FromQt(box.title), vcl::qt::FromQt(box.text),
            box.icon == QMessageBox::Critical, static_cast<int>(box.buttons),
            box.okGeometry.isValid(), box.owner});
    }
    return state_->boxes;
}

std::size_t LongTextLength() {
    return std::size_t(1) << 20;
}

} // namespace driver
