#pragma once

#include <string>
#include <string_view>

namespace vcl {

// What the default error box says for an error's message: the message made a sentence, and a
// very long one shortened in the middle so the box still fits on a screen.
std::string ErrorBoxText(std::string_view message);

} // namespace vcl
