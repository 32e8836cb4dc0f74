#include "vcl/win32/Win32Controls.h"

#include "vcl/win32/Win32Toolkit.h"
#include "vcl/win32/Win32Window.h"

#include <algorithm>
#include <cwchar>
#include <system_error>

namespace vcl::win32 {

TWin32Control::TWin32Control(TWin32Window &parent, TAccessibleKind kind, DWORD exStyle,
    const wchar_t *className, DWORD style)
    : TWin32Object(kind, parent.Faces())
    , parent_(parent) {
    handle_ = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent.Hwnd(), nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    SetWindowLongPtrW(handle_, GWLP_ID, parent.AddControl(*this));
    // The control's own procedure goes in front of the system's. Not through the common
    // controls' subclassing: that finds its data in a window property, which costs Wine a round
    // trip to its server on every message, and reading a field once takes dozens of messages.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    system_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

TWin32Control::~TWin32Control() {
    parent_.RemoveControl(*this);
    if (handle_ != nullptr) {
        Detach();
        DestroyWindow(handle_);
    }
}

void TWin32Control::Detach() noexcept {
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system_));
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

LRESULT CALLBACK TWin32Control::Procedure(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto *control = reinterpret_cast<TWin32Control *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    if (control == nullptr) { // only while the procedure is put in or taken out
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    const WNDPROC system = control->system_;
    // The control and its window may be gone when the message is handled; their toolkit is not.
    TWin32Toolkit &toolkit = control->parent_.Toolkit();
    try {
        if (message == WM_NCDESTROY) {
            // The system destroys the control with its window: the object lives on without it.
            control->Detach();
            control->handle_ = nullptr;
        } else if (const std::optional<LRESULT> result = control->Filter(message, wParam, lParam)) {
            return *result;
        }
    } catch (...) {
        toolkit.KeepError(std::current_exception());
    }
    return CallWindowProcW(system, handle, message, wParam, lParam);
}

std::optional<LRESULT> TWin32Control::Filter(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        return AnswerGetObject(wParam, lParam);
    }
    return std::nullopt;
}

void TWin32Control::SetBounds(const TBounds &bounds) {
    bounds_ = bounds;
    const UINT dpi = Dpi();
    SetWindowPos(handle_, nullptr, Scale(bounds.left, dpi), Scale(bounds.top, dpi),
        Scale(bounds.width, dpi), Scale(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT TWin32Control::Dpi() const {
    return parent_.Dpi();
}

void TWin32Control::FontMade(HFONT font) {
    // The control lets go of the old font only now.
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void TWin32Control::Rescale() {
    if (handle_ != nullptr) {
        SetBounds(bounds_);
        MakeFont();
    }
}

std::string TWin32Control::Text() const {
    if (handle_ == nullptr) {
        return {};
    }
    // Any length: the buffer is as long as the control says its text is.
    const auto length = static_cast<std::size_t>(SendMessageW(handle_, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const LRESULT copied = SendMessageW(handle_, WM_GETTEXT, static_cast<WPARAM>(text.size()),
        reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::min(static_cast<std::size_t>(copied), length));
    return FromWide(text);
}

void TWin32Control::SetText(const std::string &text) {
    // WM_SETTEXT raises no event of the layer's: an edit's EN_CHANGE is not listened to, and a
    // button is not clicked by it.
    SendMessageW(handle_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

namespace {

// The clipboard's text, or nothing when it holds none or another program has it open.
std::optional<std::wstring> ClipboardText(HWND owner) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *locked = static_cast<const wchar_t *>(GlobalLock(data))) {
            // To the first NUL, and never past the memory the clipboard holds.
            text.emplace(locked, wcsnlen(locked, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class TWin32Edit final : public TWin32Control {
public:
    explicit TWin32Edit(TWin32Window &parent)
        : TWin32Control(parent, TAccessibleKind::Field, WS_EX_CLIENTEDGE, L"EDIT",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL) {
        // The default limit is 32767 characters; a single-line field takes up to 0x7FFFFFFE.
        SendMessageW(Hwnd(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    }

protected:
    std::optional<LRESULT> Filter(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PASTE) {
            Paste();
            return 0;
        }
        // Ctrl+A selects the whole field, which older systems' and Wine's EDIT leave out. The
        // keys held are asked for only then: each question is a round trip to Wine's server.
        if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0
            && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
            SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
            return 0;
        }
        if (message == WM_CHAR && wParam == 1) { // the character Ctrl+A makes
            return 0;
        }
        return TWin32Control::Filter(message, wParam, lParam);
    }

private:
    // The single-line EDIT's own paste keeps the text only up to its first line break and drops
    // the rest. The whole text goes in instead, as one step that Ctrl+Z takes back.
    void Paste() {
        if (GetWindowLongPtrW(Hwnd(), GWL_STYLE) & ES_READONLY) {
            return;
        }
        if (const std::optional<std::wstring> text = ClipboardText(Hwnd())) {
            SendMessageW(Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text->c_str()));
        }
    }
};

class TWin32Button final : public TWin32Control {
public:
    TWin32Button(TWin32Window &parent, std::function<void()> onClick)
        : TWin32Control(parent, TAccessibleKind::Button, 0, L"BUTTON",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)
        , onClick_(std::move(onClick)) { }

    void Command(WORD code) override {
        if (code != BN_CLICKED || !onClick_) {
            return;
        }
        // The handler may destroy this button: run a copy, and touch nothing afterwards.
        const std::function<void()> run = onClick_;
        run();
    }

private:
    std::function<void()> onClick_;
};

} // namespace

std::unique_ptr<TNativeControl> CreateEdit(TWin32Window &parent) {
    return std::make_unique<TWin32Edit>(parent);
}

std::unique_ptr<TNativeControl> CreateButton(TWin32Window &parent, std::function<void()> onClick) {
    return std::make_unique<TWin32Button>(parent, std::move(onClick));
}

} // namespace vcl::win32
