#include "vcl/win32/Win32Icon.h"

#include "vcl/win32/Win32Handles.h"
#include "vcl/win32/Win32Text.h"

namespace vcl::win32 {

bool SetApplicationIcon(TFormClass &forms, const std::string &resource) {
    const std::wstring name = ToWide(resource);
    const auto load = [&name](int width, int height) {
        return TIconHandle(static_cast<HICON>(LoadImageW(
            GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
    };
    TIconHandle big = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    TIconHandle small = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    if (!big || !small) {
        return false;
    }
    forms.SetIcons(std::move(big), std::move(small));
    return true;
}

} // namespace vcl::win32
