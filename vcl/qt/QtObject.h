#pragma once

// What every native object of the Qt backend is: a widget of its own, with the font and the names
// a screen reader gives it.

#include "vcl/Native.h"
#include "vcl/qt/QtGraphics.h"
#include "vcl/qt/QtText.h"

#include <QPointer>
#include <QWidget>

namespace vcl::qt {

// The widget goes with the object, later rather than now: the object may go from inside one of
// its widget's own events. It may also go before the object, with a window Qt destroyed. Ink is
// the palette role the widget paints its text with; the families are the toolkit's.
template <class Native>
class TQtObject : public Native {
public:
    TQtObject(QWidget *widget, QPalette::ColorRole ink, TFontFamilies &families)
        : widget_(widget)
        , families_(families)
        , ink_(ink) { }
    ~TQtObject() override {
        if (widget_ != nullptr) {
            widget_->hide();
            widget_->deleteLater();
        }
    }

    void SetFont(const TFont &font) override {
        if (widget_ != nullptr) {
            ApplyFont(*widget_, font, ink_, families_);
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
    TFontFamilies &families_;

private:
    QPalette::ColorRole ink_;
};

} // namespace vcl::qt
