#pragma once

// Colours and fonts of a description, as the page shows them.

#include "vcl/Graphics.h"

#include <string>

namespace vcl::web {

// The CSS system colour that shows a system colour, so the page's light or dark scheme is followed.
const char *CssColor(TSystemColor color);

// The CSS font families to draw a described font with: the face itself where the machine has it,
// then stand-ins of its kind (a monospace stack for a fixed-pitch face, the system's UI font
// otherwise).
std::string CssFamilies(const TFont &font);

// Gives an element the font, in its pixel height.
void ApplyFont(int element, const TFont &font);

} // namespace vcl::web
