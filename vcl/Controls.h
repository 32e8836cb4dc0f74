#pragma once

#include "vcl/Classes.h"
#include "vcl/DescribedGraphics.h"

#include <memory>
#include <string_view>

namespace vcl {

class TForm;
class TNativeControl;
class TNativeObject;
struct TPropertyValue;

// A control on a form. It owns its native control, a child of the form's native window.
class TControl : public TComponent {
public:
    TControl(TForm &form, std::unique_ptr<TNativeControl> native);
    ~TControl() override;

    TForm &Form() const { return form_; }
    TNativeControl &Native() const { return *native_; }
    int TabOrder() const { return tabOrder_; }

    // Sets one property from the window description; false when the control has no such property.
    virtual bool SetProperty(const TPropertyValue &property);
    // Called once all properties of the description are set; parentFont is the form's.
    virtual void Loaded(const TFont &parentFont);
    // Shows on screen what the control holds but has not shown yet.
    virtual void Flush() { }

private:
    TForm &form_;
    std::unique_ptr<TNativeControl> native_;
    int tabOrder_ = 0;
    TBounds bounds_;
    TFontDescription font_;
};

// Makes a control of one class on a form.
using TControlClass = std::unique_ptr<TControl> (*)(TForm &form);

// The control class a description names, or nullptr when there is none of that name.
TControlClass FindControlClass(std::string_view className);

// Sets the names a screen reader gives a window or control; false for any other property.
bool SetAccessibleProperty(TNativeObject &native, const TPropertyValue &property);

} // namespace vcl
