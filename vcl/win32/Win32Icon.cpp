// The application's icon: the program's own icon resource, at the system's two sizes, made the
// forms' window class's.

#include "vcl/Native.h"
#include "vcl/win32/Win32Application.h"
#include "vcl/win32/Win32Handles.h"
#include "vcl/win32/Win32Text.h"

namespace vcl::native {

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
    win32::TWin32Toolkit::Current().FormClass().SetIcons(std::move(big), std::move(small));
    return true;
}

} // namespace vcl::native
