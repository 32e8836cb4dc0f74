#include "vcl/win32/Win32WindowClass.h"

#include <system_error>

namespace vcl::win32 {

namespace {

struct TFormSearch {
    const TFormClass *forms;
    HWND found = nullptr;
};

BOOL CALLBACK FindForm(HWND handle, LPARAM data) {
    auto &search = *reinterpret_cast<TFormSearch *>(data);
    if (search.forms->IsForm(handle)) {
        search.found = handle;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TFormClass::~TFormClass() {
    if (!Unregister()) {
        // A window of the class outlives the toolkit and still shows the icons: they stay until
        // the process ends.
        static_cast<void>(big_.release());
        static_cast<void>(small_.release());
    }
}

void TFormClass::Register(WNDPROC procedure) {
    if (atom_ != 0) {
        return;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = big_.get();
    windowClass.hIconSm = small_.get();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kFormClassName;
    atom_ = RegisterClassExW(&windowClass);
    if (atom_ == 0) {
        throw std::system_error(
            static_cast<int>(GetLastError()), std::system_category(), "RegisterClassExW");
    }
}

bool TFormClass::IsForm(HWND handle) const {
    return atom_ != 0 && handle != nullptr
        && GetClassLongPtrW(handle, GCW_ATOM) == static_cast<ULONG_PTR>(atom_);
}

void TFormClass::SetIcons(TIconHandle big, TIconHandle small) {
    if (atom_ != 0) {
        TFormSearch search{this};
        EnumThreadWindows(GetCurrentThreadId(), FindForm, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            SetClassLongPtrW(search.found, GCLP_HICON, reinterpret_cast<LONG_PTR>(big.get()));
            SetClassLongPtrW(search.found, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(small.get()));
        } else {
            Unregister();
        }
    }
    big_ = std::move(big);
    small_ = std::move(small);
}

bool TFormClass::Unregister() {
    if (atom_ != 0 && !UnregisterClassW(kFormClassName, GetModuleHandleW(nullptr))) {
        return false;
    }
    atom_ = 0;
    return true;
}

} // namespace vcl::win32
