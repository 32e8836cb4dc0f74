#include "vcl/Forms.h"

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Description.h"
#include "vcl/Native.h"
#include "vcl/Texts.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vcl {

namespace {

// A form is the application's: it makes its window with the toolkit the application started,
// and tells the application when its window goes.
native::TToolkit &ApplicationToolkit() {
    if (Application == nullptr) {
        throw std::logic_error("a form needs the application object");
    }
    return Application->Toolkit();
}

} // namespace

TForm::TForm(std::string className)
    : className_(std::move(className))
    , toolkit_(ApplicationToolkit())
    , native_(toolkit_.CreateNativeWindow([this] {
        if (Application != nullptr) {
            Application->Forget(*this);
        }
    })) {
    if (Application != nullptr) {
        Application->Register(*this);
    }
}

TForm::~TForm() {
    *alive_ = false;
    // The native controls go before the native window that holds them.
    DestroyComponents();
    if (Application != nullptr) {
        Application->Destroyed(*this);
    }
}

std::string TForm::Caption() const {
    return native_->Caption();
}

void TForm::SetCaption(const std::string &caption) {
    native_->SetCaption(caption);
}

void TForm::Show(TWindowState state) {
    native_->Show(state);
}

void TForm::Dispatch(const TNotifyEvent &handler, TObject *Sender) {
    // The system's modality holds off the mouse and the keyboard, but not every way in: a screen
    // reader's action reaches a control behind the box.
    if (Application != nullptr && Application->ModalBoxOpen(*this)) {
        return;
    }
    // The handler and the form may both be gone when it returns.
    const TNotifyEvent run = handler;
    const std::shared_ptr<bool> alive = alive_;
    std::optional<TApplication::THold> hold;
    if (Application != nullptr) {
        hold.emplace(*Application);
    }
    std::exception_ptr error;
    ++dispatching_;
    try {
        run(Sender);
    } catch (...) {
        error = std::current_exception();
    }
    if (*alive && --dispatching_ == 0) {
        FlushTexts();
    }
    if (!error || Application == nullptr) {
        return;
    }
    const TForm *owner = *alive ? this : nullptr; // else the main form's
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        Application->ShowException(e, owner);
    } catch (...) {
        Application->ShowException(std::runtime_error(std::string(texts::kUnknownError)), owner);
    }
}

void TForm::FlushTexts() {
    // In the order they were set; showing a text raises no event, so no handler adds to them.
    for (TControl *control : std::exchange(unflushed_, {})) {
        control->Flush();
    }
}

void TForm::FlushWhenHandlerEnds(TControl &control) {
    unflushed_.push_back(&control);
}

void TForm::CancelFlush(const TControl &control) {
    std::erase(unflushed_, &control);
}

const TNotifyEvent &TForm::Handler(const std::string &name, int line) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end()) {
        throw EDescriptionError(line, texts::NoHandler(className_, name));
    }
    return found->second;
}

void TForm::ReadDescription(const std::string &resource) {
    const std::optional<std::string> text = toolkit_.Resource(resource);
    if (!text) {
        throw EDescriptionError(0, texts::NoDescription(resource));
    }
    ReadDescriptionText(*text);
}

void TForm::ReadDescriptionText(std::string_view text) {
    Apply(ParseDescription(text));
}

void TForm::Apply(const TObjectDescription &description) {
    if (description.className != className_) {
        throw EDescriptionError(
            description.line, texts::WrongWindowClass(className_, description.className));
    }
    SetName(description.name);
    ApplyProperties(description);
    native_->SetOuterBounds(outer_);
    const TFont font = font_.Over(TFont{});
    native_->SetFont(font);

    std::vector<TControl *> controls;
    for (const TObjectDescription &child : description.children) {
        controls.push_back(&MakeControl(child, font));
    }
    CheckEveryMemberBound(description);

    // Those of one tab order keep the description's order. A window has a handful of controls:
    // an insertion sort is a fraction of a general stable sort's code, which the page loads.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        for (std::size_t j = i; j > 0 && controls[j]->TabOrder() < controls[j - 1]->TabOrder();
             --j) {
            std::swap(controls[j], controls[j - 1]);
        }
    }
    std::vector<TNativeControl *> order;
    for (TControl *control : controls) {
        order.push_back(&control->Native());
    }
    native_->SetTabOrder(order);
}

void TForm::ApplyProperties(const TObjectDescription &description) {
    for (const TPropertyValue &property : description.properties) {
        if (!SetProperty(property)) {
            throw EDescriptionError(property.line, texts::NoProperty(className_, property.name));
        }
    }
}

TControl &TForm::MakeControl(const TObjectDescription &child, const TFont &parentFont) {
    const TControlClass make = FindControlClass(child.className);
    if (make == nullptr) {
        throw EDescriptionError(child.line, texts::UnknownClass(child.className));
    }
    if (!child.children.empty()) {
        throw EDescriptionError(
            child.children.front().line, texts::HoldsNoObjects(child.className));
    }
    TControl &control = Adopt(make(*this));
    control.SetName(child.name);
    const auto member = members_.find(child.name);
    if (member == members_.end()) {
        throw EDescriptionError(child.line, texts::NoMember(className_, child.name));
    }
    if (!member->second(control)) {
        throw EDescriptionError(
            child.line, texts::MemberOfAnotherClass(child.name, className_, child.className));
    }
    bound_.insert(child.name);
    for (const TPropertyValue &property : child.properties) {
        if (!control.SetProperty(property)) {
            throw EDescriptionError(
                property.line, texts::NoProperty(child.className, property.name));
        }
    }
    control.Loaded(parentFont);
    return control;
}

// A member the description leaves out would stay a null pointer for the code that uses it.
void TForm::CheckEveryMemberBound(const TObjectDescription &description) const {
    for (const auto &[name, bind] : members_) {
        if (!bound_.contains(name)) {
            throw EDescriptionError(description.line, texts::MemberLeftOut(className_, name));
        }
    }
}

bool TForm::SetProperty(const TPropertyValue &property) {
    if (SetBound(outer_, property)) {
        return true;
    }
    const std::string &name = property.name;
    if (name == "Caption") {
        SetCaption(property.Text());
    } else if (name == "Color") {
        const std::optional<TSystemColor> color = SystemColor(property.Identifier());
        if (!color) {
            throw EDescriptionError(property.line, texts::UnknownColour(property.text));
        }
        native_->SetColor(*color);
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // The layout is in pixels at 96 per inch, and each backend scales it to its display.
        property.Number();
    } else {
        return SetAccessibleProperty(*native_, property) || font_.Set(property);
    }
    return true;
}

} // namespace vcl
