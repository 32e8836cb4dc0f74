#pragma once

#include <string>
#include <string_view>

namespace vcl {

// What the default error box says for an error's message: the message made a sentence, and a
// very long one shortened in the middle so the box still fits on a screen.
std::string ErrorBoxText(std::string_view message);

// The most characters and lines a box shows of a message; the middle of the rest is left out.
inline constexpr std::size_t kErrorBoxCharacters = 500;
inline constexpr std::size_t kErrorBoxLines = 12;

} // namespace vcl
