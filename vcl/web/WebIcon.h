#pragma once

#include <string_view>
#include <vector>

namespace vcl::web {

// Pixels as the page draws them: rows top to bottom, four bytes (red, green, blue, alpha) each.
struct TImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// The image of an XPM file's source text; an empty image when it is not one.
TImage ImageFromXpm(std::string_view source);

} // namespace vcl::web
