#pragma once

// A form's top-level window, of the one window class the forms share.

#include "vcl/win32/Win32Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vcl::win32 {

class TWin32Control;
class TWin32Toolkit;

class TWin32Window final : public TWin32Object<TNativeWindow> {
public:
    TWin32Window(TWin32Toolkit &toolkit, std::function<void()> onGone);
    ~TWin32Window() override;

    void SetOuterBounds(const TBounds &outer) override;
    std::string Caption() const override;
    void SetCaption(const std::string &caption) override;
    void SetColor(TSystemColor color) override;
    std::unique_ptr<TNativeControl> CreateEdit() override;
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override;
    void SetTabOrder(const std::vector<TNativeControl *> &order) override;
    void Show(TWindowState state) override;

    // The figure the system last gave the window as it moved to another monitor, else the one it
    // has from the start.
    UINT Dpi() const override { return dpi_ != 0 ? dpi_ : WindowDpi(Hwnd()); }
    // The toolkit's faces, for the window's controls.
    TFaceCache &Faces() const { return faces_; }
    // The toolkit the window belongs to, which outlives it.
    TWin32Toolkit &Toolkit() const { return toolkit_; }

    // For the controls, which their owners own: the window knows each from its creation, when it
    // gives the control an identifier of its own, until the control tells it that it goes.
    int AddControl(TWin32Control &control);
    void RemoveControl(const TWin32Control &control);

private:
    static LRESULT CALLBACK Procedure(
        HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // The system destroyed the window: the object lives on without one.
    void Gone();
    std::optional<LRESULT> HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnCommand(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> OnControlColor(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnEraseBackground(HDC dc) const;
    void OnActivate(WPARAM wParam);
    std::optional<LRESULT> OnClose();
    void OnEnable(bool enabled);
    std::optional<LRESULT> OnEndSession(bool ending);
    LRESULT OnSetFocus();
    LRESULT OnDpiChanged(UINT dpi, const RECT &suggested);
    TWin32Control *ControlOf(HWND handle) const;

    TWin32Toolkit &toolkit_;
    int color_ = COLOR_BTNFACE;
    UINT dpi_ = 0;
    std::vector<TWin32Control *> controls_;
    HWND lastFocus_ = nullptr;
    bool closeWhenEnabled_ = false;
    // Clear of IDOK and IDCANCEL, which the keyboard interface sends for Enter and Esc.
    int nextId_ = 100;
    std::function<void()> onGone_;
};

} // namespace vcl::win32
