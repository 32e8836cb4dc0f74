#pragma once

// The layer's native windows and controls on the system's own window classes: one registered
// class for the forms, the system's EDIT and BUTTON for the controls.

#include "WinApi.h"
#include "WinHandles.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vcl::win32 {

// A function of a newer system, or nullptr where it is missing.
template <class Function>
Function SystemFunction(const wchar_t *module, const char *name) {
    const FARPROC function = GetProcAddress(GetModuleHandleW(module), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(function));
}

// The colour of the system's scheme (COLOR_...) that shows a colour a description names.
int SystemColorIndex(TSystemColor color);

// The pixels per inch of the display a window is on. The layer's positions, sizes and font
// heights are at 96 and scale to it.
UINT WindowDpi(HWND window);
inline int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), 96);
}

// The font a described font is drawn with at that many pixels per inch. A face that is not
// installed falls back by kind: a fixed-pitch one for a fixed-pitch name, the system's default
// font for the windows otherwise.
LOGFONTW LogFont(const TFont &font, UINT dpi);
bool FontInstalled(const std::wstring &face);

class TWin32Window;

// A system control on a form's window. The control learns through its subclass when the system
// destroys it with its window, and touches nothing of it afterwards.
class TWin32Control : public TNativeControl {
public:
    TWin32Control(TWin32Window &window, DWORD exStyle, const wchar_t *className, DWORD style);
    ~TWin32Control() override;
    TWin32Control(const TWin32Control &) = delete;
    TWin32Control &operator=(const TWin32Control &) = delete;

    void SetBounds(const TBounds &bounds) override;
    void SetFont(const TFont &font) override;
    std::string Text() const override;
    void SetText(const std::string &text) override;
    void SetAccessibleName(const std::string &name) override;
    void SetAccessibleDescription(const std::string &description) override;
    void *Handle() const override { return handle_; }

    HWND Window() const { return handle_; }
    const TFont &Font() const { return font_; }

    // Places the control and makes its font anew at its window's pixels per inch.
    void Rescale();
    // A notification the control sent its window (WM_COMMAND). The control, its window and their
    // owners may be gone when it returns.
    virtual void Command(WORD /*code*/) { }

protected:
    // A message for the control before the system's class sees it; true when it is handled.
    virtual bool Filter(UINT /*message*/, WPARAM /*wParam*/, LRESULT & /*result*/) { return false; }

private:
    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
        UINT_PTR id, DWORD_PTR data) noexcept;

    TWin32Window &window_;
    HWND handle_;
    TBounds bounds_;
    TFont font_;
    TFontHandle hfont_;
};

// A form's top-level window.
class TWin32Window final : public TNativeWindow {
public:
    TWin32Window();
    ~TWin32Window() override;
    TWin32Window(const TWin32Window &) = delete;
    TWin32Window &operator=(const TWin32Window &) = delete;

    void SetOuterBounds(const TBounds &outer) override;
    std::string Caption() const override;
    void SetCaption(const std::string &caption) override;
    void SetColor(TSystemColor color) override;
    void SetFont(const TFont &font) override;
    void SetAccessibleName(const std::string &name) override;
    void SetAccessibleDescription(const std::string &description) override;
    std::unique_ptr<TNativeControl> CreateEdit() override;
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override;
    void SetTabOrder(const std::vector<TNativeControl *> &order) override;
    void Show(TWindowState state) override;
    void *Handle() const override { return handle_; }

    HWND Window() const { return handle_; }
    UINT Dpi() const { return WindowDpi(handle_); }

    // For the controls: each comes with an identifier of its own and tells the window it goes.
    int Adopt(TWin32Control &control);
    void Forget(const TWin32Control &control);

private:
    friend LRESULT CALLBACK FormProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
    TWin32Control *ControlOf(HWND handle) const;
    void Rescale(const RECT &suggested);

    HWND handle_;
    TBounds outer_;
    int color_ = COLOR_BTNFACE;
    TFont font_;
    TFontHandle hfont_;
    std::vector<TWin32Control *> controls_;
    HWND lastFocus_ = nullptr;
    int nextId_
        = 100; // clear of IDOK and IDCANCEL, which the keyboard interface sends for Enter and Esc
};

LRESULT CALLBACK FormProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// The window class of the forms; its big and small icon are the application's.
inline constexpr const wchar_t *kFormClassName = L"vcl.Form";
bool IsFormWindow(HWND handle);
void SetFormIcons(TIconHandle big, TIconHandle small);
void UnregisterFormClass();
// The window whose end ends the message loop (WM_QUIT with 0), or none.
void SetMainWindow(HWND handle);

// One message as the loop handles it: the keyboard interface (Tab, Shift+Tab, Space) of the
// form it is for, then the window procedure.
void ProcessMessage(MSG &message);
// Handles every message already waiting, as the loop does; for tests, which drive input through
// the queue.
void ProcessWaitingMessages();

// No exception leaves a window procedure or a callback of the system: one that reaches it is
// kept and thrown again by the message loop once the system's frames are off the stack.
void KeepError(std::exception_ptr error) noexcept;
void RethrowKeptError();

// The windows behind the layer's objects, for the backend's tests.
inline HWND Handle(const TForm &form) {
    return static_cast<HWND>(form.Native().Handle());
}
inline HWND Handle(const TControl &control) {
    return static_cast<HWND>(control.Native().Handle());
}

} // namespace vcl::win32
