#pragma once

// Where the main window must be, frame and caption included, and each of its controls, in
// pixels at 96 per inch, written down once for the tests of every backend: they hold the
// program to these figures, not to what it reads from its own description.

#include <array>
#include <string_view>

struct TPlace {
    std::string_view name;
    int left, top, width, height;
};

inline constexpr std::array<TPlace, 6> kMainWindowLayout{{
    {"Form1", 192, 107, 696, 480},
    {"A", 40, 8, 577, 29},
    {"B", 40, 40, 577, 29},
    {"C", 40, 72, 577, 29},
    {"Button1", 96, 248, 75, 25},
    {"nfield", 40, 104, 577, 29},
}};

// The place of that object, or nullptr when the window has none of that name.
constexpr const TPlace *PlaceOf(std::string_view name) {
    for (const TPlace &place : kMainWindowLayout) {
        if (place.name == name) {
            return &place;
        }
    }
    return nullptr;
}
