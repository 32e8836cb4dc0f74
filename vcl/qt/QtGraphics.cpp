#include "vcl/qt/QtGraphics.h"

#include "vcl/qt/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QWidget>

namespace vcl::qt {

QPalette::ColorRole PaletteRole(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return QPalette::Button;
    case TSystemColor::BtnText:
        return QPalette::ButtonText;
    case TSystemColor::Window:
        return QPalette::Base;
    case TSystemColor::WindowText: // the text on clWindow, Base
        return QPalette::Text;
    case TSystemColor::Highlight:
        return QPalette::Highlight;
    case TSystemColor::HighlightText:
        return QPalette::HighlightedText;
    }
    return QPalette::WindowText;
}

const QStringList &TFontFamilies::Of(const TFont &font) {
    auto found = known_.find(font.name);
    if (found == known_.end()) {
        const QString family = ToQt(font.name);
        QStringList families = QFontDatabase::hasFamily(family)
            ? QStringList{family}
            : QFontDatabase::systemFont(
                font.fixedPitch ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
                  .families();
        found = known_.emplace(font.name, std::move(families)).first;
    }
    return found->second;
}

namespace {

// Keeps the widget's ink at the application's colour of a system colour's role, also when the
// theme changes: a widget's own palette entry would keep the old theme's colour.
class TInk final : public QObject {
public:
    TInk(QWidget &widget, QPalette::ColorRole ink)
        : QObject(&widget)
        , widget_(widget)
        , ink_(ink) {
        widget.installEventFilter(this);
    }

    static TInk &Of(QWidget &widget, QPalette::ColorRole ink) {
        for (QObject *child : widget.children()) {
            if (auto *found = dynamic_cast<TInk *>(child); found != nullptr && found->ink_ == ink) {
                return *found;
            }
        }
        return *new TInk(widget, ink);
    }

    void Show(QPalette::ColorRole colour) {
        colour_ = colour;
        Apply();
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override {
        // A theme change reaches a window as the application's palette and its controls as their
        // parent's.
        if (event->type() == QEvent::ApplicationPaletteChange
            || event->type() == QEvent::PaletteChange) {
            Apply();
        }
        return false;
    }

private:
    void Apply() {
        const QColor shown = QApplication::palette(&widget_).color(colour_);
        QPalette palette = widget_.palette();
        if (palette.color(ink_) != shown) { // else setting it would come back here
            palette.setColor(ink_, shown);
            widget_.setPalette(palette);
        }
    }

    QWidget &widget_;
    const QPalette::ColorRole ink_;
    QPalette::ColorRole colour_ = QPalette::Text;
};

} // namespace

void ApplyFont(
    QWidget &widget, const TFont &font, QPalette::ColorRole ink, TFontFamilies &families) {
    // Every font is in the window text unless described otherwise; a native button draws its
    // text in its own role, which a theme may give another colour than the fields' text.
    const bool ownText = font.color == TSystemColor::WindowText && ink == QPalette::ButtonText;
    TInk::Of(widget, ink).Show(ownText ? QPalette::ButtonText : PaletteRole(font.color));
    QFont qfont = widget.font();
    qfont.setFamilies(families.Of(font));
    qfont.setPixelSize(font.PixelSize());
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    widget.setFont(qfont);
}

} // namespace vcl::qt
