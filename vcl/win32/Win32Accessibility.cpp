#include "vcl/win32/Win32Accessibility.h"

#include "vcl/win32/Win32Handles.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <atomic>

namespace vcl::win32 {

namespace {

std::atomic<long> &Live() {
    static std::atomic<long> live{0};
    return live;
}

bool IsSelf(const VARIANT &child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A copy for the caller, or nothing for an empty text.
HRESULT GiveText(const std::wstring &text, BSTR *out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = text.empty() ? nullptr : SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr || text.empty() ? S_OK : E_OUTOFMEMORY;
}

std::wstring WindowText(HWND window) {
    if (!IsWindow(window)) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Whether the user can reach the window: a control of a disabled window is as out of reach as a
// disabled control. A box disables its owner, not the owner's controls.
bool Available(HWND window) {
    return IsWindow(window) && IsWindowEnabled(window)
        && IsWindowEnabled(GetAncestor(window, GA_ROOT));
}

// The system's own accessible object of the window, with the description's names, the roles the
// system gives no button and a button's default action, which Wine's object lacks.
class TAccessible final : public IAccessible, public IOleWindow {
public:
    TAccessible(HWND window, TAccessibleKind kind, std::shared_ptr<const TAccessibleNames> names,
        TComPtr<IAccessible> standard)
        : window_(window)
        , kind_(kind)
        , names_(std::move(names))
        , standard_(std::move(standard)) {
        ++Live();
    }
    virtual ~TAccessible() { --Live(); }
    TAccessible(const TAccessible &) = delete;
    TAccessible &operator=(const TAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch)
            || IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible *>(this);
        } else if (IsEqualIID(id, IID_IOleWindow)) {
            *object = static_cast<IOleWindow *>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: no type information; a client calls through the interface itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **info) override {
        if (info != nullptr) {
            *info = nullptr;
        }
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(
        DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override {
        return E_NOTIMPL;
    }

    // IOleWindow: the window it stands for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override {
        if (window == nullptr) {
            return E_POINTER;
        }
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: what the object answers itself, for itself; the rest is the system's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override {
        if (IsSelf(child) && !names_->name.empty()) {
            return GiveText(names_->name, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override {
        if (IsSelf(child) && !names_->description.empty()) {
            return GiveText(names_->description, description);
        }
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long *count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **dispatch) override {
        return standard_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, long *topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override {
        return standard_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        long *left, long *top, long *width, long *height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT *end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT *child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    LONG references_ = 1;
    HWND window_;
    TAccessibleKind kind_;
    std::shared_ptr<const TAccessibleNames> names_;
    TComPtr<IAccessible> standard_;
};

HRESULT TAccessible::get_accValue(VARIANT child, BSTR *value) {
    const HRESULT standard = standard_->get_accValue(child, value);
    if (kind_ != TAccessibleKind::Field || !IsSelf(child) || value == nullptr
        || (SUCCEEDED(standard) && *value != nullptr)) {
        return standard;
    }
    // A field's value is its text, where the system's object does not give it.
    return GiveText(WindowText(window_), value);
}

HRESULT TAccessible::get_accRole(VARIANT child, VARIANT *role) {
    if (!IsSelf(child)) {
        return standard_->get_accRole(child, role);
    }
    if (role == nullptr) {
        return E_POINTER;
    }
    VariantInit(role);
    role->vt = VT_I4;
    role->lVal = kind_ == TAccessibleKind::Button ? ROLE_SYSTEM_PUSHBUTTON
        : kind_ == TAccessibleKind::Field         ? ROLE_SYSTEM_TEXT
                                                  : ROLE_SYSTEM_CLIENT;
    return S_OK;
}

HRESULT TAccessible::get_accState(VARIANT child, VARIANT *state) {
    const HRESULT standard = standard_->get_accState(child, state);
    if (SUCCEEDED(standard) && IsSelf(child) && state != nullptr && state->vt == VT_I4
        && !Available(window_)) {
        // As the system's object reads a disabled window.
        state->lVal = (state->lVal | STATE_SYSTEM_UNAVAILABLE) & ~STATE_SYSTEM_FOCUSABLE;
    }
    return standard;
}

HRESULT TAccessible::get_accDefaultAction(VARIANT child, BSTR *action) {
    if (kind_ == TAccessibleKind::Button && IsSelf(child)) {
        return GiveText(L"Press", action);
    }
    return standard_->get_accDefaultAction(child, action);
}

HRESULT TAccessible::accDoDefaultAction(VARIANT child) {
    if (kind_ != TAccessibleKind::Button || !IsSelf(child)) {
        return standard_->accDoDefaultAction(child);
    }
    if (!Available(window_)) {
        return E_FAIL;
    }
    // Posted: the command may open a box, which would hold the caller until it is closed.
    return PostMessageW(window_, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
}

} // namespace

std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM flags, LPARAM objectId,
    TAccessibleKind kind, const std::shared_ptr<const TAccessibleNames> &names) {
    // The identifier is a 32-bit number, however the system widened it.
    if (window == nullptr || static_cast<LONG>(static_cast<DWORD>(objectId)) != OBJID_CLIENT) {
        return std::nullopt;
    }
    TComPtr<IAccessible> standard;
    if (FAILED(CreateStdAccessibleObject(
            window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void **>(standard.Out())))
        || !standard) {
        return std::nullopt;
    }
    auto *accessible = new TAccessible(window, kind, names, std::move(standard));
    const LRESULT result
        = LresultFromObject(IID_IAccessible, flags, static_cast<IAccessible *>(accessible));
    accessible->Release();
    return result;
}

long LiveAccessibleObjects() {
    return Live();
}

} // namespace vcl::win32
