#include "vcl/win32/Win32Toolkit.h"

#include "vcl/win32/Win32ErrorBox.h"
#include "vcl/win32/Win32Icon.h"
#include "vcl/win32/Win32Text.h"
#include "vcl/win32/Win32Window.h"

#include <objbase.h>
#include <utility>

namespace vcl::win32 {

TWin32Toolkit::TWin32Toolkit() {
    // The manifest makes the program aware of each monitor's pixels per inch; this does the same
    // where there is none, as for the tests, and fails harmlessly where it has.
    using SetAwarenessFunction = BOOL(WINAPI *)(DPI_AWARENESS_CONTEXT);
    if (const auto setAwareness
        = SystemFunction<SetAwarenessFunction>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        if (!setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
            setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
        }
    }
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    // The accessible objects go to screen readers in other processes through COM, whose calls
    // this thread's loop serves.
    comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

TWin32Toolkit::~TWin32Toolkit() {
    if (comStarted_) {
        CoUninitialize();
    }
}

bool TWin32Toolkit::Run(std::function<int()> /*ended*/) {
    ++runs_;
    struct TRunScope {
        TWin32Toolkit &toolkit;
        ~TRunScope() {
            --toolkit.runs_;
            toolkit.quitAsked_ = false;
        }
    } scope{*this};
    MSG message;
    while (!quitAsked_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
        ProcessMessage(message);
        RethrowKeptError();
    }
    return true;
}

void TWin32Toolkit::Quit() {
    // Outside a loop there is nothing to end, and a quit left waiting would end the next loop
    // at once.
    if (runs_ == 0) {
        return;
    }
    quitAsked_ = true;
    // A message sent from another thread or program is handled inside GetMessageW, which does
    // not return for it: a message for no window, which nothing handles, makes it.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void TWin32Toolkit::KeepError(std::exception_ptr error) noexcept {
    if (!keptError_) {
        keptError_ = std::move(error);
    }
}

void TWin32Toolkit::RethrowKeptError() {
    if (keptError_) {
        std::rethrow_exception(std::exchange(keptError_, nullptr));
    }
}

void TWin32Toolkit::ProcessMessage(MSG &message) {
    const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // The keyboard interface moves the focus on Tab itself in a window that is no dialog; it
    // asks a dialog's procedure (WM_NEXTDLGCTL) only for a dialog, which a form is not.
    if (IsFormWindow(root) && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

std::unique_ptr<TNativeWindow> TWin32Toolkit::CreateNativeWindow(std::function<void()> onGone) {
    return std::make_unique<TWin32Window>(*this, std::move(onGone));
}

bool TWin32Toolkit::SetApplicationIcon(const std::string &resource) {
    return win32::SetApplicationIcon(formClass_, resource);
}

void TWin32Toolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    win32::ShowErrorBox(*this, owner, title, text, std::move(onClosed));
}

TWindowState StateForShowCommand(std::optional<int> command) {
    if (command == SW_SHOWMAXIMIZED) {
        return TWindowState::Maximized;
    }
    if (command == SW_SHOWMINNOACTIVE) {
        return TWindowState::Minimized;
    }
    return TWindowState::Normal;
}

std::optional<std::string> TWin32Toolkit::Resource(const std::string &name) {
    const std::wstring wideName = ToWide(name);
    const HRSRC found = FindResourceW(nullptr, wideName.c_str(), RT_RCDATA);
    if (found == nullptr) {
        return std::nullopt;
    }
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const void *data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return std::nullopt;
    }
    return std::string(static_cast<const char *>(data), SizeofResource(nullptr, found));
}

std::string TWin32Toolkit::ExecutablePath() {
    // Any length: the buffer grows until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length
            = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

TWindowState TWin32Toolkit::StartupState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return StateForShowCommand(std::nullopt);
    }
    return StateForShowCommand(startup.wShowWindow);
}

} // namespace vcl::win32

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<win32::TWin32Toolkit>();
}

} // namespace vcl::native
