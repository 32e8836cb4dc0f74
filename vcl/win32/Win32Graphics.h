#pragma once

// Colours, pixels per inch and fonts on the system's terms.

#include "vcl/Graphics.h"
#include "vcl/win32/Win32Api.h"

#include <map>
#include <string>

namespace vcl::win32 {

// A function of a newer system, or nullptr where it is missing.
template <class Function>
Function SystemFunction(const wchar_t *module, const char *name) {
    const FARPROC function = GetProcAddress(GetModuleHandleW(module), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(function));
}

// The colour of the system's scheme (COLOR_...) that shows a colour a description names.
int SystemColorIndex(TSystemColor color);

// The pixels per inch of the display a window is on. The layer's positions, sizes and font
// heights are at 96 and scale to it.
UINT WindowDpi(HWND window);
inline int Scale(int value, UINT dpi) {
    return MulDiv(value, static_cast<int>(dpi), 96);
}

// The face a font's name is drawn with, and its kind.
struct TFace {
    std::wstring name;
    BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
};

// Asking the system which fonts it has is slow, and every edit names the same font, so the
// toolkit looks each name up once.
class TFaceCache {
public:
    const TFace &Face(const TFont &font);

private:
    std::map<std::string, TFace> known_;
};

// The font a described font is drawn with at that many pixels per inch, its face looked up in
// the cache. A face that is not installed falls back by kind: a fixed-pitch one for a fixed-pitch
// name, the system's default font for the windows otherwise.
LOGFONTW LogFont(const TFont &font, UINT dpi, TFaceCache &faces);
bool FontInstalled(const std::wstring &face);

} // namespace vcl::win32
