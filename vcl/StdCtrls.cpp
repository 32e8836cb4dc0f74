#include "vcl/StdCtrls.h"

#include "vcl/Description.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <array>
#include <utility>

namespace vcl {

TEdit::TEdit(TForm &form)
    : TControl(form, form.Native().CreateEdit()) { }

std::string TEdit::Text() const {
    return pending_ ? *pending_ : Native().Text();
}

void TEdit::SetText(std::string text) {
    const bool held = pending_.has_value();
    pending_ = std::move(text);
    if (!Form().Dispatching()) {
        Flush();
    } else if (!held) {
        Form().FlushWhenHandlerEnds(*this);
    }
}

void TEdit::Flush() {
    if (!pending_) {
        return;
    }
    Native().SetText(*pending_);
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
    : TControl(form, form.Native().CreateButton([this] { Click(); })) { }

void TButton::Click() {
    if (OnClick) {
        Form().Dispatch(OnClick, this);
    }
}

std::string TButton::Caption() const {
    return Native().Text();
}

void TButton::SetCaption(const std::string &caption) {
    Native().SetText(caption);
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

namespace {

template <class Control>
std::unique_ptr<TControl> Make(TForm &form) {
    return std::make_unique<Control>(form);
}

constexpr std::array<std::pair<std::string_view, TControlClass>, 2> kControlClasses{{
    {"TEdit", &Make<TEdit>},
    {"TButton", &Make<TButton>},
}};

} // namespace

TControlClass FindControlClass(std::string_view className) {
    for (const auto &[name, make] : kControlClasses) {
        if (name == className) {
            return make;
        }
    }
    return nullptr;
}

} // namespace vcl
