#pragma once

// The toolkit while it runs: the message loop, what it keeps of a failure meanwhile, the forms'
// window class and the fonts found. The application object owns it (vcl::native::Start) and its
// windows reach it through their own objects, so nothing of it outlives the toolkit.

#include "vcl/Native.h"
#include "vcl/WindowState.h"
#include "vcl/win32/Win32Api.h"
#include "vcl/win32/Win32Graphics.h"
#include "vcl/win32/Win32WindowClass.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vcl::win32 {

class TWin32Toolkit final : public native::TToolkit {
public:
    TWin32Toolkit();
    ~TWin32Toolkit() override;

    std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) override;
    std::optional<std::string> Resource(const std::string &name) override;
    bool SetApplicationIcon(const std::string &resource) override;
    std::string ExecutablePath() override;
    // The show command the process is started with; no desktop entries.
    bool HasCapability(native::TCapability capability) const override {
        return capability == native::TCapability::StartupState;
    }
    TWindowState StartupState() override;
    // Handles messages until Quit is called, or until a WM_QUIT from elsewhere.
    bool Run(std::function<int()> ended) override;
    // Makes the innermost Run return once the message being handled is done. It leaves the
    // thread's queue alone, so a message box that opens meanwhile stays until it is closed.
    void Quit() override;
    void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
        std::function<void()> onClosed) override;

    // One message as the loop handles it: the keyboard interface (Tab, Shift+Tab, Space) of the
    // form it is for, then the window procedure.
    void ProcessMessage(MSG &message);

    // No exception leaves a window procedure or a callback of the system: one that reaches it is
    // kept here, by the toolkit of the procedure's window, and thrown again by the message loop
    // once the system's frames are off the stack.
    void KeepError(std::exception_ptr error) noexcept;
    void RethrowKeptError();

    // The session ends (WM_ENDSESSION): the process goes once the windows have.
    void SessionEnds() { sessionEnding_ = true; }
    bool SessionEnding() const { return sessionEnding_; }

    TFormClass &FormClass() { return formClass_; }
    // Whether the window is a form's, of this toolkit's form class.
    bool IsFormWindow(HWND handle) const { return formClass_.IsForm(handle); }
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

// How a window shows for the show command a process is started with, if any: only 3 maximises
// and only 7 minimises (without taking the focus); Wine's "start /min" passes 2, which shows
// normally.
TWindowState StateForShowCommand(std::optional<int> command);

} // namespace vcl::win32
