#include "vcl/win32/Win32Graphics.h"

#include "vcl/win32/Win32Handles.h"
#include "vcl/win32/Win32Text.h"

namespace vcl::win32 {

int SystemColorIndex(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return COLOR_BTNFACE;
    case TSystemColor::BtnText:
        return COLOR_BTNTEXT;
    case TSystemColor::Window:
        return COLOR_WINDOW;
    case TSystemColor::WindowText:
        return COLOR_WINDOWTEXT;
    case TSystemColor::Highlight:
        return COLOR_HIGHLIGHT;
    case TSystemColor::HighlightText:
        return COLOR_HIGHLIGHTTEXT;
    }
    return COLOR_WINDOWTEXT;
}

namespace {

class TScreenDC {
public:
    TScreenDC()
        : dc_(GetDC(nullptr)) { }
    ~TScreenDC() { ReleaseDC(nullptr, dc_); }
    TScreenDC(const TScreenDC &) = delete;
    TScreenDC &operator=(const TScreenDC &) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

int CALLBACK NoteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found) {
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

// The face the font mapper picks for a font.
std::wstring RealizedFace(const LOGFONTW &logFont) {
    const TScreenDC dc;
    const TFontHandle font(CreateFontIndirectW(&logFont));
    const HGDIOBJ old = SelectObject(dc.get(), font.get());
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc.get(), LF_FACESIZE, face);
    SelectObject(dc.get(), old);
    return face;
}

TFace FallbackFace(const TFont &font) {
    if (font.fixedPitch) {
        if (FontInstalled(L"Courier New")) {
            return {L"Courier New", FIXED_PITCH | FF_MODERN};
        }
        LOGFONTW fixed{};
        fixed.lfHeight = -16;
        fixed.lfCharSet = DEFAULT_CHARSET;
        fixed.lfOutPrecision = OUT_TT_PRECIS;
        fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        return {RealizedFace(fixed), FIXED_PITCH | FF_MODERN};
    }
    LOGFONTW gui{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    return {gui.lfFaceName, DEFAULT_PITCH | FF_DONTCARE};
}

TFace FaceOf(const TFont &font) {
    std::wstring name = ToWide(font.name);
    return FontInstalled(name) ? TFace{std::move(name)} : FallbackFace(font);
}

} // namespace

UINT WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow
        = SystemFunction<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow != nullptr && window != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    const TScreenDC dc;
    const int dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

bool FontInstalled(const std::wstring &face) {
    // A longer name or one with a NUL inside would be cut and could name another font.
    if (face.empty() || face.size() >= LF_FACESIZE || face.find(L'\0') != std::wstring::npos) {
        return false;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    const TScreenDC dc;
    EnumFontFamiliesExW(dc.get(), &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

const TFace &TFaceCache::Face(const TFont &font) {
    auto found = known_.find(font.name);
    if (found == known_.end()) {
        found = known_.emplace(font.name, FaceOf(font)).first;
    }
    return found->second;
}

LOGFONTW LogFont(const TFont &font, UINT dpi, TFaceCache &faces) {
    LOGFONTW logFont{};
    // Negative: the character height; positive: the cell height; either as given.
    logFont.lfHeight = Scale(font.height, dpi);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic;
    logFont.lfUnderline = font.underline;
    logFont.lfStrikeOut = font.strikeOut;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    const TFace &face = faces.Face(font);
    logFont.lfPitchAndFamily = face.pitchAndFamily;
    face.name.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return logFont;
}

} // namespace vcl::win32
