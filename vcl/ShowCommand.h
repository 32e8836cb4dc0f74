#pragma once

#include <optional>

namespace vcl {

enum class TWindowState { Normal, Maximized, Minimized };

// How a window first shows for the show command a program was started with: 3 maximises, 7 shows
// minimised without activating, anything else shows normally.
constexpr TWindowState WindowStateForShowCommand(std::optional<int> showCommand) {
    if (showCommand == 3) {
        return TWindowState::Maximized;
    }
    if (showCommand == 7) {
        return TWindowState::Minimized;
    }
    return TWindowState::Normal;
}

} // namespace vcl
