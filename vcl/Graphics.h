#pragma once

// What a description says of where a window or control goes and how it looks, in terms every
// backend understands.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct TObjectDescription;
struct TPropertyValue;

// Where a description puts a window or control: Left, Top, Width and Height in pixels.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;

    bool Set(const TPropertyValue &property); // false for any other property
};

// Where a description puts an object: its own Left, Top, Width and Height.
TBounds BoundsOf(const TObjectDescription &object);

// The colours of the system's scheme a description may name; a backend shows each with its
// platform's own, so a dark theme is followed.
enum class TSystemColor { BtnFace, BtnText, Window, WindowText, Highlight, HighlightText };

// The colour of that name ("clBtnFace", ...), or nothing when there is no such colour.
std::optional<TSystemColor> SystemColor(std::string_view name);

// A font with every setting known: what the description says, the parent's font for the rest.
struct TFont {
    std::string name = "MS Sans Serif";
    int height = -11; // negative: the character height in pixels; positive: the cell height
    TSystemColor color = TSystemColor::WindowText;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    // Whether a font of this name draws every character with the same advance; a backend that does
    // not have the font falls back to a font of the same kind.
    bool fixedPitch = false;

    // The height of a character in pixels, whatever the sign.
    int PixelSize() const { return height < 0 ? -height : height > 0 ? height : 1; }
};

// Whether the face of that name is one of fixed pitch.
bool IsFixedPitchFace(std::string_view name);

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
