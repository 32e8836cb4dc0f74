#pragma once

// The one place where text crosses between the layer (UTF-8 in std::string) and the page: the
// page decodes and encodes it (WebPage.js), a malformed sequence or a lone surrogate becoming
// U+FFFD.

#include <cstddef>
#include <cstdlib>
#include <string>

namespace vcl::web {

// Calls a page function that returns a text it allocated, and takes the text.
template <class Call>
std::string TextFrom(Call call) {
    std::size_t length = 0;
    char *text = call(&length);
    std::string taken(text, length);
    std::free(text);
    return taken;
}

} // namespace vcl::web
