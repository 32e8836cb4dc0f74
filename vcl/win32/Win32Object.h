#pragma once

// What a form's window and a control alike hold over their HWND: the handle, the font made for
// it and what a screen reader names it by.

#include "vcl/Native.h"
#include "vcl/win32/Win32Accessibility.h"
#include "vcl/win32/Win32Graphics.h"
#include "vcl/win32/Win32Handles.h"
#include "vcl/win32/Win32Text.h"

#include <memory>
#include <string>

namespace vcl::win32 {

template <class Interface>
class TWin32Object : public Interface {
public:
    void SetFont(const TFont &font) override {
        font_ = font;
        MakeFont();
    }
    void SetAccessibleName(const std::string &name) override { names_->name = ToWide(name); }
    void SetAccessibleDescription(const std::string &description) override {
        names_->description = ToWide(description);
    }
    void *Handle() const override { return handle_; }

    // The object's own window (a control's, not its form's); nullptr once the system has
    // destroyed it.
    HWND Hwnd() const { return handle_; }
    const TFont &Font() const { return font_; }

protected:
    // The faces are the toolkit's.
    TWin32Object(TAccessibleKind kind, TFaceCache &faces)
        : faces_(faces)
        , kind_(kind) { }

    // The pixels per inch the object is drawn at.
    virtual UINT Dpi() const = 0;

    // The font anew at the object's pixels per inch, as the described one; the window has it
    // through FontMade before the old one goes.
    void MakeFont() {
        const LOGFONTW logFont = LogFont(font_, Dpi(), faces_);
        TFontHandle font(CreateFontIndirectW(&logFont));
        FontMade(font.get());
        hfont_ = std::move(font);
    }
    virtual void FontMade(HFONT /*font*/) { }
    HFONT FontHandle() const { return hfont_.get(); }

    std::optional<LRESULT> AnswerGetObject(WPARAM flags, LPARAM objectId) const {
        return win32::AnswerGetObject(handle_, flags, objectId, kind_, names_);
    }

    HWND handle_ = nullptr;
    TFaceCache &faces_;

private:
    TAccessibleKind kind_;
    TFont font_;
    TFontHandle hfont_;
    std::shared_ptr<TAccessibleNames> names_ = std::make_shared<TAccessibleNames>();
};

} // namespace vcl::win32
