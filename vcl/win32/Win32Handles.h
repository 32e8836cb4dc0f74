#pragma once

// Owners of the system's fonts, icons and COM objects: each goes when its owner does.

#include "vcl/win32/Win32Api.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace vcl::win32 {

struct TGdiObjectDeleter {
    void operator()(void *object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};

struct TIconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TGdiObjectDeleter>;
using TIconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDeleter>;

// One reference to a COM object.
template <class Interface>
class TComPtr {
public:
    TComPtr() = default;
    ~TComPtr() { Reset(); }
    TComPtr(const TComPtr &) = delete;
    TComPtr &operator=(const TComPtr &) = delete;
    TComPtr(TComPtr &&other) noexcept
        : object_(std::exchange(other.object_, nullptr)) { }
    TComPtr &operator=(TComPtr &&other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    Interface *operator->() const { return object_; }
    Interface *Get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Where a function that hands out a reference puts it.
    Interface **Out() {
        Reset();
        return &object_;
    }
    void Reset() {
        if (object_ != nullptr) {
            std::exchange(object_, nullptr)->Release();
        }
    }

private:
    Interface *object_ = nullptr;
};

} // namespace vcl::win32
