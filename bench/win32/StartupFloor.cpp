// The least a program with this window must do to start on Windows: the same five plain system
// controls at the places the window's description gives, with the same texts and fonts, the same
// icon, manifest and controls library, and no layer in between.

#include "vcl/DescribedGraphics.h"
#include "vcl/Description.h"

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

namespace {

std::wstring Wide(const std::string &text) {
    const int size
        = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::wstring Text(const vcl::TObjectDescription &object, const char *name) {
    const vcl::TPropertyValue *property = object.Property(name);
    return property != nullptr ? Wide(property->text) : std::wstring();
}

vcl::TFont FontOf(const vcl::TObjectDescription &object, const vcl::TFont &parent) {
    vcl::TFontDescription description;
    for (const vcl::TPropertyValue &property : object.properties) {
        description.Set(property);
    }
    return description.Over(parent);
}

HFONT Font(const vcl::TFont &font) {
    return CreateFontW(font.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        font.fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH, Wide(font.name).c_str());
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

} // namespace

int main() {
    // The manifest asks for the current controls library; its EDIT and BUTTON are the ones the
    // program shows.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const HRSRC resource = FindResourceW(nullptr, L"TFORM1", MAKEINTRESOURCEW(10)); // RT_RCDATA
    const HGLOBAL loaded = LoadResource(nullptr, resource);
    const vcl::TObjectDescription form = vcl::ParseDescription(std::string_view(
        static_cast<const char *>(LockResource(loaded)), SizeofResource(nullptr, resource)));

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.lpszClassName = L"StartupFloor";
    RegisterClassExW(&windowClass);

    const vcl::TBounds outer = vcl::BoundsOf(form);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, Text(form, "Caption").c_str(),
        WS_OVERLAPPEDWINDOW, outer.left, outer.top, outer.width, outer.height, nullptr, nullptr,
        instance, nullptr);
    const vcl::TFont formFont = FontOf(form, vcl::TFont{});
    const HFONT windowFont = Font(formFont);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(windowFont), FALSE);
    for (const vcl::TObjectDescription &child : form.children) {
        const bool button = child.className == "TButton";
        const vcl::TBounds b = vcl::BoundsOf(child);
        const HWND control = CreateWindowExW(button ? 0 : WS_EX_CLIENTEDGE,
            button ? L"BUTTON" : L"EDIT", Text(child, button ? "Caption" : "Text").c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (button ? BS_PUSHBUTTON : ES_AUTOHSCROLL), b.left,
            b.top, b.width, b.height, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT,
            reinterpret_cast<WPARAM>(button ? windowFont : Font(FontOf(child, formFont))), FALSE);
        if (!button) {
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
        }
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    ShowWindow(
        window, startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : SW_SHOWNORMAL);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}
