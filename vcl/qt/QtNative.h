#pragma once

// The layer's native windows and controls on Qt Widgets.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/StdCtrls.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace vcl::qt {

// The palette role that shows a system colour, so a dark theme is followed.
QPalette::ColorRole PaletteRole(TSystemColor color);

// Gives a widget the font, in its pixel height; a face that is not installed falls back by kind.
void ApplyFont(QWidget &widget, const TFont &font);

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

// The widgets behind the layer's objects.
inline QWidget *Widget(const TForm &form) {
    return static_cast<QWidget *>(form.Native().Handle());
}
inline QWidget *Widget(const TControl &control) {
    return static_cast<QWidget *>(control.Native().Handle());
}
inline QLineEdit *Edit(const TEdit &edit) {
    return static_cast<QLineEdit *>(Widget(edit));
}
inline QPushButton *Button(const TButton &button) {
    return static_cast<QPushButton *>(Widget(button));
}

} // namespace vcl::qt
