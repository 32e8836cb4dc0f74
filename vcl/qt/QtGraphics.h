#pragma once

// Colours and fonts of a description, as Qt shows them.

#include "vcl/Graphics.h"

#include <QPalette>
#include <QStringList>
#include <map>
#include <string>

class QWidget;

namespace vcl::qt {

// The palette role that shows a system colour, so a dark theme is followed.
QPalette::ColorRole PaletteRole(TSystemColor color);

// The families to draw each described font with, a face that is not installed falling back by
// kind. Asking the font database is slow, and every edit names the same font: the toolkit keeps
// what it found for as long as it runs.
class TFontFamilies {
public:
    const QStringList &Of(const TFont &font);

private:
    std::map<std::string, QStringList> known_;
};

// Gives a widget the font, in its pixel height, and its colour on ink, the role the widget paints
// its text with (a line edit's is Text, a button's ButtonText).
void ApplyFont(
    QWidget &widget, const TFont &font, QPalette::ColorRole ink, TFontFamilies &families);

} // namespace vcl::qt
