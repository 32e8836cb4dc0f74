#include "Win32Native.h"
#include "WinText.h"

#include <algorithm>
#include <system_error>

namespace vcl::win32 {

namespace {

ATOM formClass = 0;
TIconHandle bigIcon, smallIcon;

void RegisterFormClass() {
    if (formClass != 0) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = bigIcon.get();
    windowClass.hIconSm = smallIcon.get();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kFormClassName;
    formClass = RegisterClassExW(&windowClass);
    if (formClass == 0) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "RegisterClassExW");
    }
}

BOOL CALLBACK FindFormWindow(HWND handle, LPARAM found) {
    if (IsFormWindow(handle)) {
        *reinterpret_cast<HWND *>(found) = handle;
        return FALSE;
    }
    return TRUE;
}

HWND mainWindow = nullptr;

} // namespace

bool IsFormWindow(HWND handle) {
    return formClass != 0 && handle != nullptr
        && GetClassLongPtrW(handle, GCW_ATOM) == static_cast<ULONG_PTR>(formClass);
}

void SetFormIcons(TIconHandle big, TIconHandle small) {
    if (formClass != 0) {
        HWND window = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindFormWindow, reinterpret_cast<LPARAM>(&window));
        if (window != nullptr) {
            // The icons belong to the class, so one window changes them for all.
            SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(big.get()));
            SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small.get()));
        } else {
            // No window uses the class yet: the next one registers it with the icons.
            UnregisterClassW(kFormClassName, GetModuleHandleW(nullptr));
            formClass = 0;
        }
    }
    bigIcon = std::move(big);
    smallIcon = std::move(small);
}

void UnregisterFormClass() {
    if (formClass != 0 && UnregisterClassW(kFormClassName, GetModuleHandleW(nullptr))) {
        formClass = 0;
        bigIcon.reset();
        smallIcon.reset();
    }
}

void SetMainWindow(HWND handle) {
    mainWindow = handle;
}

LRESULT CALLBACK FormProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    try {
        auto *window = reinterpret_cast<TWin32Window *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
        if (message == WM_DESTROY && handle == mainWindow) {
            PostQuitMessage(0);
        }
        if (window != nullptr) {
            if (message == WM_NCDESTROY) {
                // The system destroys the window (the user closed it): the object lives on
                // without one.
                SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
                window->handle_ = nullptr;
            } else {
                LRESULT result = 0;
                // The window may be gone when this returns.
                if (window->HandleMessage(message, wParam, lParam, result)) {
                    return result;
                }
            }
        }
        return DefWindowProcW(handle, message, wParam, lParam);
    } catch (...) {
        KeepError(std::current_exception());
        return 0;
    }
}

TWin32Window::TWin32Window() {
    RegisterFormClass();
    // At a place of its own rather than CW_USEDEFAULT, which would take the start-up show
    // command for the first window instead of the state the layer asks for.
    handle_ = CreateWindowExW(0, kFormClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
        0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32Window::~TWin32Window() {
    if (handle_ != nullptr) {
        // Late messages (WM_DESTROY, WM_NCDESTROY) find no object.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void TWin32Window::SetOuterBounds(const TBounds &outer) {
    outer_ = outer;
    const UINT dpi = Dpi();
    // Win32 takes a top-level window's outer rectangle as it is, frame and caption included.
    SetWindowPos(handle_, nullptr, Scale(outer.left, dpi), Scale(outer.top, dpi),
        Scale(outer.width, dpi), Scale(outer.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string TWin32Window::Caption() const {
    if (handle_ == nullptr) {
        return {};
    }
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(handle_, caption.data(), static_cast<int>(caption.size()))));
    return FromWide(caption);
}

void TWin32Window::SetCaption(const std::string &caption) {
    SetWindowTextW(handle_, ToWide(caption).c_str());
}

void TWin32Window::SetColor(TSystemColor color) {
    color_ = SystemColorIndex(color);
    InvalidateRect(handle_, nullptr, TRUE);
}

void TWin32Window::SetFont(const TFont &font) {
    font_ = font;
    const LOGFONTW logFont = LogFont(font, Dpi());
    hfont_.reset(CreateFontIndirectW(&logFont));
}

// Screen readers name a window by its caption and a control by its text. Other names would go
// through the annotation service (IAccPropServices), which Wine only stubs: left out until it can
// be tested.
void TWin32Window::SetAccessibleName(const std::string & /*name*/) { }
void TWin32Window::SetAccessibleDescription(const std::string & /*description*/) { }

namespace {

class TWin32Edit final : public TWin32Control {
public:
    explicit TWin32Edit(TWin32Window &window)
        : TWin32Control(window, WS_EX_CLIENTEDGE, L"EDIT",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL) {
        // The default limit is 32767 characters; a single-line field takes up to 0x7FFFFFFE.
        SendMessageW(Window(), EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
    }

protected:
    bool Filter(UINT message, WPARAM wParam, LRESULT &result) override {
        // Ctrl+A selects the whole field, which older systems' and Wine's EDIT leave out.
        const bool control = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
        if (message == WM_KEYDOWN && wParam == 'A' && control && GetKeyState(VK_SHIFT) >= 0) {
            SendMessageW(Window(), EM_SETSEL, 0, -1);
            result = 0;
            return true;
        }
        if (message == WM_CHAR && wParam == 1) { // the character Ctrl+A makes
            result = 0;
            return true;
        }
        return false;
    }
};

class TWin32Button final : public TWin32Control {
public:
    TWin32Button(TWin32Window &window, std::function<void()> onClick)
        : TWin32Control(window, 0, L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)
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

std::unique_ptr<TNativeControl> TWin32Window::CreateEdit() {
    return std::make_unique<TWin32Edit>(*this);
}

std::unique_ptr<TNativeControl> TWin32Window::CreateButton(std::function<void()> onClick) {
    return std::make_unique<TWin32Button>(*this, std::move(onClick));
}

void TWin32Window::SetTabOrder(const std::vector<TNativeControl *> &order) {
    // Tab follows the controls' z-order: each goes below the one before it.
    for (TNativeControl *control : order) {
        SetWindowPos(static_cast<HWND>(control->Handle()), HWND_BOTTOM, 0, 0, 0, 0,
            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void TWin32Window::Show(TWindowState state) {
    switch (state) {
    case TWindowState::Maximized:
        ShowWindow(handle_, SW_SHOWMAXIMIZED);
        break;
    case TWindowState::Minimized:
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        return;
    case TWindowState::Normal:
        ShowWindow(handle_, SW_SHOWNORMAL);
        break;
    }
    UpdateWindow(handle_);
}

int TWin32Window::Adopt(TWin32Control &control) {
    controls_.push_back(&control);
    return nextId_++;
}

void TWin32Window::Forget(const TWin32Control &control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

TWin32Control *TWin32Window::ControlOf(HWND handle) const {
    if (handle == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(controls_.begin(), controls_.end(),
        [handle](const TWin32Control *control) { return control->Window() == handle; });
    return found != controls_.end() ? *found : nullptr;
}

void TWin32Window::Rescale(const RECT &suggested) {
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetFont(font_);
    for (TWin32Control *control : controls_) {
        control->Rescale();
    }
}

bool TWin32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (message) {
    case WM_COMMAND:
        if (TWin32Control *control = ControlOf(reinterpret_cast<HWND>(lParam))) {
            // The control's handler may destroy this window: nothing of it is touched after.
            control->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const TWin32Control *control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (control == nullptr) {
            return false;
        }
        const auto dc = reinterpret_cast<HDC>(wParam);
        // An edit that takes input stands on the window colour, anything else on the form's.
        const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : color_;
        SetTextColor(dc, GetSysColor(SystemColorIndex(control->Font().color)));
        SetBkColor(dc, GetSysColor(background));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        return true;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle_, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(color_));
        result = 1;
        return true;
    }
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(hfont_.get());
        return true;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(handle_, focus)) {
                lastFocus_ = focus;
            }
        }
        return false;
    case WM_SETFOCUS: {
        // As a dialog does: the focus goes back to the control that had it, or to the first.
        HWND target = lastFocus_ != nullptr && IsChild(handle_, lastFocus_)
            ? lastFocus_
            : GetNextDlgTabItem(handle_, nullptr, FALSE);
        if (target != nullptr) {
            SetFocus(target);
        }
        result = 0;
        return true;
    }
    case WM_NEXTDLGCTL: {
        // The keyboard interface asks for this on Tab; a window that is not a dialog answers it
        // itself.
        HWND next = nullptr;
        if (LOWORD(lParam) != 0) {
            next = reinterpret_cast<HWND>(wParam);
        } else {
            const HWND focus = GetFocus();
            next = GetNextDlgTabItem(handle_,
                focus != nullptr && IsChild(handle_, focus) ? focus : nullptr, wParam != 0);
        }
        if (next != nullptr) {
            SetFocus(next);
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
                SendMessageW(next, EM_SETSEL, 0, -1);
            }
        }
        result = 0;
        return true;
    }
    case WM_DPICHANGED:
        Rescale(*reinterpret_cast<const RECT *>(lParam));
        result = 0;
        return true;
    default:
        return false;
    }
}

TWin32Control::TWin32Control(
    TWin32Window &window, DWORD exStyle, const wchar_t *className, DWORD style)
    : window_(window) {
    handle_ = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, window.Window(), nullptr,
        GetModuleHandleW(nullptr), nullptr);
    if (handle_ == nullptr) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
    SetWindowLongPtrW(handle_, GWLP_ID, window.Adopt(*this));
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowSubclass(handle_, Procedure, 0, 0);
}

TWin32Control::~TWin32Control() {
    window_.Forget(*this);
    if (handle_ != nullptr) {
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

LRESULT CALLBACK TWin32Control::Procedure(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) noexcept {
    try {
        auto *control = reinterpret_cast<TWin32Control *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
        if (message == WM_NCDESTROY) {
            RemoveWindowSubclass(handle, Procedure, id);
            if (control != nullptr) {
                SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
                control->handle_ = nullptr;
            }
        } else if (control != nullptr) {
            LRESULT result = 0;
            if (control->Filter(message, wParam, result)) {
                return result;
            }
        }
    } catch (...) {
        KeepError(std::current_exception());
    }
    return DefSubclassProc(handle, message, wParam, lParam);
}

void TWin32Control::SetBounds(const TBounds &bounds) {
    bounds_ = bounds;
    const UINT dpi = window_.Dpi();
    SetWindowPos(handle_, nullptr, Scale(bounds.left, dpi), Scale(bounds.top, dpi),
        Scale(bounds.width, dpi), Scale(bounds.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Control::SetFont(const TFont &font) {
    font_ = font;
    const LOGFONTW logFont = LogFont(font, window_.Dpi());
    TFontHandle hfont(CreateFontIndirectW(&logFont));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont.get()), TRUE);
    // The control has let go of the old font only now.
    hfont_ = std::move(hfont);
}

void TWin32Control::Rescale() {
    if (handle_ != nullptr) {
        SetBounds(bounds_);
        SetFont(font_);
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

// As for the window: the control's text is its name.
void TWin32Control::SetAccessibleName(const std::string & /*name*/) { }
void TWin32Control::SetAccessibleDescription(const std::string & /*description*/) { }

} // namespace vcl::win32

namespace vcl::native {

std::unique_ptr<TNativeWindow> CreateNativeWindow() {
    return std::make_unique<win32::TWin32Window>();
}

} // namespace vcl::native
