#pragma once

#include "vcl/WindowState.h"

#include <ostream>

namespace vcl {

// A window state as a row's name and a failure print it.
inline void PrintTo(TWindowState state, std::ostream *out) {
    *out << (state == TWindowState::Maximized  ? "Maximized"
            : state == TWindowState::Minimized ? "Minimized"
                                               : "Normal");
}

} // namespace vcl
