#include "QtGraphics.h"

#include "QtText.h"

#include <QFontDatabase>
#include <QWidget>
#include <map>

namespace vcl::qt {

QPalette::ColorRole PaletteRole(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return QPalette::Button;
    case TSystemColor::BtnText:
        return QPalette::ButtonText;
    case TSystemColor::Window:
        return QPalette::Base;
    case TSystemColor::WindowText:
        return QPalette::WindowText;
    case TSystemColor::Highlight:
        return QPalette::Highlight;
    case TSystemColor::HighlightText:
        return QPalette::HighlightedText;
    }
    return QPalette::WindowText;
}

namespace {

// The families to draw a described font with. Asking the font database is slow, and every edit
// names the same font, so each name is looked up once.
QStringList Families(const TFont &font) {
    static std::map<std::string, QStringList> known;
    auto found = known.find(font.name);
    if (found == known.end()) {
        const QString family = ToQt(font.name);
        QStringList families = QFontDatabase::hasFamily(family)
            ? QStringList{family}
            : QFontDatabase::systemFont(
                font.fixedPitch ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
                  .families();
        found = known.emplace(font.name, std::move(families)).first;
    }
    return found->second;
}

} // namespace

void ApplyFont(QWidget &widget, const TFont &font) {
    widget.setForegroundRole(PaletteRole(font.color));
    QFont qfont = widget.font();
    qfont.setFamilies(Families(font));
    qfont.setPixelSize(font.PixelSize());
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    widget.setFont(qfont);
}

} // namespace vcl::qt
