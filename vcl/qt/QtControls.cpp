#include "QtNative.h"
#include "QtText.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <map>

namespace vcl::qt {

QPalette::ColorRole PaletteRole(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace:
        return QPalette::Button;
    case TSystemColor::BtnText:
        return QPalette::ButtonText;
    case TSystemColor::Window:
        return QPalette::Base;
    case TSystemColor::WindowText:
        return QPalette::WindowText;
    case TSystemColor::Highlight:
        return QPalette::Highlight;
    case TSystemColor::HighlightText:
        return QPalette::HighlightedText;
    }
    return QPalette::WindowText;
}

namespace {

// The families to draw a described font with. Asking the font database is slow, and every edit
// names the same font, so each name is looked up once.
QStringList Families(const TFont &font) {
    static std::map<std::string, QStringList> known;
    auto found = known.find(font.name);
    if (found == known.end()) {
        const QString family = ToQt(font.name);
        QStringList families = QFontDatabase::hasFamily(family)
            ? QStringList{family}
            : QFontDatabase::systemFont(
                font.FixedPitch() ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont)
                  .families();
        found = known.emplace(font.name, std::move(families)).first;
    }
    return found->second;
}

// A widget of the layer's: it goes with its control, and reports nothing once the control is gone.
class TQtControl : public TNativeControl {
public:
    explicit TQtControl(QWidget *widget)
        : widget_(widget) { }

    ~TQtControl() override {
        QObject::disconnect(connection_);
        // Later, not now: a button may go from inside its own click.
        widget_->hide();
        widget_->deleteLater();
    }

    void SetBounds(const TBounds &bounds) override {
        widget_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    }
    void SetFont(const TFont &font) override { ApplyFont(*widget_, font); }
    void SetAccessibleName(const std::string &name) override {
        widget_->setAccessibleName(ToQt(name));
    }
    void SetAccessibleDescription(const std::string &description) override {
        widget_->setAccessibleDescription(ToQt(description));
    }
    void *Handle() const override { return widget_; }

protected:
    QWidget *widget_;
    QMetaObject::Connection connection_;
};

class TQtEdit final : public TQtControl {
public:
    explicit TQtEdit(QWidget &parent)
        : TQtControl(new QLineEdit(&parent)) {
        // QLineEdit would cut a text at 32767 characters.
        Edit().setMaxLength(std::numeric_limits<int>::max());
    }

    std::string Text() const override { return FromQt(Edit().text()); }
    void SetText(const std::string &text) override { Edit().setText(ToQt(text)); }

private:
    QLineEdit &Edit() const { return *static_cast<QLineEdit *>(widget_); }
};

class TQtButton final : public TQtControl {
public:
    TQtButton(QWidget &parent, std::function<void()> onClick)
        : TQtControl(new QPushButton(&parent)) {
        connection_ = QObject::connect(
            &Button(), &QPushButton::clicked, &Button(), [run = std::move(onClick)] { run(); });
    }

    std::string Text() const override { return FromQt(Button().text()); }
    void SetText(const std::string &text) override { Button().setText(ToQt(text)); }

private:
    QPushButton &Button() const { return *static_cast<QPushButton *>(widget_); }
};

} // namespace

void ApplyFont(QWidget &widget, const TFont &font) {
    widget.setForegroundRole(PaletteRole(font.color));
    QFont qfont = widget.font();
    qfont.setFamilies(Families(font));
    qfont.setPixelSize(font.PixelSize());
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikeOut);
    widget.setFont(qfont);
}

std::unique_ptr<TNativeControl> CreateEdit(QWidget &parent) {
    return std::make_unique<TQtEdit>(parent);
}

std::unique_ptr<TNativeControl> CreateButton(QWidget &parent, std::function<void()> onClick) {
    return std::make_unique<TQtButton>(parent, std::move(onClick));
}

} // namespace vcl::qt
