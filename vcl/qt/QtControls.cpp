#include "vcl/qt/QtControls.h"

#include "vcl/qt/QtObject.h"

#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace vcl::qt {

namespace {

template <class Widget>
class TQtControl : public TQtObject<TNativeControl> {
public:
    TQtControl(Widget *widget, QPalette::ColorRole ink, TFontFamilies &families)
        : TQtObject(widget, ink, families) { }

    void SetBounds(const TBounds &bounds) override {
        if (widget_ != nullptr) {
            widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
        }
    }
    std::string Text() const override { return widget_ != nullptr ? FromQt(Own()->text()) : ""; }
    void SetText(const std::string &text) override {
        if (widget_ != nullptr) {
            Own()->setText(ToQt(text));
        }
    }

protected:
    Widget *Own() const { return static_cast<Widget *>(widget_.data()); }
};

class TQtEdit final : public TQtControl<QLineEdit> {
public:
    TQtEdit(QWidget &parent, TFontFamilies &families)
        : TQtControl(new QLineEdit(&parent), QPalette::Text, families) {
        // QLineEdit would cut a text at 32767 characters.
        Own()->setMaxLength(std::numeric_limits<int>::max());
    }
};

// The click reaches the layer only while the object lives: the connection goes with it.
class TQtButton final : public TQtControl<QPushButton> {
public:
    TQtButton(QWidget &parent, TFontFamilies &families, std::function<void()> onClick)
        : TQtControl(new QPushButton(&parent), QPalette::ButtonText, families) {
        connection_ = QObject::connect(
            Own(), &QPushButton::clicked, Own(), [run = std::move(onClick)] { run(); });
    }
    ~TQtButton() override { QObject::disconnect(connection_); }

private:
    QMetaObject::Connection connection_;
};

} // namespace

std::unique_ptr<TNativeControl> CreateEdit(QWidget &parent, TFontFamilies &families) {
    return std::make_unique<TQtEdit>(parent, families);
}

std::unique_ptr<TNativeControl> CreateButton(
    QWidget &parent, TFontFamilies &families, std::function<void()> onClick) {
    return std::make_unique<TQtButton>(parent, families, std::move(onClick));
}

} // namespace vcl::qt
