#pragma once

#include "vcl/Native.h"
#include "vcl/qt/QtGraphics.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

namespace vcl::qt {

// The top-level window of a form. Its size is the outer one, frame and caption included, which
// Qt can only honour once the window system has told it how wide the frame is.
class TFormWindow : public QWidget {
public:
    void SetOuterGeometry(const QRect &outer);
    // Runs when the window has left the screen other than by Qt: the user closed it, or the
    // window system destroyed its native window.
    void SetOnGone(std::function<void()> onGone) { onGone_ = std::move(onGone); }

    // The window system has destroyed the native window under Qt: another program did, or the
    // system.
    void NativeWindowDestroyed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FitToFrame();
    void ReportGone();

    QRect outer_;
    bool fitted_ = false;
    std::function<void()> onGone_;
};

// A form's window, its fonts drawn with the toolkit's families.
std::unique_ptr<TNativeWindow> CreateWindow(TFontFamilies &families, std::function<void()> onGone);

} // namespace vcl::qt
