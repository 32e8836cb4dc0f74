#pragma once

// The resources stored with the program: the build writes a table of them into each program
// that has any (ui/ for the window's description and icon), ended by a row without a name.

#include <cstddef>

namespace vcl::web {

struct TWebResource {
    const char *name;
    const unsigned char *data;
    std::size_t size;
};

} // namespace vcl::web

// Weak: a program without resources has no table, and the address is then null.
extern "C" const vcl::web::TWebResource kWebResources[] __attribute__((weak));
