#pragma once

// The toolkit while it runs: the QApplication, unless the tests made theirs, what watches the
// window system and the session, and the font families found. The application object owns it
// (vcl::native::Start), so nothing of it outlives the toolkit.

#include "vcl/Native.h"
#include "vcl/qt/QtGraphics.h"
#include "vcl/qt/QtWindowSystem.h"

#include <QApplication>
#include <memory>

namespace vcl::qt {

class TSessionEnd;

class TQtToolkit final : public native::TToolkit {
public:
    TQtToolkit(int &argc, char **argv);
    ~TQtToolkit() override;

    std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) override;
    std::optional<std::string> Resource(const std::string &name) override;
    bool SetApplicationIcon(const std::string &resource) override;
    std::string ExecutablePath() override;
    // The desktop entry, which Wayland's compositors find the icon by; no start-up state: the
    // systems Qt runs on here pass no request.
    bool HasCapability(native::TCapability capability) const override;
    void SetDesktopFileName(const std::string &name) override;
    bool Run(std::function<int()> ended) override;
    void Quit() override;
    void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
        std::function<void()> onClosed) override;

private:
    std::unique_ptr<QApplication> application_; // none when the tests made their own
    TDestroyedWindowWatch windowWatch_;
    std::unique_ptr<TSessionEnd> session_;
    TFontFamilies families_;
};

} // namespace vcl::qt
