#pragma once

#include <functional>
#include <memory>

namespace vcl {
class TNativeWindow;
}

namespace vcl::web {

class TWebToolkit;

// A window of the page, a frame with a caption bar and a close button around the client area
// (WebWindow.js), the toolkit's listener telling the core when it is gone.
std::unique_ptr<TNativeWindow> CreateWindow(TWebToolkit &toolkit, std::function<void()> onGone);

// The caption bar and frame the page draws around a window's client area, in pixels; the
// description's outer size includes them. WebPage.css draws them so.
inline constexpr int kFrame = 4;
inline constexpr int kCaption = 26;

} // namespace vcl::web
