// The verbs on program files: their resources (a resource's bytes, the icons, the version, the
// manifest as the system reads it), a copy without one, and what a shell link starts.

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <shlobj.h>
#include <ole2.h>
// clang-format on

#include "tests/wine/WindowsPath.h"
#include "tests/wine/probe/Probe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace probe {

namespace {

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

#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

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

} // namespace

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

} // namespace probe
