#pragma once

// The words of what a backend draws itself where a desktop's window system would draw its own,
// in the program's language: a window's close button, the error box's stop sign and its one
// button, as a screen reader names them or the button says. They are the layer's texts
// (Texts.h includes them), in a header of their own because a backend sees no more of the core
// than the seam and its values.

#include <string_view>

namespace vcl::texts {

inline constexpr std::string_view kClose = "Schlie\xc3\x9f"
                                           "en";
inline constexpr std::string_view kStopSign = "Fehler";
inline constexpr std::string_view kOk = "OK";

} // namespace vcl::texts
