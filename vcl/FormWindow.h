#pragma once

#include <QRect>
#include <QWidget>

namespace vcl {

// The top-level window of a form. Its size is the outer one, frame and caption included, which
// Qt can only honour once the window system has told it how wide the frame is.
class TFormWindow : public QWidget {
public:
    void SetOuterGeometry(const QRect &outer);

protected:
    bool event(QEvent *event) override;

private:
    void FitToFrame();

    QRect outer_;
    bool fitted_ = false;
};

} // namespace vcl
