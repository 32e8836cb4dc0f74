#include "vcl/DescribedGraphics.h"

#include "vcl/Description.h"
#include "vcl/Texts.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vcl {

namespace {

constexpr std::array<std::pair<std::string_view, TSystemColor>, 6> kSystemColors{{
    {"clBtnFace", TSystemColor::BtnFace},
    {"clBtnText", TSystemColor::BtnText},
    {"clWindow", TSystemColor::Window},
    {"clWindowText", TSystemColor::WindowText},
    {"clHighlight", TSystemColor::Highlight},
    {"clHighlightText", TSystemColor::HighlightText},
}};

constexpr std::array<std::string_view, 4> kFontStyles{
    "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

template <class List>
bool Contains(const List &list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool SetBound(TBounds &bounds, const TPropertyValue &property) {
    const std::string &name = property.name;
    int *const field = name == "Left" ? &bounds.left
        : name == "Top"               ? &bounds.top
        : name == "Width"             ? &bounds.width
        : name == "Height"            ? &bounds.height
                                      : nullptr;
    if (field == nullptr) {
        return false;
    }
    *field = property.Number();
    return true;
}

TBounds BoundsOf(const TObjectDescription &object) {
    TBounds bounds;
    for (const TPropertyValue &property : object.properties) {
        SetBound(bounds, property);
    }
    return bounds;
}

std::optional<TSystemColor> SystemColor(std::string_view name) {
    for (const auto &[known, color] : kSystemColors) {
        if (known == name) {
            return color;
        }
    }
    return std::nullopt;
}

bool TFontDescription::Set(const TPropertyValue &property) {
    const std::string &key = property.name;
    if (key == "Font.Name") {
        name = property.Text();
    } else if (key == "Font.Height") {
        height = property.Number();
    } else if (key == "Font.Color") {
        color = SystemColor(property.Identifier());
        if (!color) {
            throw EDescriptionError(property.line, texts::UnknownColour(property.text));
        }
    } else if (key == "Font.Charset") {
        property.Identifier(); // every text is Unicode, whatever the character set
    } else if (key == "Font.Style") {
        for (const std::string &item : property.Set()) {
            if (!Contains(kFontStyles, item)) {
                throw EDescriptionError(property.line, texts::UnknownFontStyle(item));
            }
        }
        style = property.items;
    } else {
        return false;
    }
    return true;
}

TFont TFontDescription::Over(const TFont &parent) const {
    TFont font = parent;
    font.name = name.value_or(parent.name);
    font.fixedPitch = IsFixedPitchFace(font.name);
    font.height = height.value_or(parent.height);
    font.color = color.value_or(parent.color);
    if (style) {
        font.bold = Contains(*style, "fsBold");
        font.italic = Contains(*style, "fsItalic");
        font.underline = Contains(*style, "fsUnderline");
        font.strikeOut = Contains(*style, "fsStrikeOut");
    }
    return font;
}

} // namespace vcl
