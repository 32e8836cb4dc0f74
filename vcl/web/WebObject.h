#pragma once

// What every native object of the web backend is: an element of the page of its own, with the
// font and the names a screen reader gives it.

#include "vcl/Native.h"
#include "vcl/web/WebAccessibility.h"
#include "vcl/web/WebGraphics.h"

#include <cstdint>

namespace vcl::web {

// The element is known by its number; the page may have removed it already (a window destroyed
// under the layer), and the page's functions then do nothing.
template <class Native>
class TWebObject : public Native {
public:
    explicit TWebObject(int element)
        : element_(element) { }

    void SetFont(const TFont &font) override { ApplyFont(element_, font); }
    void SetAccessibleName(const std::string &name) override { SetName(element_, name); }
    void SetAccessibleDescription(const std::string &description) override {
        SetDescription(element_, description);
    }
    // The element's number as the handle: the tests find the element by it.
    void *Handle() const override {
        return reinterpret_cast<void *>(static_cast<std::uintptr_t>(element_));
    }

protected:
    int element_;
};

} // namespace vcl::web
