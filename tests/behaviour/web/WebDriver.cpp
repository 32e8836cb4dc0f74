// The behaviour suite's driver in a browser: real input from outside the page, asked of run.mjs
// (mouse and keys through the DevTools protocol or WebDriver BiDi, the accessibility tree), and
// what the page shows read from its elements. The loop is the page's, as it is for the program:
// while a row sleeps, the page hands its events over; the driver's own work (what it posts, the
// boxes it looks at) runs on the row's stack, which alone may sleep.

#include "Driver.h"
#include "tests/behaviour/web/WebTesting.h"
#include "vcl/Native.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebText.h"
#include "vcl/web/WebToolkit.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

// The driver's page side, WebDriver.js, declared as the backend's is (WebPage.h): elements by
// number, texts as UTF-8 with their length.
extern "C" {
char *driver_ask(const char *request, std::size_t length, std::size_t *answerLength);
void driver_painted();
void driver_yield();
void driver_wait(int ms);
void driver_deliver();
int driver_loop_running();
int driver_rect(int element, const char *part, std::size_t partLength, int *out);
int driver_reachable(int element, const char *part, std::size_t partLength);
void driver_press(int element, const char *part, std::size_t partLength);
int driver_clicks(int element);
void driver_focus(int element);
int driver_focused();
int driver_selection(int element, int end);
void driver_select(int element, int first, int end);
int driver_shows(int element, const char *text, std::size_t length);
void driver_remove(int element);
int driver_visible(int element);
int driver_present(int element);
int driver_colour(
    int element, const char *part, std::size_t partLength, const char *css, std::size_t cssLength);
void driver_font(int element, int *out);
char *driver_face(int element, std::size_t *length);
int driver_reading_order(int element, int *out, int most);
int driver_above(int upper, int lower);
void driver_offer(const char *text, std::size_t length);
int driver_window_state(int element);
int driver_active_window();
void driver_activate(int element);
void driver_watch_boxes();
int driver_next_box();
int driver_box_open();
}

namespace {

int Element(const vcl::TControl &control) {
    return vcl::web::Element(control);
}

std::vector<std::string> Ask(const std::string &request) {
    const std::string answer = vcl::web::TextFrom([&request](std::size_t *length) {
        return driver_ask(request.data(), request.size(), length);
    });
    std::vector<std::string> fields(1);
    for (const char c : answer) {
        if (c == '\x1f') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A click of the left button in the middle of the element, or of its part.
void ClickAt(int element, const std::string &part = "") {
    int at[2] = {0, 0};
    if (driver_rect(element, part.data(), part.size(), at) == 0) {
        ADD_FAILURE() << "nothing to click of element " << element << " " << part;
        return;
    }
    Ask("click " + std::to_string(at[0]) + " " + std::to_string(at[1]));
}

// A key pressed with modifiers held ("Control", "Alt", "Shift"), by its DOM code.
void Press(const std::string &code, bool control = false, bool alt = false, bool shift = false) {
    Ask(std::string("key ") + code + (control ? " Control" : "") + (alt ? " Alt" : "")
        + (shift ? " Shift" : ""));
}

driver::TAccessible Read(int element) {
    const std::vector<std::string> fields = Ask("accessible " + std::to_string(element));
    driver::TAccessible read;
    if (fields.size() < 5) {
        ADD_FAILURE() << "no accessible object for element " << element;
        return read;
    }
    read.role = fields[0];
    read.name = fields[1];
    read.description = fields[2];
    read.value = fields[3];
    read.defaultAction = fields[4];
    return read;
}

} // namespace

namespace driver {

namespace {

// Whether a box's report runs, which closes the box once it has noted it.
bool inBoxReport = false;

// What Post queued, run by the driver's loop on the row's stack.
std::deque<std::function<void()>> posted;

void LookAtShownBoxes();

// The driver's loop, once: the browser handles what it has waiting, the page's queue is handed
// over, then what was posted runs and the boxes shown are looked at.
void Turn(bool wait) {
    if (wait) {
        driver_wait(10);
    } else {
        driver_yield();
    }
    driver_deliver();
    for (std::size_t n = posted.size(); n > 0 && !posted.empty(); --n) {
        const std::function<void()> event = std::move(posted.front());
        posted.pop_front();
        event();
    }
    LookAtShownBoxes();
}

} // namespace

// The page's box does not wait for the user, while a desktop's runs its own loop until it is
// closed: so a box the events opened is closed before this returns, as a desktop's would be (the
// box watchers close every box). Inside a box's report, the box is still to close.
void Pump() {
    Turn(false);
    if (inBoxReport) {
        return;
    }
    // 30 s in turns of 10 ms.
    for (int turns = 0; driver_box_open() != 0 && turns < 3000; ++turns) {
        Turn(true);
    }
    if (driver_box_open() != 0) {
        ADD_FAILURE() << "an error box stayed open";
    }
}

namespace {

// A loop that run hands to the page: whileRunning runs once it has it, and the driver's loop
// turns until the loop has ended, or the toolkit's Quit has ended it after timeoutMs.
bool RunHandedOver(
    const std::function<void()> &run, const std::function<void()> &whileRunning, int timeoutMs) {
    bool timedOut = false;
    vcl::web::TWebToolkit &toolkit = vcl::web::Toolkit();
    const int deadline = toolkit.After(timeoutMs, [&timedOut] {
        timedOut = true;
        Toolkit().Quit();
    });
    run();
    if (driver_loop_running() != 0) {
        whileRunning();
    }
    while (driver_loop_running() != 0) {
        Turn(true);
    }
    toolkit.Cancel(deadline);
    return !timedOut;
}

} // namespace

bool RunLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunHandedOver([] { vcl::Application->Run(); }, whileRunning, timeoutMs);
}

bool RunToolkitLoop(const std::function<void()> &whileRunning, int timeoutMs) {
    return RunHandedOver([] { Toolkit().Run([] { return 0; }); }, whileRunning, timeoutMs);
}

bool ShowAndWait(vcl::TNativeWindow &window, vcl::TWindowState state) {
    window.Show(state);
    driver_painted();
    Pump();
    return driver_visible(vcl::web::Element(window)) != 0;
}

void Click(const vcl::TButton &button) {
    ClickAt(Element(button));
    Pump();
}

void Focus(const vcl::TControl &control) {
    driver_focus(Element(control));
    Pump();
}

void Tab(bool backwards) {
    Press("Tab", false, false, backwards);
    Pump();
}

void Space() {
    Press("Space");
    Pump();
}

void Type(const vcl::TEdit &edit, const std::string &text) {
    ClickAt(Element(edit));
    Press("KeyA", true);
    Press("Delete");
    driver_offer(text.data(), text.size());
    Ask("type");
    Pump();
}

void Chord(char letter, bool control, bool alt, bool shift) {
    const char upper
        = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    Press(std::string("Key") + upper, control, alt, shift);
    Pump();
}

std::pair<std::size_t, std::size_t> Selection(const vcl::TEdit &edit) {
    return {static_cast<std::size_t>(driver_selection(Element(edit), 0)),
        static_cast<std::size_t>(driver_selection(Element(edit), 1))};
}

void Select(const vcl::TEdit &edit, std::size_t first, std::size_t end) {
    driver_select(Element(edit), static_cast<int>(first), static_cast<int>(end));
}

// The page has no task bar to switch with: the window is switched to as the keyboard's window
// switcher does, and then must be the active one.
void Activate(const vcl::TForm &form) {
    driver_activate(vcl::web::Element(form));
    Pump();
    if (driver_active_window() != vcl::web::Element(form)) {
        ADD_FAILURE() << "the window did not become active";
    }
}

const void *Focused() {
    return reinterpret_cast<const void *>(static_cast<std::uintptr_t>(driver_focused()));
}

void Paste(const vcl::TEdit &edit, const std::string &text) {
    driver_offer(text.data(), text.size());
    Ask("copy");
    Focus(edit);
    Press("KeyA", true);
    Press("KeyV", true);
    Pump();
}

// What the clipboard holds is read as another program reads it: a paste into the other
// program's field beside the layer's windows (WebDriver.js).
std::string CopyOut(const vcl::TEdit & /*edit*/, bool cut) {
    Press(cut ? "KeyX" : "KeyC", true);
    Pump();
    const std::string pasted = Ask("paste").front();
    Pump();
    return pasted;
}

void Undo(const vcl::TEdit & /*edit*/) {
    Press("KeyZ", true);
    Pump();
}

std::string Shown(const vcl::TControl &control) {
    const int element = Element(control);
    const std::string held = vcl::web::TextFrom(
        [element](std::size_t *length) { return web_control_text(element, length); });
    if (driver_shows(element, held.data(), held.size()) == 0) {
        ADD_FAILURE() << "the field does not show the text it holds";
    }
    return held;
}

// The user switches to the window, which may lie under another, and clicks its close button.
// Behind a modal box the page lets no click through to the window, as a desktop lets none through
// to its title bar; the window system's close is then the close button's own action, as a task
// bar's or a session's close would be.
void CloseByUser(vcl::TNativeWindow &window) {
    const int element = vcl::web::Element(window);
    const std::string close = ".vcl-close";
    driver_activate(element);
    if (driver_reachable(element, close.data(), close.size()) != 0) {
        ClickAt(element, close);
    } else {
        driver_press(element, close.data(), close.size());
    }
}

void DestroyNatively(vcl::TNativeWindow &window) {
    driver_remove(vcl::web::Element(window));
    // The page tells of a removed element once the script that removed it is done.
    driver_yield();
}

void Post(std::function<void()> event) {
    posted.push_back(std::move(event));
}

int After(int delayMs, std::function<void()> event) {
    return vcl::web::Toolkit().After(delayMs, std::move(event));
}

void Cancel(int timer) {
    vcl::web::Toolkit().Cancel(timer);
}

vcl::TWindowState ShownState(const vcl::TForm &form) {
    switch (driver_window_state(vcl::web::Element(form))) {
    case kWebStateMaximized:
        return vcl::TWindowState::Maximized;
    case kWebStateMinimized:
        return vcl::TWindowState::Minimized;
    default:
        return vcl::TWindowState::Normal;
    }
}

bool IsActive(const vcl::TForm &form) {
    return driver_active_window() == vcl::web::Element(form);
}

bool IsAbove(const vcl::TForm &upper, const vcl::TForm &lower) {
    return driver_above(vcl::web::Element(upper), vcl::web::Element(lower)) != 0;
}

bool StacksWindows() {
    return true;
}

// The page shows a minimised window without activating it.
bool ShowsWithoutActivating() {
    return true;
}

// Read from the browser's own pixels of the control (run.mjs).
TPainted PaintedColours(const vcl::TControl &control) {
    const std::vector<std::string> read = Ask("painted " + std::to_string(Element(control)));
    if (read.size() < 2) {
        ADD_FAILURE() << "no pixels of element " << Element(control);
        return {};
    }
    return {static_cast<unsigned>(std::stoul(read[0])), static_cast<unsigned>(std::stoul(read[1]))};
}

TDrawnFont DrawnFont(const vcl::TControl &control) {
    int drawn[6] = {};
    driver_font(Element(control), drawn);
    const int element = Element(control);
    return {drawn[0] != 0, drawn[1], drawn[2] != 0, drawn[3] != 0, drawn[4] != 0, drawn[5] != 0,
        vcl::web::TextFrom(
            [element](std::size_t *length) { return driver_face(element, length); })};
}

// A colour as the page paints it: of the element's part, or a CSS colour's value on the page
// (element 0); 0xRRGGBB.
unsigned Colour(int element, const std::string &part, const std::string &css) {
    return static_cast<unsigned>(
        driver_colour(element, part.data(), part.size(), css.data(), css.size()));
}

unsigned FormBackground(const vcl::TForm &form) {
    return Colour(vcl::web::Element(form), "client", "");
}

unsigned SystemColour(vcl::TSystemColor color) {
    static const char *const css[] = {"var(--vcl-face, ButtonFace)", "ButtonText", "Canvas",
        "CanvasText", "Highlight", "HighlightText"};
    return Colour(0, "background", css[static_cast<int>(color)]);
}

TAccessible AccessibleOf(const vcl::TForm &form) {
    return Read(vcl::web::Element(form));
}

TAccessible AccessibleOf(const vcl::TControl &control) {
    return Read(Element(control));
}

std::vector<const void *> ReadingOrder(const vcl::TForm &form) {
    int read[16] = {};
    const int count = driver_reading_order(vcl::web::Element(form), read, 16);
    std::vector<const void *> order;
    for (int i = 0; i < count && i < 16; ++i) {
        order.push_back(reinterpret_cast<const void *>(static_cast<std::uintptr_t>(read[i])));
    }
    return order;
}

// The browser carries an accessible action out a moment later, as a click on the element: that
// click is waited for (two seconds at most), and left for the loop to handle.
bool DoDefaultAction(const vcl::TControl &control) {
    const int element = Element(control);
    const int before = driver_clicks(element);
    if (Ask("action " + std::to_string(element)).front() != "done") {
        return false;
    }
    for (int frame = 0; frame < 120 && driver_clicks(element) == before; ++frame) {
        driver_painted();
    }
    return true;
}

namespace {

struct TWatching {
    TBoxWatcher::TState *watcher = nullptr;
    TAnswer answer = TAnswer::Ok;
    bool failOnUnexpected = false;
    bool listening = false;
};

TWatching watching;

} // namespace

struct TBoxWatcher::TState {
    std::function<void()> whileOpen;
    std::vector<TBox> boxes;
};

namespace {

// A box the page shows, noted from the loop once it is on screen and closed with its OK button,
// or answered with Escape as the watcher asks, while a watcher watches or unexpected boxes fail.
// A box closed before the loop came to it is not noted.
void Look(int element) {
    TBoxWatcher::TState *state = watching.watcher;
    if ((state == nullptr && !watching.failOnUnexpected) || driver_present(element) == 0) {
        return;
    }
    const bool outer = !std::exchange(inBoxReport, true);
    const std::vector<std::string> read = Ask("box " + std::to_string(element));
    if (state == nullptr) {
        ADD_FAILURE() << "an error box no test expects: " << (read.size() > 1 ? read[1] : "");
    } else {
        TBox box;
        box.title = read.size() > 0 ? read[0] : "";
        box.text = read.size() > 1 ? read[1] : "";
        box.stopIcon = read.size() > 2 && read[2] == "stop";
        box.buttons = read.size() > 3 ? std::atoi(read[3].c_str()) : 0;
        box.okButton = read.size() > 4 && read[4] == "OK";
        box.owner = reinterpret_cast<const void *>(static_cast<std::uintptr_t>(
            read.size() > 5 ? std::strtoul(read[5].c_str(), nullptr, 10) : 0));
        state->boxes.push_back(box);
        if (state->whileOpen) {
            state->whileOpen();
        }
    }
    if (state == nullptr || watching.answer == TAnswer::Ok) {
        ClickAt(element, ".vcl-box-ok");
    } else {
        // The program closes the box once it has its answer; a box still there a moment after
        // Escape was not answered by it.
        Press("Escape");
        vcl::web::Toolkit().After(500, [element] {
            if (driver_present(element) != 0) {
                ADD_FAILURE() << "Escape did not answer the box";
                const std::string ok = ".vcl-box-ok";
                driver_press(element, ok.data(), ok.size());
            }
        });
    }
    inBoxReport = !outer;
}

void WatchBoxes() {
    if (!std::exchange(watching.listening, true)) {
        driver_watch_boxes();
    }
}

// The page tells of each box it shows as a window system tells a watcher of a new window: the
// driver looks at them in its loop, after what was waiting when the box opened.
void LookAtShownBoxes() {
    for (int box = driver_next_box(); box != 0; box = driver_next_box()) {
        Look(box);
    }
}

} // namespace

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen, TAnswer answer)
    : state_(new TState{std::move(whileOpen), {}}) {
    WatchBoxes();
    watching.watcher = state_;
    watching.answer = answer;
}

TBoxWatcher::~TBoxWatcher() {
    watching.watcher = nullptr;
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    return state_->boxes;
}

void FailOnUnexpectedBoxes() {
    WatchBoxes();
    watching.failOnUnexpected = true;
}

std::size_t LongTextLength() {
    return std::size_t(1) << 20;
}

std::string DesktopFileName() {
    ADD_FAILURE() << "a page has no desktop entries";
    return {};
}

} // namespace driver
