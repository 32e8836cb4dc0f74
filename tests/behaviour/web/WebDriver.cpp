// The behaviour suite's driver in a browser: real input from outside the page, asked of run.mjs
// (mouse and keys through the DevTools protocol or WebDriver BiDi, the accessibility tree), and
// what the page shows read from its elements.

#include "Driver.h"
#include "vcl/Native.h"
#include "vcl/web/WebApplication.h"
#include "vcl/web/WebPage.h"
#include "vcl/web/WebTesting.h"
#include "vcl/web/WebText.h"

#include <cstdint>
#include <cstdlib>
#include <emscripten.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Asks run.mjs for input or a reading, waiting until it is done; the answer's fields are
// separated by U+001F.
EM_ASYNC_JS(char *, driver_ask, (const char *request, std::size_t *length), {
    const answer = new TextEncoder().encode(await HarnessAsk(UTF8ToString(request)));
    const ptr = _malloc(answer.length + 1);
    HEAPU8.set(answer, ptr);
    HEAPU32[length >> 2] = answer.length;
    return ptr;
});

// What the driver reads and sets in the page: harness.js.
EM_JS(int, driver_rect, (int element, const char *part, int *out),
    { return HarnessRect(element, UTF8ToString(part), out); });
// Whether a click in the middle of the element's part would reach it, and that part's own click.
EM_JS(int, driver_reachable, (int element, const char *part),
    { return HarnessReachable(element, UTF8ToString(part)); });
EM_JS(void, driver_press, (int element, const char *part),
    { HarnessElement(element).querySelector(UTF8ToString(part)).click(); });
// How many clicks the element has had.
EM_JS(int, driver_clicks, (int element), { return HarnessClicks(element); });
EM_JS(void, driver_focus, (int element), { HarnessElement(element).focus(); });
EM_JS(int, driver_focused, (), { return HarnessFocused(); });
EM_JS(int, driver_selection, (int element, int end), {
    return end ? HarnessElement(element).selectionEnd : HarnessElement(element).selectionStart;
});
EM_JS(void, driver_select, (int element, int first, int end),
    { HarnessElement(element).setSelectionRange(first, end); });
// Whether the field's element shows the text the backend holds, with its visible signs for line
// breaks and NULs.
EM_JS(int, driver_shows, (int element, const char *text, std::size_t length),
    { return HarnessShows(element, HEAPU8.subarray(text, text + length)); });
EM_JS(void, driver_remove, (int element), { HarnessElement(element).remove(); });
EM_JS(int, driver_visible, (int element), { return HarnessVisible(element); });
EM_JS(int, driver_present, (int element), { return HarnessElement(element) ? 1 : 0; });
// A colour as the page paints it: of the element's part, or a CSS colour's value on the page;
// 0xRRGGBB, or -1 when it cannot be read.
EM_JS(int, driver_colour, (int element, const char *part, const char *css),
    { return HarnessColour(element, UTF8ToString(part), UTF8ToString(css)); });
// The font the browser draws the element's text with: whether a narrow and a wide letter take the
// same advance in it, its pixel height and styles.
EM_JS(void, driver_font, (int element, int *out), { HarnessFont(element, out); });
// The first family of the element's computed font, as the name it asks for.
EM_JS(char *, driver_face, (int element, std::size_t *length), {
    const face = new TextEncoder().encode(HarnessFace(element));
    const ptr = _malloc(face.length + 1);
    HEAPU8.set(face, ptr);
    HEAPU32[length >> 2] = face.length;
    return ptr;
});
// The window's controls in the page's order, which a screen reader reads in; how many.
EM_JS(int, driver_reading_order, (int element, int *out, int most),
    { return HarnessReadingOrder(element, out, most); });
// Whether the one window is painted over the other.
EM_JS(int, driver_above, (int upper, int lower), { return HarnessAbove(upper, lower); });
// The text another program puts on the clipboard: the harness's own field outside the layer's
// windows copies it whole when the user copies there.
EM_JS(void, driver_offer, (const char *text, std::size_t length),
    { HarnessOffer(HEAPU8.subarray(text, text + length)); });

int Element(const vcl::TControl &control) {
    return vcl::web::Element(control);
}

std::vector<std::string> Ask(const std::string &request) {
    const std::string answer = vcl::web::TextFrom(
        [&request](std::size_t *length) { return driver_ask(request.c_str(), length); });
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
void ClickAt(int element, const char *part = "") {
    int at[2] = {0, 0};
    if (driver_rect(element, part, at) == 0) {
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

void Pump() {
    vcl::web::Pump();
}

bool ShowAndWait(vcl::TNativeWindow &window, vcl::TWindowState state) {
    window.Show(state);
    web_painted();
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
    web_window_activate(vcl::web::Element(form));
    Pump();
    if (web_window_active() != vcl::web::Element(form)) {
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

// What the clipboard holds is read as another program reads it: a paste into the harness's own
// field outside the layer's windows.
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
    web_window_activate(element);
    if (driver_reachable(element, ".vcl-close") != 0) {
        ClickAt(element, ".vcl-close");
    } else {
        driver_press(element, ".vcl-close");
    }
}

void DestroyNatively(vcl::TNativeWindow &window) {
    driver_remove(vcl::web::Element(window));
    // The page tells of a removed element once the script that removed it is done.
    web_yield();
}

void Post(std::function<void()> event) {
    vcl::web::After(0, std::move(event));
}

namespace {

// Runs a loop with whileRunning queued in it, ending it after timeoutMs if nothing else did.
bool RunWithDeadline(
    const std::function<void()> &run, const std::function<void()> &whileRunning, int timeoutMs) {
    bool timedOut = false;
    vcl::web::After(0, whileRunning);
    const int deadline = vcl::web::After(timeoutMs, [&timedOut] {
        timedOut = true;
        vcl::native::Quit();
    });
    run();
    vcl::web::Cancel(deadline);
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
    switch (web_window_state(vcl::web::Element(form))) {
    case 1:
        return vcl::TWindowState::Maximized;
    case 2:
        return vcl::TWindowState::Minimized;
    default:
        return vcl::TWindowState::Normal;
    }
}

bool IsActive(const vcl::TForm &form) {
    return web_window_active() == vcl::web::Element(form);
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

unsigned FormBackground(const vcl::TForm &form) {
    return static_cast<unsigned>(driver_colour(vcl::web::Element(form), "client", ""));
}

unsigned SystemColour(vcl::TSystemColor color) {
    static const char *const css[]
        = {"ButtonFace", "ButtonText", "Canvas", "CanvasText", "Highlight", "HighlightText"};
    return static_cast<unsigned>(driver_colour(0, "background", css[static_cast<int>(color)]));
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
        web_painted();
    }
    return true;
}

namespace {

struct TWatching {
    TBoxWatcher::TState *watcher = nullptr;
    TAnswer answer = TAnswer::Ok;
    bool failOnUnexpected = false;
};

TWatching watching;

} // namespace

struct TBoxWatcher::TState {
    std::function<void()> whileOpen;
    std::vector<TBox> boxes;
};

namespace {

// Each box is noted once it is on screen, inside its modal loop, and closed with its OK button.
void OnBox(const vcl::web::TShownBox &shown) {
    TBoxWatcher::TState *state = watching.watcher;
    const std::vector<std::string> read = Ask("box " + std::to_string(shown.element));
    if (state == nullptr) {
        if (watching.failOnUnexpected) {
            ADD_FAILURE() << "an error box no test expects: " << shown.text;
        }
    } else {
        TBox box;
        box.title = read.size() > 0 ? read[0] : "";
        box.text = read.size() > 1 ? read[1] : "";
        box.stopIcon = read.size() > 2 && read[2] == "stop";
        box.buttons = read.size() > 3 ? std::atoi(read[3].c_str()) : 0;
        box.okButton = read.size() > 4 && read[4] == "OK";
        box.owner = reinterpret_cast<const void *>(static_cast<std::uintptr_t>(shown.owner));
        if (box.title != shown.title || box.text != shown.text) {
            ADD_FAILURE() << "the box shows another text than it was given: " << box.text;
        }
        state->boxes.push_back(box);
        if (state->whileOpen) {
            state->whileOpen();
        }
    }
    if (state == nullptr || watching.answer == TAnswer::Ok) {
        ClickAt(shown.element, ".vcl-box-ok");
        return;
    }
    // The program closes the box once it has its answer; a box still there a moment after
    // Escape was not answered by it.
    Press("Escape");
    const int element = shown.element;
    vcl::web::After(500, [element] {
        if (driver_present(element) != 0) {
            ADD_FAILURE() << "Escape did not answer the box";
            driver_press(element, ".vcl-box-ok");
        }
    });
}

} // namespace

TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen, TAnswer answer)
    : state_(new TState{std::move(whileOpen), {}}) {
    watching.watcher = state_;
    watching.answer = answer;
    vcl::web::ObserveBoxes(OnBox);
}

TBoxWatcher::~TBoxWatcher() {
    watching.watcher = nullptr;
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    return state_->boxes;
}

void FailOnUnexpectedBoxes() {
    watching.failOnUnexpected = true;
    vcl::web::ObserveBoxes(OnBox);
}

std::size_t LongTextLength() {
    return std::size_t(1) << 20;
}

} // namespace driver
