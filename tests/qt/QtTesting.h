#pragma once

// The widgets behind the layer's objects, for the tests and benchmarks of the Qt backend; the
// backend's own headers come through vcl_qt_testing.

#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/StdCtrls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vcl::qt {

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
