#pragma once

#include "vcl/Controls.h"

#include <optional>
#include <string>

namespace vcl {

// A single-line edit control with no length limit of its own.
class TEdit : public TControl {
public:
    explicit TEdit(TForm &form);

    // While its form runs an event handler, a text set from code is kept here and shown when the
    // handler ends: the handler sees it at once, and the native control shows only the last one.
    std::string Text() const;
    void SetText(std::string text);

    bool SetProperty(const TPropertyValue &property) override;
    void Flush() override;

private:
    std::optional<std::string> pending_;
};

class TButton : public TControl {
public:
    explicit TButton(TForm &form);

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    // Raised when the user presses the button.
    TNotifyEvent OnClick;

    bool SetProperty(const TPropertyValue &property) override;

private:
    void Click();
};

} // namespace vcl
