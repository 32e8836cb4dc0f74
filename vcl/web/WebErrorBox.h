#pragma once

// The error box's hook for the tests: a program defines none, and the box then reports nothing.

#include <string>

namespace vcl::web {

// An error box on screen, inside its modal loop.
struct TShownBox {
    int element = 0;
    int owner = 0; // the owner window's element, or 0
    std::string title;
    std::string text;
};
// Called from the loop once each error box is on screen, where a test's driver
// defines it (through WebTesting.h).
void BoxShown(const TShownBox &box) __attribute__((weak));

} // namespace vcl::web
