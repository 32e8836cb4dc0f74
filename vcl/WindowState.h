#pragma once

namespace vcl {

// How a window first shows.
enum class TWindowState { Normal, Maximized, Minimized };

} // namespace vcl
