#include "vcl/Controls.h"

#include "vcl/Description.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

namespace vcl {

bool SetAccessibleProperty(TNativeObject &native, const TPropertyValue &property) {
    if (property.name == "AccessibleName") {
        native.SetAccessibleName(property.Text());
    } else if (property.name == "AccessibleDescription") {
        native.SetAccessibleDescription(property.Text());
    } else {
        return false;
    }
    return true;
}

TControl::TControl(TForm &form, std::unique_ptr<TNativeControl> native)
    : form_(form)
    , native_(std::move(native)) { }

TControl::~TControl() {
    form_.CancelFlush(*this);
}

bool TControl::SetProperty(const TPropertyValue &property) {
    if (property.name == "TabOrder") {
        tabOrder_ = property.Number();
        return true;
    }
    return SetBound(bounds_, property) || SetAccessibleProperty(*native_, property)
        || font_.Set(property);
}

void TControl::Loaded(const TFont &parentFont) {
    native_->SetBounds(bounds_);
    native_->SetFont(font_.Over(parentFont));
}

} // namespace vcl
