#pragma once

namespace vcl::web {

// The caption bar and frame the page draws around a window's client area, in pixels; the
// description's outer size includes them. WebPage.css draws them so.
inline constexpr int kFrame = 4;
inline constexpr int kCaption = 26;

} // namespace vcl::web
