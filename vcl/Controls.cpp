#include "vcl/Controls.h"

#include "vcl/Accessibility.h"
#include "vcl/Description.h"
#include "vcl/Forms.h"
#include "vcl/QtText.h"

#include <QFontDatabase>
#include <QWidget>
#include <algorithm>
#include <array>
#include <map>

namespace vcl {

namespace {

// Fonts of the designer's system that are not installed here fall back by kind.
bool IsMonospace(const std::string &family) {
    static constexpr std::array<std::string_view, 6> kMonospace{
        "Lucida Console", "Courier New", "Courier", "Consolas", "Fixedsys", "Terminal"};
    return std::find(kMonospace.begin(), kMonospace.end(), family) != kMonospace.end();
}

// The families to draw a described font with. Asking the font database is slow, and every edit
// names the same font, so each name is looked up once.
QStringList Families(const std::string &name) {
    static std::map<std::string, QStringList> known;
    auto found = known.find(name);
    if (found == known.end()) {
        const QString family = ToQt(name);
        found
            = known
                  .emplace(name,
                      QFontDatabase::hasFamily(family) ? QStringList{family}
                                                       : QFontDatabase::systemFont(IsMonospace(name)
                                                               ? QFontDatabase::FixedFont
                                                               : QFontDatabase::GeneralFont)
                                                             .families())
                  .first;
    }
    return found->second;
}

// System colours map to roles of the palette, so a dark theme is honoured.
std::optional<QPalette::ColorRole> SystemColor(const std::string &name) {
    static const std::map<std::string, QPalette::ColorRole> kRoles{
        {"clBtnFace", QPalette::Button},
        {"clBtnText", QPalette::ButtonText},
        {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::WindowText},
        {"clHighlight", QPalette::Highlight},
        {"clHighlightText", QPalette::HighlightedText},
    };
    const auto found = kRoles.find(name);
    return found == kRoles.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

bool TFontDescription::Set(const TPropertyValue &property) {
    const std::string &name = property.name;
    if (name == "Font.Name") {
        this->name = property.Text();
    } else if (name == "Font.Height") {
        height = property.Number();
    } else if (name == "Font.Color") {
        if (!SystemColor(property.Identifier())) {
            throw EDescriptionError(property.line, "unknown colour '" + property.text + "'");
        }
        color = property.text;
    } else if (name == "Font.Charset") {
        property.Identifier(); // the text is Unicode whatever the character set
    } else if (name == "Font.Style") {
        style = property.Set();
        for (const std::string &item : style) {
            if (item != "fsBold" && item != "fsItalic" && item != "fsUnderline"
                && item != "fsStrikeOut") {
                throw EDescriptionError(property.line, "unknown font style '" + item + "'");
            }
        }
    } else {
        return false;
    }
    return true;
}

void TFontDescription::ApplyTo(QWidget &widget) const {
    if (color) {
        widget.setForegroundRole(*SystemColor(*color));
    }
    if (!name && !height && style.empty()) {
        return;
    }
    QFont font = widget.font();
    if (name) {
        font.setFamilies(Families(*name));
    }
    if (height) {
        font.setPixelSize(std::max(1, *height < 0 ? -*height : *height));
    }
    const auto has = [this](const char *item) {
        return std::find(style.begin(), style.end(), item) != style.end();
    };
    font.setBold(has("fsBold"));
    font.setItalic(has("fsItalic"));
    font.setUnderline(has("fsUnderline"));
    font.setStrikeOut(has("fsStrikeOut"));
    widget.setFont(font);
}

TControl::TControl(TForm &form, QWidget *widget)
    : TComponent(&form)
    , form_(form)
    , widget_(widget) { }

TControl::~TControl() {
    delete widget_;
}

bool TBounds::Set(const TPropertyValue &property) {
    const std::string &name = property.name;
    int *const field = name == "Left" ? &left
        : name == "Top"               ? &top
        : name == "Width"             ? &width
        : name == "Height"            ? &height
                                      : nullptr;
    if (field == nullptr) {
        return false;
    }
    *field = property.Number();
    return true;
}

bool TControl::SetProperty(const TPropertyValue &property) {
    if (property.name == "TabOrder") {
        tabOrder_ = property.Number();
        return true;
    }
    return bounds_.Set(property) || SetAccessibleProperty(*widget_, property)
        || font_.Set(property);
}

void TControl::Loaded() {
    widget_->setGeometry(bounds_.left, bounds_.top, bounds_.width, bounds_.height);
    font_.ApplyTo(*widget_);
}

} // namespace vcl
