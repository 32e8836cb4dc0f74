#pragma once

// What every native object of the Qt backend is: a widget of its own, with the font and the names
// a screen reader gives it.

#include "QtGraphics.h"
#include "QtText.h"
#include "vcl/Native.h"

#include <QPointer>
#include <QWidget>

namespace vcl::qt {

// The widget goes with the object, later rather than now: the object may go from inside one of
// its widget's own events. It may also go before the object, with a window Qt destroyed.
template <class Native>
class TQtObject : public Native {
public:
    explicit TQtObject(QWidget *widget)
        : widget_(widget) { }
    ~TQtObject() override {
        if (widget_ != nullptr) {
            widget_->hide();
            widget_->deleteLater();
        }
    }

    void SetFont(const TFont &font) override {
        if (widget_ != nullptr) {
            ApplyFont(*widget_, font);
        }
    }
    void SetAccessibleName(const std::string &name) override {
        if (widget_ != nullptr) {
            widget_->setAccessibleName(ToQt(name));
        }
    }
    void SetAccessibleDescription(const std::string &description) override {
        if (widget_ != nullptr) {
            widget_->setAccessibleDescription(ToQt(description));
        }
    }
    void *Handle() const override { return widget_.data(); }

protected:
    QPointer<QWidget> widget_;
};

} // namespace vcl::qt
