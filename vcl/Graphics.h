#pragma once

// Where a window or control goes and how it looks, in terms every backend understands: the
// values the seam passes. Reading them from a window description is DescribedGraphics.h's.

#include <string>
#include <string_view>

namespace vcl {

// Where a window or control goes: Left, Top, Width and Height in pixels.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;
};

// The colours of the system's scheme a description may name; a backend shows each with its
// platform's own, so a dark theme is followed.
enum class TSystemColor { BtnFace, BtnText, Window, WindowText, Highlight, HighlightText };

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

} // namespace vcl
