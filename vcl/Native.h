#pragma once

// What a backend gives the layer: native windows and controls, the message loop, the error box
// and the program's resources. Every rule lives in the core; a backend creates, sets and reports,
// and is chosen when the program is linked (vcl/qt, vcl/win32, vcl/web, or vcl/memory for the
// core's tests). Texts are UTF-8 here, positions and sizes pixels at 96 pixels per inch: a backend
// scales them to its display.

#include "vcl/Graphics.h"
#include "vcl/WindowState.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

// What windows and controls alike have.
class TNativeObject {
public:
    TNativeObject() = default;
    virtual ~TNativeObject() = default;
    TNativeObject(const TNativeObject &) = delete;
    TNativeObject &operator=(const TNativeObject &) = delete;

    virtual void SetFont(const TFont &font) = 0;
    // What a screen reader names and describes the object by.
    virtual void SetAccessibleName(const std::string &name) = 0;
    virtual void SetAccessibleDescription(const std::string &description) = 0;

    // The toolkit's own object (a QWidget *, an HWND), or nullptr once the system destroyed it:
    // the backend finds its own objects by it, and its tests the widgets.
    virtual void *Handle() const = 0;
};

// An edit control or a button, a child of a native window. Setting a text from code raises no
// event of the control's.
class TNativeControl : public TNativeObject {
public:
    // Left and Top are relative to the window's client area.
    virtual void SetBounds(const TBounds &bounds) = 0;
    // An edit control's text, a button's caption.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string &text) = 0;
};

// A top-level window. Destroying it destroys its controls' native parts too, so the core destroys
// the controls first.
class TNativeWindow : public TNativeObject {
public:
    // The outer rectangle, frame and caption included, on the screen.
    virtual void SetOuterBounds(const TBounds &outer) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetColor(TSystemColor color) = 0;

    virtual std::unique_ptr<TNativeControl> CreateEdit() = 0;
    // onClick runs when the user presses the button. It may destroy the window and the button:
    // the backend touches neither once it has returned.
    virtual std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) = 0;
    // The order in which Tab moves the focus through the controls.
    virtual void SetTabOrder(const std::vector<TNativeControl *> &order) = 0;

    virtual void Show(TWindowState state) = 0;
};

namespace native {

// What the seam asks that not every platform can do. A toolkit says which it can
// (TToolkit::HasCapability), and the core asks for the others nowhere.
enum class TCapability {
    // The windows belong to a desktop entry, by which a desktop finds their icon
    // (SetDesktopFileName).
    DesktopFileName,
    // The system may ask the process's first window to show maximised or minimised
    // (StartupState).
    StartupState,
};

// The toolkit while it runs, with everything the backend keeps between calls: stopping the
// toolkit is destroying this. The application object owns the one there is and its forms make
// their windows through it, so no static object outlives the toolkit, not even when the toolkit
// itself ends the process (a display gone).
class TToolkit {
public:
    TToolkit() = default;
    virtual ~TToolkit() = default;
    TToolkit(const TToolkit &) = delete;
    TToolkit &operator=(const TToolkit &) = delete;

    // onGone runs once when the window leaves the screen for good other than by the core's
    // destroying it: the user closed it, or the system destroyed it. It may destroy the window's
    // object.
    virtual std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) = 0;

    // A resource stored with the program under that name, or nothing when there is none.
    virtual std::optional<std::string> Resource(const std::string &name) = 0;
    // Makes the icon resource of that name the application's icon; false when there is none.
    virtual bool SetApplicationIcon(const std::string &resource) = 0;
    virtual std::string ExecutablePath() = 0;

    // Whether the toolkit can do that; what it cannot, it is not asked for, and a toolkit without
    // it need not define the member: the base refuses it.
    virtual bool HasCapability(TCapability capability) const = 0;
    // The desktop entry the windows belong to, without ".desktop" (DesktopFileName).
    virtual void SetDesktopFileName(const std::string & /*name*/) {
        throw std::logic_error("the toolkit has no desktop entries");
    }
    // How the system asked this process's first window to show (StartupState).
    virtual TWindowState StartupState() {
        throw std::logic_error("the toolkit is passed no start-up state");
    }

    // Handles events until Quit is called; the core decides when that is. A desktop's loop runs
    // inside Run, which returns true once it has ended. A page's loop is the page's: Run hands it
    // over and returns false at once, and the toolkit calls ended once Quit has ended the loop,
    // from the page, with nothing of the program's on the stack; ended returns the program's
    // status, which the page keeps as a process keeps what main returns.
    virtual bool Run(std::function<int()> ended) = 0;
    // Makes the loop end once the event being handled is done. The core calls it only while it
    // runs and no box is open.
    virtual void Quit() = 0;

    // A modal box with the text as given, a stop icon and one OK button, owned by the window
    // given, or by none. onClosed runs once, when the user has closed the box; the owner may be
    // gone by then. A toolkit whose box has a loop of its own runs it before it returns; one that
    // cannot wait returns at once and runs it from its loop, unless the toolkit goes first.
    virtual void ShowErrorBox(TNativeWindow *owner, const std::string &title,
        const std::string &text, std::function<void()> onClosed)
        = 0;
};

// Starts the toolkit of the backend the program is linked with. argc is kept by reference for as
// long as the toolkit runs.
std::unique_ptr<TToolkit> Start(int &argc, char **argv);

} // namespace native

} // namespace vcl
