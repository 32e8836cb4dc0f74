#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

namespace vcl::qt {

// The top-level window of a form. Its size is the outer one, frame and caption included, which
// Qt can only honour once the window system has told it how wide the frame is.
class TFormWindow : public QWidget {
public:
    void SetOuterGeometry(const QRect &outer);
    // Runs when the user has closed the window.
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FitToFrame();

    QRect outer_;
    bool fitted_ = false;
    std::function<void()> onClosed_;
};

} // namespace vcl::qt
