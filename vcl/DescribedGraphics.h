#pragma once

// Where a window or control goes and how it looks, as a window description says it: the
// description's properties read into the values every backend understands (Graphics.h).

#include "vcl/Graphics.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TObjectDescription;
struct TPropertyValue;

// Sets the bound a property of the description names (Left, Top, Width or Height); false for any
// other property.
bool SetBound(TBounds &bounds, const TPropertyValue &property);

// Where a description puts an object: its own Left, Top, Width and Height.
TBounds BoundsOf(const TObjectDescription &object);

// The colour of that name ("clBtnFace", ...), or nothing when there is no such colour.
std::optional<TSystemColor> SystemColor(std::string_view name);

// What a description says of a font; whatever it leaves out comes from the parent.
struct TFontDescription {
    std::optional<std::string> name;
    std::optional<int> height;
    std::optional<TSystemColor> color;
    std::optional<std::vector<std::string>> style;

    bool Set(const TPropertyValue &property); // false for a property that is not a font's
    TFont Over(const TFont &parent) const;
};

} // namespace vcl
