#pragma once

#include "vcl/Classes.h"

#include <optional>

class QWidget;

namespace vcl {

class TForm;
struct TPropertyValue;

// Where a description puts a window or control: Left, Top, Width and Height in pixels.
struct TBounds {
    int left = 0, top = 0, width = 0, height = 0;

    bool Set(const TPropertyValue &property); // false for any other property
};

// What a description says of a font; whatever it leaves out comes from the parent.
struct TFontDescription {
    std::optional<std::string> name;
    std::optional<int> height; // negative: the character height in pixels
    std::optional<std::string> color;
    std::vector<std::string> style;

    bool Set(const TPropertyValue &property); // false for a property that is not a font's
    void ApplyTo(QWidget &widget) const;
};

// A control on a form. It owns its Qt widget, a child of the form's window.
class TControl : public TComponent {
public:
    TControl(TForm &form, QWidget *widget);
    ~TControl() override;

    TForm &Form() const { return form_; }
    QWidget *Widget() const { return widget_; }
    int TabOrder() const { return tabOrder_; }

    // Sets one property from the window description; false when the control has no such property.
    virtual bool SetProperty(const TPropertyValue &property);
    // Called once all properties of the description are set.
    virtual void Loaded();
    // Shows on screen what the control holds but has not shown yet.
    virtual void Flush() { }

private:
    TForm &form_;
    QWidget *widget_;
    int tabOrder_ = 0;
    TBounds bounds_;
    TFontDescription font_;
};

} // namespace vcl
