#include "vcl/StdCtrls.h"

#include "vcl/Description.h"
#include "vcl/Forms.h"
#include "vcl/QtText.h"

#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace vcl {

TEdit::TEdit(TForm &form)
    : TControl(form, new QLineEdit(form.Widget())) {
    // QLineEdit would cut a text at 32767 characters.
    Edit()->setMaxLength(std::numeric_limits<int>::max());
}

QLineEdit *TEdit::Edit() const {
    return static_cast<QLineEdit *>(Widget());
}

std::string TEdit::Text() const {
    return pending_ ? *pending_ : FromQt(Edit()->text());
}

void TEdit::SetText(std::string text) {
    pending_ = std::move(text);
    if (!Form().Dispatching()) {
        Flush();
    }
}

void TEdit::Flush() {
    if (!pending_) {
        return;
    }
    Edit()->setText(ToQt(*pending_));
    pending_.reset();
}

bool TEdit::SetProperty(const TPropertyValue &property) {
    if (property.name == "Text") {
        SetText(property.Text());
        return true;
    }
    return TControl::SetProperty(property);
}

TButton::TButton(TForm &form)
    : TControl(form, new QPushButton(form.Widget())) {
    // The widget is the context of the connection, so a click can never reach a button that is
    // gone: the widget goes with it.
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] {
        if (OnClick) {
            Form().Dispatch(OnClick, this);
        }
    });
}

QPushButton *TButton::Button() const {
    return static_cast<QPushButton *>(Widget());
}

std::string TButton::Caption() const {
    return FromQt(Button()->text());
}

void TButton::SetCaption(const std::string &caption) {
    Button()->setText(ToQt(caption));
}

bool TButton::SetProperty(const TPropertyValue &property) {
    if (property.name == "Caption") {
        SetCaption(property.Text());
    } else if (property.name == "OnClick") {
        OnClick = Form().Handler(property.Identifier(), property.line);
    } else {
        return TControl::SetProperty(property);
    }
    return true;
}

} // namespace vcl
