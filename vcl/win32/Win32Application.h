#pragma once

// The toolkit while it runs: the message loop, what it keeps of a failure meanwhile, the forms'
// window class and the fonts found. The application object owns it (vcl::native::Start), so
// nothing of it outlives the toolkit.

#include "vcl/Native.h"
#include "vcl/WindowState.h"
#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Graphics.h"
#include "vcl/win32/Win32WindowClass.h"

#include <exception>
#include <optional>

namespace vcl::win32 {

class TWin32Toolkit final : public native::TToolkit {
public:
    TWin32Toolkit();
    ~TWin32Toolkit() override;

    // The toolkit that runs, or nullptr before Start and after it is gone.
    static TWin32Toolkit *Running();
    // The same, for what needs one; throws std::logic_error when there is none.
    static TWin32Toolkit &Current();

    // Handles messages until Quit is called, or until a WM_QUIT from elsewhere.
    void Run();
    // Makes the innermost Run return once the message being handled is done. It leaves the
    // thread's queue alone, so a message box that opens meanwhile stays until it is closed.
    void Quit();

    void KeepError(std::exception_ptr error) noexcept;
    void RethrowKeptError();

    // The session ends (WM_ENDSESSION): the process goes once the windows have.
    void SessionEnds() { sessionEnding_ = true; }
    bool SessionEnding() const { return sessionEnding_; }

    TFormClass &FormClass() { return formClass_; }
    TFaceCache &Faces() { return faces_; }

private:
    bool comStarted_ = false;
    std::exception_ptr keptError_;
    int runs_ = 0; // Run calls under way
    bool quitAsked_ = false;
    bool sessionEnding_ = false;
    TFormClass formClass_;
    TFaceCache faces_;
};

// One message as the loop handles it: the keyboard interface (Tab, Shift+Tab, Space) of the
// form it is for, then the window procedure.
void ProcessMessage(MSG &message);
// Handles every message already waiting, as the loop does; for tests, which drive input through
// the queue. A WM_QUIT stays for the loop that runs the program.
void ProcessWaitingMessages();

// No exception leaves a window procedure or a callback of the system: one that reaches it is
// kept by the running toolkit and thrown again by the message loop once the system's frames are
// off the stack.
void KeepError(std::exception_ptr error) noexcept;
void RethrowKeptError();

// Whether the window is a form's, of the running toolkit's form class.
bool IsFormWindow(HWND handle);

// How a window shows for the show command a process is started with, if any: only 3 maximises
// and only 7 minimises (without taking the focus); Wine's "start /min" passes 2, which shows
// normally.
TWindowState StateForShowCommand(std::optional<int> command);

} // namespace vcl::win32
