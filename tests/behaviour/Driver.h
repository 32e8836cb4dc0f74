#pragma once

// How the behaviour suite works a backend's windows: as a person would, through the toolkit's own
// input, and reading back what the toolkit itself holds. One driver per backend defines these
// (qt/QtDriver.cpp, win32/Win32Driver.cpp, web/WebDriver.cpp, memory/MemoryDriver.cpp); the suite
// itself knows no toolkit.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/StdCtrls.h"
#include "vcl/WindowState.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace driver {

// The toolkit the application object started (TestMain.cpp).
inline vcl::native::TToolkit &Toolkit() {
    return vcl::Application->Toolkit();
}

// Lets the toolkit handle everything waiting, as the loop would.
void Pump();

// Shows the window and waits until the window system has it on screen; false when it never comes.
bool ShowAndWait(vcl::TNativeWindow &window, vcl::TWindowState state = vcl::TWindowState::Normal);
inline bool ShowAndWait(vcl::TForm &form, vcl::TWindowState state = vcl::TWindowState::Normal) {
    return ShowAndWait(form.Native(), state);
}

// A click with the left mouse button in the middle of the button.
void Click(const vcl::TButton &button);
// Gives the control the keyboard focus, as a click into it would.
void Focus(const vcl::TControl &control);
// Tab, or Shift+Tab, pressed on the control that has the focus.
void Tab(bool backwards);
// The space bar pressed on the control that has the focus.
void Space();
// The text typed key by key into the field, in place of what it held (select all, Delete).
void Type(const vcl::TEdit &edit, const std::string &text);
// A letter key pressed with the modifiers held, on the control that has the focus.
void Chord(char letter, bool control, bool alt, bool shift);
// The selection of an edit control, as the first and one past the last character; and a new one.
std::pair<std::size_t, std::size_t> Selection(const vcl::TEdit &edit);
void Select(const vcl::TEdit &edit, std::size_t first, std::size_t end);
// The window activated as a user switches to it from another.
void Activate(const vcl::TForm &form);
// The toolkit handle (TNativeObject::Handle) of the control that has the focus, or nullptr.
const void *Focused();
// The text, put on the clipboard as another program would, pasted over the whole field with
// the keyboard (select all, then Ctrl+V).
void Paste(const vcl::TEdit &edit, const std::string &text);
// Ctrl+Z in the field.
void Undo(const vcl::TEdit &edit);
// Ctrl+C, or with cut Ctrl+X, pressed in the field that has the focus, on its selection; and the
// text the clipboard holds then, as another program pastes it.
std::string CopyOut(const vcl::TEdit &edit, bool cut);
// What the toolkit's own control holds now: an edit control's text, a button's caption.
std::string Shown(const vcl::TControl &control);

// The window closed as the user closes it: the window system's close, as from the title bar.
void CloseByUser(vcl::TNativeWindow &window);
// The toolkit's window destroyed under the layer, not by the core.
void DestroyNatively(vcl::TNativeWindow &window);
// Neither of these two handles what follows from it; Pump, or the loop running, does.
// Queues the event to run in the loop as a timer of no delay would: inside a box's own loop when
// one is open by then.
void Post(std::function<void()> event);
// Runs the application's loop with whileRunning queued to run in it; false when the loop had
// not ended after timeoutMs (the driver then ends it itself).
bool RunLoop(const std::function<void()> &whileRunning, int timeoutMs = 5000);
// The same with the toolkit's own loop, TToolkit::Run, which only TToolkit::Quit ends.
bool RunToolkitLoop(const std::function<void()> &whileRunning, int timeoutMs = 5000);
// For the drivers whose toolkit keeps time, whose RunLoop and RunToolkitLoop (Loops.cpp) are
// built on it: the event run in the loop once delayMs have passed, as Post's are, and a number
// that Cancel takes, to stop it if it has not run and to free it either way.
int After(int delayMs, std::function<void()> event);
void Cancel(int timer);

// How the window shows now, and whether it is the active window.
vcl::TWindowState ShownState(const vcl::TForm &form);
bool IsActive(const vcl::TForm &form);
// Whether the window system has the one window above the other; and whether it keeps windows in
// an order at all (a virtual screen may keep none, nor activate another window when one goes).
bool IsAbove(const vcl::TForm &upper, const vcl::TForm &lower);
bool StacksWindows();
// Whether the platform shows a window without activating it when asked; a virtual screen may
// activate every window it shows.
bool ShowsWithoutActivating();

// The colours a control is painted with, read from the pixels the toolkit drew (its background,
// and the ink of its text), and the platform's colour for a system colour, as 0xRRGGBB.
struct TPainted {
    unsigned background = 0;
    unsigned text = 0;
};
TPainted PaintedColours(const vcl::TControl &control);
unsigned FormBackground(const vcl::TForm &form);
unsigned SystemColour(vcl::TSystemColor color);

// The font the toolkit draws a control's text with, as the toolkit realised it: whether what it
// found for the described face draws a narrow and a wide letter with the same advance, its
// character height in pixels, and its styles; and the name of the face the toolkit was asked
// for, as it holds it.
struct TDrawnFont {
    bool fixedPitch = false;
    int pixelHeight = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    std::string face;
};
TDrawnFont DrawnFont(const vcl::TControl &control);

// What the platform's accessibility interface gives a screen reader of a window or control.
struct TAccessible {
    std::string name;
    std::string description;
    std::string value; // an edit control's text
    // One word for the role, the same on every platform: "window", "text", "button".
    std::string role;
    // The button's default action, as the platform names it ("Press").
    std::string defaultAction;
};
TAccessible AccessibleOf(const vcl::TForm &form);
// The toolkit handles of the window's controls in the order a screen reader goes through them.
std::vector<const void *> ReadingOrder(const vcl::TForm &form);
TAccessible AccessibleOf(const vcl::TControl &control);
// Runs a control's default action through the accessibility interface; false when it has none.
bool DoDefaultAction(const vcl::TControl &control);

// The modal error boxes opened meanwhile: each is noted once on screen, inside its own modal
// loop (the program's, where the box does not wait), and closed with its OK button, or with the
// Escape key, so a test never blocks on one. Make it before the box opens; one at a time.
struct TBox {
    std::string title;
    std::string text;
    bool stopIcon = false;
    int buttons = 0;
    bool okButton = false;
    const void *owner = nullptr; // the toolkit handle of the window that owns it
};
enum class TAnswer { Ok, Escape };
class TBoxWatcher {
public:
    // whileOpen runs while a box is on screen, before it is answered.
    explicit TBoxWatcher(std::function<void()> whileOpen = {}, TAnswer answer = TAnswer::Ok);
    ~TBoxWatcher();
    TBoxWatcher(const TBoxWatcher &) = delete;
    TBoxWatcher &operator=(const TBoxWatcher &) = delete;

    const std::vector<TBox> &Boxes() const;

    struct TState;

private:
    TState *state_;
};

// From now on a box that opens while no TBoxWatcher watches fails the running test at once,
// with the box's text, and is closed, so that the test goes on to its end.
void FailOnUnexpectedBoxes();

// The longest text the toolkit's edit control takes and gives back in reasonable time.
std::size_t LongTextLength();

// The desktop entry the windows belong to, as the platform holds it; asked only where the toolkit
// says it has desktop entries (TCapability::DesktopFileName).
std::string DesktopFileName();

} // namespace driver
