// The verbs of a screen reader: what it reads of a window or a control, and a control's default
// action, through the accessibility interface alone.

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include "tests/wine/probe/Probe.h"

#include <cstdio>

namespace probe {

namespace {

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

} // namespace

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

} // namespace probe
