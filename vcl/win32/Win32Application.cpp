#include "Win32Application.h"

#include "Win32Graphics.h"
#include "Win32Handles.h"
#include "Win32Text.h"
#include "Win32Window.h"
#include "vcl/Native.h"

#include <objbase.h>
#include <utility>

namespace vcl::win32 {

namespace {

std::exception_ptr keptError;
int runs = 0; // Run calls under way

} // namespace

void KeepError(std::exception_ptr error) noexcept {
    if (!keptError) {
        keptError = std::move(error);
    }
}

void RethrowKeptError() {
    if (keptError) {
        std::rethrow_exception(std::exchange(keptError, nullptr));
    }
}

void ProcessMessage(MSG &message) {
    const HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // The keyboard interface moves the focus on Tab itself in a window that is no dialog; it
    // asks a dialog's procedure (WM_NEXTDLGCTL) only for a dialog, which a form is not.
    if (IsFormWindow(root) && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void ProcessWaitingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Not this loop's to take: the loop that runs the program ends on it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        ProcessMessage(message);
        RethrowKeptError();
    }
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

} // namespace vcl::win32

namespace vcl::native {

namespace {

class TWin32Toolkit final : public TToolkit {
public:
    TWin32Toolkit();
    ~TWin32Toolkit() override;

private:
    bool comStarted_ = false;
};

TWin32Toolkit::TWin32Toolkit() {
    // The manifest makes the program aware of each monitor's pixels per inch; this does the same
    // where there is none, as for the tests, and fails harmlessly where it has.
    using SetAwarenessFunction = BOOL(WINAPI *)(DPI_AWARENESS_CONTEXT);
    if (const auto setAwareness = win32::SystemFunction<SetAwarenessFunction>(
            L"user32.dll", "SetProcessDpiAwarenessContext")) {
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
    win32::UnregisterFormClass();
    if (comStarted_) {
        CoUninitialize();
    }
}

} // namespace

std::unique_ptr<TToolkit> Start(int & /*argc*/, char ** /*argv*/) {
    return std::make_unique<TWin32Toolkit>();
}

std::optional<std::string> Resource(const std::string &name) {
    const std::wstring wideName = win32::ToWide(name);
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

bool SetApplicationIcon(const std::string &resource) {
    const std::wstring name = win32::ToWide(resource);
    const auto load = [&name](int width, int height) {
        return win32::TIconHandle(static_cast<HICON>(LoadImageW(
            GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
    };
    win32::TIconHandle big = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    win32::TIconHandle small = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!big || !small) {
        return false;
    }
    win32::SetFormIcons(std::move(big), std::move(small));
    return true;
}

std::string ExecutablePath() {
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
            return win32::FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

void SetDesktopFileName(const std::string & /*name*/) { }

TWindowState StartupState() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) {
        return win32::StateForShowCommand(std::nullopt);
    }
    return win32::StateForShowCommand(startup.wShowWindow);
}

void Run() {
    ++win32::runs;
    struct TRunScope {
        ~TRunScope() { --win32::runs; }
    } scope;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        win32::ProcessMessage(message);
        win32::RethrowKeptError();
    }
}

void Quit() {
    // Outside a loop there is nothing to end, and a quit left waiting would end the next loop
    // at once.
    if (win32::runs == 0) {
        return;
    }
    PostQuitMessage(0);
}

} // namespace vcl::native
