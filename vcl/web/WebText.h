#pragma once

// The one place where text crosses between the layer (UTF-8 in std::string) and the page: the
// page decodes and encodes it (WebPage.js), a malformed sequence or a lone surrogate becoming
// U+FFFD.

#include <cstddef>
#include <string>

namespace vcl::web {

// Calls a page function that returns a text, and copies it before the next one comes: the page
// keeps it in memory of its own (WebPage.js), allocated once rather than for each text.
template <class Call>
std::string TextFrom(Call call) {
    std::size_t length = 0;
    const char *text = call(&length);
    return std::string(text, length);
}

} // namespace vcl::web
