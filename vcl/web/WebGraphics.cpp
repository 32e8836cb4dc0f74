#include "vcl/web/WebGraphics.h"

#include "vcl/web/WebPage.h"

#include <cstring>

namespace vcl::web {

const char *CssColor(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        // A window's face as WebPage.css has it for the scheme.
        return "var(--vcl-face, ButtonFace)";
    case TSystemColor::BtnText:
        return "ButtonText";
    case TSystemColor::Window:
        return "Canvas";
    case TSystemColor::WindowText:
        return "CanvasText";
    case TSystemColor::Highlight:
        return "Highlight";
    case TSystemColor::HighlightText:
        return "HighlightText";
    }
    return "CanvasText";
}

namespace {

// A font's name as a CSS string: a quote, a backslash or a line break in it is escaped.
std::string CssString(const std::string &text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n' || c == '\r' || c == '\f' || c == '\0') {
            quoted += "\\a ";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

std::string CssFamilies(const TFont &font) {
    const std::string stand_ins = font.fixedPitch
        ? "ui-monospace, \"Cascadia Mono\", Consolas, Menlo, \"DejaVu Sans Mono\", \"Liberation "
          "Mono\", monospace"
        : "system-ui, -apple-system, \"Segoe UI\", Roboto, \"Noto Sans\", \"DejaVu Sans\", "
          "sans-serif";
    return CssString(font.name) + ", " + stand_ins;
}

void ApplyFont(int element, const TFont &font) {
    const std::string families = CssFamilies(font);
    const char *color = CssColor(font.color);
    web_set_font(element, families.data(), families.size(), font.PixelSize(), font.bold,
        font.italic, font.underline, font.strikeOut, color, std::strlen(color));
}

} // namespace vcl::web
