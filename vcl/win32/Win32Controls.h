#pragma once

// The system's EDIT and BUTTON on a form's window. A control learns through its subclass when
// the system destroys it with its window, and touches nothing of it afterwards.

#include "vcl/win32/Win32Object.h"

#include <functional>
#include <memory>
#include <optional>

namespace vcl::win32 {

class TWin32Window;

class TWin32Control : public TWin32Object<TNativeControl> {
public:
    TWin32Control(TWin32Window &parent, TAccessibleKind kind, DWORD exStyle,
        const wchar_t *className, DWORD style);
    ~TWin32Control() override;

    void SetBounds(const TBounds &bounds) override;
    std::string Text() const override;
    void SetText(const std::string &text) override;

    // Places the control and makes its font anew at its window's pixels per inch.
    void Rescale();
    UINT Dpi() const override;
    // A notification the control sent its window (WM_COMMAND). The control, its window and their
    // owners may be gone when it returns.
    virtual void Command(WORD /*code*/) { }

protected:
    // A message for the control before the system's class sees it, or nothing to pass it on.
    virtual std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(
        HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // Gives the control back its system procedure and lets go of it.
    void Detach() noexcept;
    void FontMade(HFONT font) override;

    TWin32Window &parent_; // the form's window the control is in
    TBounds bounds_;
    WNDPROC system_ = nullptr; // the procedure of the system's class
};

std::unique_ptr<TNativeControl> CreateEdit(TWin32Window &parent);
std::unique_ptr<TNativeControl> CreateButton(TWin32Window &parent, std::function<void()> onClick);

} // namespace vcl::win32
