#include "vcl/win32/Win32Window.h"

#include "vcl/win32/Win32Controls.h"
#include "vcl/win32/Win32Toolkit.h"

#include <algorithm>
#include <exception>
#include <system_error>

namespace vcl::win32 {

LRESULT CALLBACK TWin32Window::Procedure(
    HWND handle, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // Whatever throws is the window's doing, which the message may destroy: its toolkit outlives
    // it, and keeps the error.
    TWin32Toolkit *toolkit = nullptr;
    try {
        if (message == WM_NCCREATE) {
            // The object comes with the window: CreateWindowExW's last argument.
            auto *created = static_cast<TWin32Window *>(
                reinterpret_cast<const CREATESTRUCTW *>(lParam)->lpCreateParams);
            created->handle_ = handle;
            SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        }
        auto *window = reinterpret_cast<TWin32Window *>(GetWindowLongPtrW(handle, GWLP_USERDATA));
        if (window != nullptr) {
            toolkit = &window->toolkit_;
        }
        if (window != nullptr && message == WM_NCDESTROY) {
            // Not the core's doing: it detaches the window before destroying it.
            window->Gone();
        } else if (window != nullptr) {
            // The window may be gone when this returns.
            if (const std::optional<LRESULT> result
                = window->HandleMessage(message, wParam, lParam)) {
                return *result;
            }
        }
    } catch (...) {
        if (toolkit == nullptr) {
            std::terminate(); // nothing but a window of ours throws
        }
        toolkit->KeepError(std::current_exception());
        if (message == WM_NCCREATE) {
            return FALSE;
        }
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}

void TWin32Window::Gone() {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    handle_ = nullptr;
    // It may destroy this object: a copy runs, and nothing of this is touched afterwards.
    if (const std::function<void()> report = std::exchange(onGone_, nullptr)) {
        report();
    }
}

TWin32Window::TWin32Window(TWin32Toolkit &toolkit, std::function<void()> onGone)
    : TWin32Object(TAccessibleKind::Form, toolkit.Faces())
    , toolkit_(toolkit)
    , onGone_(std::move(onGone)) {
    toolkit_.FormClass().Register(Procedure);
    // At a place of its own rather than CW_USEDEFAULT, which would take the start-up show
    // command for the first window instead of the state the layer asks for.
    if (CreateWindowExW(0, kFormClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 0, 0,
            nullptr, nullptr, GetModuleHandleW(nullptr), this)
        == nullptr) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    }
}

TWin32Window::~TWin32Window() {
    if (handle_ != nullptr) {
        // Late messages (WM_DESTROY, WM_NCDESTROY) find no object, and nothing is reported.
        SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void TWin32Window::SetOuterBounds(const TBounds &outer) {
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
    // With no window, InvalidateRect would repaint every window on the desktop.
    if (handle_ != nullptr) {
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

std::unique_ptr<TNativeControl> TWin32Window::CreateEdit() {
    return win32::CreateEdit(*this);
}

std::unique_ptr<TNativeControl> TWin32Window::CreateButton(std::function<void()> onClick) {
    return win32::CreateButton(*this, std::move(onClick));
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

int TWin32Window::AddControl(TWin32Control &control) {
    controls_.push_back(&control);
    return nextId_++;
}

void TWin32Window::RemoveControl(const TWin32Control &control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

TWin32Control *TWin32Window::ControlOf(HWND handle) const {
    if (handle == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(controls_.begin(), controls_.end(),
        [handle](const TWin32Control *control) { return control->Hwnd() == handle; });
    return found != controls_.end() ? *found : nullptr;
}

std::optional<LRESULT> TWin32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return OnControlColor(message, wParam, lParam);
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(FontHandle());
    case WM_ACTIVATE:
        OnActivate(wParam);
        return std::nullopt;
    case WM_CLOSE:
        return OnClose();
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            return OnClose();
        }
        return std::nullopt;
    case WM_ENABLE:
        OnEnable(wParam != FALSE);
        return std::nullopt;
    case WM_ENDSESSION:
        return OnEndSession(wParam != FALSE);
    case WM_SETFOCUS:
        return OnSetFocus();
    case WM_DPICHANGED:
        return OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT *>(lParam));
    case WM_GETOBJECT:
        return AnswerGetObject(wParam, lParam);
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> TWin32Window::OnCommand(WPARAM wParam, LPARAM lParam) {
    TWin32Control *control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (control == nullptr) {
        return std::nullopt;
    }
    // The control's handler may destroy this window: nothing of it is touched after.
    control->Command(HIWORD(wParam));
    return 0;
}

std::optional<LRESULT> TWin32Window::OnControlColor(
    UINT message, WPARAM wParam, LPARAM lParam) const {
    const TWin32Control *control = ControlOf(reinterpret_cast<HWND>(lParam));
    if (control == nullptr) {
        return std::nullopt;
    }
    const auto dc = reinterpret_cast<HDC>(wParam);
    // An edit that takes input stands on the window colour, anything else on the form's.
    const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : color_;
    SetTextColor(dc, GetSysColor(SystemColorIndex(control->Font().color)));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT TWin32Window::OnEraseBackground(HDC dc) const {
    RECT client;
    GetClientRect(handle_, &client);
    FillRect(dc, &client, GetSysColorBrush(color_));
    return 1;
}

void TWin32Window::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(handle_, focus)) {
            lastFocus_ = focus;
        }
    } else {
        // The active window is the top one. Under Wine a window that a window manager
        // activates is raised on screen but not in Wine's own order, which picks the window
        // to activate when this one goes.
        SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

std::optional<LRESULT> TWin32Window::OnClose() {
    // Disabled, the window has a box open: the close, which may come from another program or
    // the system, waits until the box is closed, so the box is not taken down with its owner.
    if (!IsWindowEnabled(handle_)) {
        closeWhenEnabled_ = true;
        return 0;
    }
    return std::nullopt;
}

void TWin32Window::OnEnable(bool enabled) {
    if (enabled && std::exchange(closeWhenEnabled_, false)) {
        PostMessageW(handle_, WM_CLOSE, 0, 0);
    }
}

// The system ends the process once every window has returned from WM_ENDSESSION: the window
// goes now, as if closed, so the program ends its own way, and at once where nothing kills it.
std::optional<LRESULT> TWin32Window::OnEndSession(bool ending) {
    if (!ending) {
        return std::nullopt;
    }
    toolkit_.SessionEnds();
    // Sent, the message is handled inside the loop's wait, which a box's loop only leaves for a
    // message of its own: one for no window wakes whichever loop runs.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    // This object may be gone when DestroyWindow returns.
    DestroyWindow(handle_);
    return 0;
}

LRESULT TWin32Window::OnSetFocus() {
    // As a dialog does: the focus goes back to the control that had it, or to the first.
    const HWND target = lastFocus_ != nullptr && IsChild(handle_, lastFocus_)
        ? lastFocus_
        : GetNextDlgTabItem(handle_, nullptr, FALSE);
    if (target != nullptr) {
        SetFocus(target);
    }
    return 0;
}

// The new figure is the one the message carries; the window's own need not follow it (under Wine
// it never changes).
LRESULT TWin32Window::OnDpiChanged(UINT dpi, const RECT &suggested) {
    dpi_ = dpi;
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    MakeFont();
    for (TWin32Control *control : controls_) {
        control->Rescale();
    }
    return 0;
}

} // namespace vcl::win32
