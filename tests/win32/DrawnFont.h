#pragma once

// What the system draws a font with, once realised in a device context: the face it found, its
// metrics and whether every character has one advance. For the tests in process and for the
// probe that asks a running program from outside; it needs nothing but the system's headers.

// clang-format off
#include <windows.h>
// clang-format on

#include <string>

namespace winmsg {

struct TDrawnFont {
    std::wstring face;
    TEXTMETRICW metrics{};
    bool fixedPitch = false;
    // The height of a character, without the internal leading: what a negative height asks for.
    int CharacterHeight() const { return metrics.tmHeight - metrics.tmInternalLeading; }
};

// The font a window draws with, as it answers WM_GETFONT.
inline HFONT FontHandleOf(HWND window) {
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// The font as it was asked for.
inline LOGFONTW FontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(FontHandleOf(window), sizeof font, &font);
    return font;
}

// The font realised on the window's device context (the screen's for none). The pitch is
// measured, not taken from the metrics' flag, whose name says the opposite of what it means.
inline TDrawnFont Drawn(HFONT font, HWND window = nullptr) {
    TDrawnFont drawn;
    const HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    drawn.face = face;
    GetTextMetricsW(dc, &drawn.metrics);
    SIZE narrow{}, wide{};
    GetTextExtentPoint32W(dc, L"i", 1, &narrow);
    GetTextExtentPoint32W(dc, L"W", 1, &wide);
    drawn.fixedPitch = narrow.cx == wide.cx;
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return drawn;
}

inline TDrawnFont DrawnFont(HWND window) {
    return Drawn(FontHandleOf(window), window);
}

} // namespace winmsg
