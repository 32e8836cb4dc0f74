// What the whole-program tests ask Windows about a running program, from another process as an
// accessibility tool would: its windows and controls, their texts, the error box, the fonts the
// system has, a program file's resources. Prints facts, one a line, "name value...", in UTF-8.
//
//   wine_probe wait CAPTION SECONDS    waits for a shown top-level window captioned so
//   wine_probe gone CAPTION SECONDS    waits until no shown window is captioned so
//   wine_probe window CAPTION          outer, client, state, foreground; then each control: class,
//                                      place in the client area, text ("control CLASS L T W H
//                                      TEXT")
//   wine_probe box TITLE               the message box: text, icon, buttons (place on screen)
//   wine_probe accessible CAPTION [L T W H]
//                                      what a screen reader reads of the window's client area, or
//                                      of the control at that place in it: name, description,
//                                      role (the system's role text), value, default action
//   wine_probe act CAPTION L T W H     does that control's default action, as a screen reader
//   wine_probe startup                 the show command this process was started with
//   wine_probe launch SHOW PROGRAM     runs the program with that show command, as a shortcut
//                                      would; exits with its exit status
//   wine_probe font FACE PIXELS        the face the system gives for that name, and its pitch
//   wine_probe resource FILE TYPE NAME the bytes of a resource of a program file, to stdout
//   wine_probe icons FILE NAME         the images of an icon resource
//   wine_probe version FILE            the version resource's strings and numbers
//   wine_probe close CAPTION           closes the window as its close button would
//   wine_probe post-close CAPTION      posts it WM_CLOSE, as another program or the system may
//   wine_probe send-close CAPTION      sends it WM_CLOSE and waits for the answer, as some do
//   wine_probe end-session CAPTION     ends the session for the window as the system does at a
//                                      logoff: WM_QUERYENDSESSION, then WM_ENDSESSION; prints
//                                      the window's answer ("query 1")
//   wine_probe set-text CAPTION L T W H TEXT
//                                      sets the text of the control at that place, as a tool may
//   wine_probe ok TITLE                presses the message box's OK
//   wine_probe awareness CAPTION       the pixels-per-inch awareness the system gives the
//                                      window ("unaware", "system", "per-monitor", "unknown")
//   wine_probe manifest-setting FILE NAMESPACE NAME
//                                      a setting of the program file's manifest as the system
//                                      reads it when it starts the program ("dpiAware true/pm")
//   wine_probe without-resource FILE COPY TYPE NAME
//                                      writes a copy of the program file without that resource
//   wine_probe shortcut FILE           a shell link's target, arguments, folder and icon
//   wine_probe keep                    uses the desktop until ended, so that Wine's desktop
//                                      process is not ended and started again between programs
// Exit status: 0, 1 when what was asked for is not there, 2 for a wrong command line.

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <ole2.h>
#include <oleacc.h>
#include <fcntl.h>
#include <io.h>
// clang-format on

#include "tests/win32/DrawnFont.h"
#include "tests/wine/WindowsPath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring &text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring Wide(const char *text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    out.resize(out.empty() ? 0 : out.size() - 1);
    return out;
}

// Another process's window's text, of any length; one that does not answer gives nothing.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return {};
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
            SMTO_ABORTIFHUNG, 5000, &copied)) {
        return {};
    }
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = L"";
    GetClassNameW(window, name, 256);
    return name;
}

// One line for the shell: no line breaks inside a text.
std::string OneLine(const std::wstring &text) {
    std::string line = Utf8(text);
    for (char &c : line) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return line;
}

struct Search {
    std::wstring caption;
    bool dialog; // only the system's dialog class, as a message box is
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto &search = *reinterpret_cast<Search *>(data);
    if (IsWindowVisible(window) && TextOf(window) == search.caption
        && (!search.dialog || ClassOf(window) == L"#32770")) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND Find(const std::wstring &caption, bool dialog = false) {
    Search search{caption, dialog};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until the window is there (or gone), for at most that many seconds.
bool WaitFor(const std::wstring &caption, double seconds, bool present) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if ((Find(caption) != nullptr) == present) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        Sleep(50);
    }
}

void PrintRect(const char *name, const RECT &r, const std::string &rest = {}) {
    std::printf("%s %ld %ld %ld %ld%s%s\n", name, r.left, r.top, r.right - r.left, r.bottom - r.top,
        rest.empty() ? "" : " ", rest.c_str());
}

int Window(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT *>(&client), 2);
    PrintRect("outer", outer);
    PrintRect("client", client);
    std::printf("state %s\n",
        IsIconic(window)       ? "minimized"
            : IsZoomed(window) ? "maximized"
                               : "normal");
    std::printf("foreground %d\n", GetForegroundWindow() == window ? 1 : 0);
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        PrintRect(("control " + Utf8(ClassOf(child))).c_str(), r, OneLine(TextOf(child)));
    }
    return 0;
}

int Box(const std::wstring &title) {
    const HWND box = Find(title, true);
    if (box == nullptr) {
        std::fprintf(stderr, "no message box titled %s\n", Utf8(title).c_str());
        return 1;
    }
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring kind = ClassOf(child);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        if (_wcsicmp(kind.c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
            const LRESULT icon = SendMessageW(child, STM_GETICON, 0, 0);
            std::printf("icon %d\n", icon != 0 ? 1 : 0);
        } else if (_wcsicmp(kind.c_str(), L"Static") == 0) {
            std::printf("text %s\n", OneLine(TextOf(child)).c_str());
        } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
            RECT r{};
            GetWindowRect(child, &r);
            PrintRect("button", r, OneLine(TextOf(child)));
        }
    }
    return 0;
}

// The control of the window at that place in its client area, or the window for no place.
HWND ControlAt(HWND window, const std::vector<long> &place) {
    if (place.empty()) {
        return window;
    }
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&r), 2);
        if (std::vector<long>{r.left, r.top, r.right - r.left, r.bottom - r.top} == place) {
            return child;
        }
    }
    return nullptr;
}

// An accessible object's text; empty where it has none.
template <class Read>
std::wstring AccessibleText(Read read) {
    BSTR text = nullptr;
    if (FAILED(read(&text)) || text == nullptr) {
        return {};
    }
    std::wstring copy(text, SysStringLen(text));
    SysFreeString(text);
    return copy;
}

// Through the accessibility interface alone, as a screen reader in another process does.
int Accessible(const std::wstring &caption, const std::vector<long> &place, bool act) {
    const HWND window = Find(caption);
    const HWND target = window != nullptr ? ControlAt(window, place) : nullptr;
    if (target == nullptr) {
        std::fprintf(
            stderr, "no shown window captioned %s, or no control there\n", Utf8(caption).c_str());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(target, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
            reinterpret_cast<void **>(&object)))
        || object == nullptr) {
        std::fprintf(stderr, "no accessible object\n");
        return 1;
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    int status = 0;
    if (act) {
        status = SUCCEEDED(object->accDoDefaultAction(self)) ? 0 : 1;
    } else {
        std::printf("name %s\n",
            OneLine(AccessibleText([&](BSTR *t) { return object->get_accName(self, t); })).c_str());
        std::printf("description %s\n", OneLine(AccessibleText([&](BSTR *t) {
            return object->get_accDescription(self, t);
        })).c_str());
        VARIANT role;
        VariantInit(&role);
        wchar_t roleText[128] = L"";
        if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
            GetRoleTextW(static_cast<DWORD>(role.lVal), roleText, 128);
        }
        VariantClear(&role);
        std::printf("role %s\n", Utf8(roleText).c_str());
        std::printf("value %s\n", OneLine(AccessibleText([&](BSTR *t) {
            return object->get_accValue(self, t);
        })).c_str());
        std::printf("action %s\n", OneLine(AccessibleText([&](BSTR *t) {
            return object->get_accDefaultAction(self, t);
        })).c_str());
    }
    object->Release();
    CoUninitialize();
    return status;
}

int Startup() {
    STARTUPINFOW info{};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        std::printf("show %u\n", info.wShowWindow);
    } else {
        std::printf("show none\n");
    }
    return 0;
}

int Launch(int show, const std::string &program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    const std::wstring path = WindowsPath(Wide(program.c_str()));
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

int Font(const std::wstring &face, int pixels) {
    LOGFONTW wanted{};
    wanted.lfHeight = -pixels;
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&wanted);
    const winmsg::TDrawnFont drawn = winmsg::Drawn(font);
    std::printf("face %s\n", Utf8(drawn.face).c_str());
    // The flag's name says the opposite of what it means: set, the pitch is variable.
    std::printf("fixed %d\n", (drawn.metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? 0 : 1);
    std::printf("height %d\n", drawn.CharacterHeight());
    DeleteObject(font);
    return 0;
}

// A resource type or name as given: a number ("24") or a name.
std::wstring ResourceId(const char *text, LPCWSTR &id) {
    char *end = nullptr;
    const unsigned long number = std::strtoul(text, &end, 10);
    std::wstring name = Wide(text);
    id = *text != '\0' && *end == '\0' ? MAKEINTRESOURCEW(number) : nullptr;
    return name;
}

LPCWSTR TypeId(const char *type, std::wstring &storage) {
    const std::string t = type;
    if (t == "RCDATA") {
        return RT_RCDATA;
    }
    if (t == "GROUP_ICON") {
        return RT_GROUP_ICON;
    }
    if (t == "MANIFEST") {
        return RT_MANIFEST;
    }
    LPCWSTR id = nullptr;
    storage = ResourceId(type, id);
    return id != nullptr ? id : storage.c_str();
}

class Module {
public:
    explicit Module(const char *path)
        : module_(LoadLibraryExW(WindowsPath(Wide(path)).c_str(), nullptr,
            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) { }
    ~Module() {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // The resource's bytes; false when there is none.
    bool Resource(LPCWSTR type, LPCWSTR name, std::string &bytes) const {
        if (module_ == nullptr) {
            return false;
        }
        const HRSRC info = FindResourceW(module_, name, type);
        const HGLOBAL loaded = info != nullptr ? LoadResource(module_, info) : nullptr;
        const void *data = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (data == nullptr) {
            return false;
        }
        bytes.assign(static_cast<const char *>(data), SizeofResource(module_, info));
        return true;
    }

private:
    HMODULE module_;
};

LPCWSTR NameId(const char *text, std::wstring &storage) {
    LPCWSTR id = nullptr;
    storage = ResourceId(text, id);
    return id != nullptr ? id : storage.c_str();
}

int Resource(const char *path, const char *type, const char *name) {
    std::wstring typeText, nameText;
    std::string bytes;
    if (!Module(path).Resource(TypeId(type, typeText), NameId(name, nameText), bytes)) {
        std::fprintf(stderr, "%s holds no resource %s %s\n", path, type, name);
        return 1;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return 0;
}

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

int Icons(const char *path, const char *name) {
    const Module module(path);
    std::wstring nameText;
    std::string group;
    if (!module.Resource(RT_GROUP_ICON, NameId(name, nameText), group) || group.size() < 6) {
        std::fprintf(stderr, "%s holds no icon %s\n", path, name);
        return 1;
    }
    const WORD count = *reinterpret_cast<const WORD *>(group.data() + 4);
    for (WORD i = 0; i < count && 6 + (i + 1) * sizeof(IconGroupEntry) <= group.size(); ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, group.data() + 6 + i * sizeof(IconGroupEntry), sizeof entry);
        std::string image;
        const bool there = module.Resource(RT_ICON, MAKEINTRESOURCEW(entry.id), image);
        // The image itself says how it is made: a PNG, or a bitmap with its bits a pixel.
        const bool png = image.compare(0, 4, "\x89PNG") == 0;
        const int bits
            = png || image.size() < 16 ? 0 : *reinterpret_cast<const WORD *>(image.data() + 14);
        std::printf("icon %dx%d %s %d\n", entry.width == 0 ? 256 : entry.width,
            entry.height == 0 ? 256 : entry.height,
            !there    ? "missing"
                : png ? "png"
                      : "bitmap",
            png ? 32 : bits);
    }
    return 0;
}

int Version(const char *path) {
    const std::wstring file = WindowsPath(Wide(path));
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
        std::fprintf(stderr, "%s has no version resource\n", path);
        return 1;
    }
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length)) {
        const auto print = [](const char *name, DWORD high, DWORD low) {
            std::printf("%s %u.%u.%u.%u\n", name, static_cast<unsigned>(HIWORD(high)),
                static_cast<unsigned>(LOWORD(high)), static_cast<unsigned>(HIWORD(low)),
                static_cast<unsigned>(LOWORD(low)));
        };
        print("FILEVERSION", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
        print("PRODUCTVERSION", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        std::printf("FILETYPE %s\n", fixed->dwFileType == VFT_APP ? "application" : "other");
    }
    struct Translation {
        WORD language, codePage;
    } *translations = nullptr;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
            reinterpret_cast<void **>(&translations), &length)
        || length < sizeof(Translation)) {
        std::fprintf(stderr, "%s has no translation in its version resource\n", path);
        return 1;
    }
    std::printf("Translation %04x %u\n", translations[0].language, translations[0].codePage);
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
        translations[0].codePage);
    for (const wchar_t *key : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
             L"LegalCopyright", L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t *value = nullptr;
        if (VerQueryValueW(data.data(), (std::wstring(block) + key).c_str(),
                reinterpret_cast<void **>(&value), &length)) {
            std::printf("%s %s\n", Utf8(key).c_str(), Utf8(value).c_str());
        }
    }
    return 0;
}

int Close(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

HWND FoundOrSaid(const std::wstring &caption) {
    const HWND window = Find(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no shown window captioned %s\n", Utf8(caption).c_str());
    }
    return window;
}

int PostClose(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
}

int SendClose(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    DWORD_PTR ignored = 0;
    return window != nullptr
            && SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored)
        ? 0
        : 1;
}

// As the system sends them at a logoff: the window may refuse, and it is told the outcome.
int EndSession(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    if (window == nullptr) {
        return 1;
    }
    DWORD_PTR agreed = 0;
    if (!SendMessageTimeoutW(
            window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &agreed)) {
        std::fprintf(stderr, "the window did not answer WM_QUERYENDSESSION\n");
        return 1;
    }
    std::printf("query %d\n", agreed != 0 ? 1 : 0);
    std::fflush(stdout);
    // The program may end while it handles this; no answer is then its own.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, agreed != 0 ? TRUE : FALSE, ENDSESSION_LOGOFF,
        SMTO_ABORTIFHUNG, 5000, &ignored);
    return 0;
}

int SetText(const std::wstring &caption, const std::vector<long> &place, const std::wstring &text) {
    const HWND window = Find(caption);
    const HWND control = window != nullptr ? ControlAt(window, place) : nullptr;
    if (control == nullptr) {
        std::fprintf(stderr, "no control there in a window captioned %s\n", Utf8(caption).c_str());
        return 1;
    }
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
               SMTO_ABORTIFHUNG, 5000, &ignored)
        ? 0
        : 1;
}

int PressOk(const std::wstring &title) {
    const HWND box = Find(title, true);
    const HWND ok = box != nullptr ? GetDlgItem(box, IDOK) : nullptr;
    if (ok == nullptr) {
        std::fprintf(stderr, "no message box titled %s with an OK\n", Utf8(title).c_str());
        return 1;
    }
    PostMessageW(ok, BM_CLICK, 0, 0);
    return 0;
}

// Asked of the system about the window of another process, as it would scale it.
int Awareness(const std::wstring &caption) {
    const HWND window = FoundOrSaid(caption);
    if (window == nullptr) {
        return 1;
    }
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI *)(HWND);
    using GetAwareness = DPI_AWARENESS(WINAPI *)(DPI_AWARENESS_CONTEXT);
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto getContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    const auto getAwareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    const DPI_AWARENESS awareness = getContext != nullptr && getAwareness != nullptr
        ? getAwareness(getContext(window))
        : DPI_AWARENESS_INVALID;
    std::printf("awareness %s\n",
        awareness == DPI_AWARENESS_UNAWARE                 ? "unaware"
            : awareness == DPI_AWARENESS_SYSTEM_AWARE      ? "system"
            : awareness == DPI_AWARENESS_PER_MONITOR_AWARE ? "per-monitor"
                                                           : "unknown");
    return 0;
}

int ManifestSetting(const char *path, const std::wstring &space, const std::wstring &name) {
    const std::wstring file = WindowsPath(Wide(path));
    ACTCTXW context{};
    context.cbSize = sizeof context;
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1); // the program's own manifest
    const HANDLE activation = CreateActCtxW(&context);
    if (activation == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "%s has no manifest the system reads\n", path);
        return 1;
    }
    wchar_t value[256] = L"";
    SIZE_T written = 0;
    const BOOL found
        = QueryActCtxSettingsW(0, activation, space.c_str(), name.c_str(), value, 256, &written);
    ReleaseActCtx(activation);
    if (!found) {
        std::fprintf(stderr, "the manifest of %s sets no %s\n", path, Utf8(name).c_str());
        return 1;
    }
    std::printf("%s %s\n", Utf8(name).c_str(), Utf8(value).c_str());
    return 0;
}

// One resource of a program file, with its data.
struct StoredResource {
    std::wstring type, name; // "#N" for a number
    WORD language;
    std::string data;
};

std::wstring IdText(LPCWSTR id) {
    return IS_INTRESOURCE(id) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(id)) : id;
}

LPCWSTR IdOf(const std::wstring &text) {
    return text[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(text.substr(1))) : text.c_str();
}

std::vector<StoredResource> AllResources(HMODULE module) {
    struct Walk {
        HMODULE module;
        std::vector<StoredResource> found;
        std::wstring type, name;
    } walk{module, {}, {}, {}};
    EnumResourceTypesW(
        module,
        [](HMODULE m, LPWSTR type, LONG_PTR data) {
            auto &w = *reinterpret_cast<Walk *>(data);
            w.type = IdText(type);
            return EnumResourceNamesW(
                m, type,
                [](HMODULE m, LPCWSTR type, LPWSTR name, LONG_PTR data) {
                    auto &w = *reinterpret_cast<Walk *>(data);
                    w.name = IdText(name);
                    return EnumResourceLanguagesW(
                        m, type, name,
                        [](HMODULE m, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR data) {
                            auto &w = *reinterpret_cast<Walk *>(data);
                            const HRSRC info = FindResourceExW(m, type, name, language);
                            const HGLOBAL loaded
                                = info != nullptr ? LoadResource(m, info) : nullptr;
                            const void *bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
                            if (bytes != nullptr) {
                                w.found.push_back({w.type, w.name, language,
                                    std::string(static_cast<const char *>(bytes),
                                        SizeofResource(m, info))});
                            }
                            return TRUE;
                        },
                        data);
                },
                data);
        },
        reinterpret_cast<LONG_PTR>(&walk));
    return walk.found;
}

// A copy of the file without the resource, as a damaged or tampered program would be. Every
// resource is written anew but that one: Wine's update keeps a resource that is only deleted.
int WithoutResource(const char *path, const char *copy, const char *type, const char *name) {
    const std::wstring from = WindowsPath(Wide(path)), to = WindowsPath(Wide(copy));
    std::wstring typeText, nameText;
    const std::wstring typeWanted = IdText(TypeId(type, typeText));
    const std::wstring nameWanted = IdText(NameId(name, nameText));
    std::vector<StoredResource> resources;
    if (const HMODULE module = LoadLibraryExW(from.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        resources = AllResources(module);
        FreeLibrary(module);
    }
    if (resources.empty() || !CopyFileW(from.c_str(), to.c_str(), FALSE)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", path, copy);
        return 1;
    }
    const HANDLE update = BeginUpdateResourceW(to.c_str(), TRUE);
    bool written = update != nullptr, removed = false;
    for (StoredResource &resource : resources) {
        if (resource.type == typeWanted && resource.name == nameWanted) {
            removed = true;
            continue;
        }
        written = written
            && UpdateResourceW(update, IdOf(resource.type), IdOf(resource.name), resource.language,
                resource.data.data(), static_cast<DWORD>(resource.data.size()));
    }
    if (update == nullptr || !EndUpdateResourceW(update, !(written && removed)) || !written
        || !removed) {
        std::fprintf(stderr, "cannot remove %s %s from %s\n", type, name, copy);
        return 1;
    }
    return 0;
}

// What the shell makes of a link, through its own interface: the path it starts, not the bytes.
int Shortcut(const char *path) {
    if (FAILED(CoInitialize(nullptr))) {
        return 1;
    }
    int status = 1;
    IShellLinkW *link = nullptr;
    IPersistFile *file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
            reinterpret_cast<void **>(&link)))
        && SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&file)))
        && SUCCEEDED(file->Load(WindowsPath(Wide(path)).c_str(), STGM_READ))) {
        wchar_t text[MAX_PATH * 2] = L"";
        int icon = 0;
        link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
        std::printf("target %s\n", Utf8(text).c_str());
        text[0] = L'\0';
        link->GetArguments(text, MAX_PATH * 2);
        std::printf("arguments %s\n", Utf8(text).c_str());
        text[0] = L'\0';
        link->GetWorkingDirectory(text, MAX_PATH * 2);
        std::printf("folder %s\n", Utf8(text).c_str());
        text[0] = L'\0';
        link->GetIconLocation(text, MAX_PATH * 2, &icon);
        std::printf("icon %s,%d\n", Utf8(text).c_str(), icon);
        status = 0;
    } else {
        std::fprintf(stderr, "%s is no shell link the shell can read\n", path);
    }
    if (file != nullptr) {
        file->Release();
    }
    if (link != nullptr) {
        link->Release();
    }
    CoUninitialize();
    return status;
}

// Blocks on an empty queue: no window, nothing drawn, no time taken.
int Keep() {
    // Returns once the desktop process runs.
    GetDesktopWindow();
    std::printf("kept\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
        "usage: wine_probe wait|gone|window|box|accessible|act|startup|launch|font|resource|"
        "icons|version|close|post-close|send-close|end-session|set-text|ok|awareness|manifest-"
        "setting|"
        "without-resource|"
        "shortcut|keep ...\n");
    return 2;
}

} // namespace

int main() {
    // The arguments as the system has them, in UTF-16, whatever the code page.
    int argc = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(Utf8(wide[i]));
    }
    LocalFree(wide);
    // Lines end in "\n" alone, as the shell reads them, and a resource goes out byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc < 2) {
        return Usage();
    }
    const std::string &command = args[1];
    const auto arg = [&](int i) { return Wide(args[static_cast<std::size_t>(i)].c_str()); };
    const auto text = [&](int i) { return args[static_cast<std::size_t>(i)].c_str(); };
    if (command == "keep" && argc == 2) {
        return Keep();
    }
    if ((command == "wait" || command == "gone") && argc == 4) {
        return WaitFor(arg(2), std::atof(text(3)), command == "wait") ? 0 : 1;
    }
    if (command == "window" && argc == 3) {
        return Window(arg(2));
    }
    if (command == "box" && argc == 3) {
        return Box(arg(2));
    }
    if ((command == "accessible" && (argc == 3 || argc == 7)) || (command == "act" && argc == 7)) {
        std::vector<long> place;
        for (int i = 3; i < argc; ++i) {
            place.push_back(std::atol(text(i)));
        }
        return Accessible(arg(2), place, command == "act");
    }
    if (command == "startup" && argc == 2) {
        return Startup();
    }
    if (command == "launch" && argc == 4) {
        return Launch(std::atoi(text(2)), args[3]);
    }
    if (command == "font" && argc == 4) {
        return Font(arg(2), std::atoi(text(3)));
    }
    if (command == "resource" && argc == 5) {
        return Resource(text(2), text(3), text(4));
    }
    if (command == "icons" && argc == 4) {
        return Icons(text(2), text(3));
    }
    if (command == "version" && argc == 3) {
        return Version(text(2));
    }
    if (command == "close" && argc == 3) {
        return Close(arg(2));
    }
    if (command == "post-close" && argc == 3) {
        return PostClose(arg(2));
    }
    if (command == "send-close" && argc == 3) {
        return SendClose(arg(2));
    }
    if (command == "end-session" && argc == 3) {
        return EndSession(arg(2));
    }
    if (command == "set-text" && argc == 8) {
        std::vector<long> place;
        for (int i = 3; i < 7; ++i) {
            place.push_back(std::atol(text(i)));
        }
        return SetText(arg(2), place, arg(7));
    }
    if (command == "ok" && argc == 3) {
        return PressOk(arg(2));
    }
    if (command == "awareness" && argc == 3) {
        return Awareness(arg(2));
    }
    if (command == "manifest-setting" && argc == 5) {
        return ManifestSetting(text(2), arg(3), arg(4));
    }
    if (command == "without-resource" && argc == 6) {
        return WithoutResource(text(2), text(3), text(4), text(5));
    }
    if (command == "shortcut" && argc == 3) {
        return Shortcut(text(2));
    }
    return Usage();
}
