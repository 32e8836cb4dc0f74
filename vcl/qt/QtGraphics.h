#pragma once

// Colours and fonts of a description, as Qt shows them.

#include "vcl/Graphics.h"

#include <QPalette>

class QWidget;

namespace vcl::qt {

// The palette role that shows a system colour, so a dark theme is followed.
QPalette::ColorRole PaletteRole(TSystemColor color);

// Gives a widget the font, in its pixel height, and its colour on ink, the role the widget paints
// its text with (a line edit's is Text, a button's ButtonText); a face that is not installed falls
// back by kind.
void ApplyFont(QWidget &widget, const TFont &font, QPalette::ColorRole ink);

} // namespace vcl::qt
