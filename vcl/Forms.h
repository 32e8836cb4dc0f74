#pragma once

// The forms unit as a program uses it: a form, a window made from its window description, and
// the application object that runs the forms.

#include "vcl/Application.h"
#include "vcl/Classes.h"
#include "vcl/DescribedGraphics.h"
#include "vcl/WindowState.h"

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace vcl {

class TControl;
class TNativeWindow;
namespace native {
class TToolkit;
}
struct TObjectDescription;
struct TPropertyValue;

// A window made from its window description. A derived class publishes its controls and
// handlers by name before it reads the description, which then creates and binds them.
// The first form made while none is the main form: the loop ends when its window goes. A form
// belongs to the application object and makes its window through the application's toolkit.
class TForm : public TComponent {
public:
    explicit TForm(std::string className);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    TNativeWindow &Native() const { return *native_; }
    void Show(TWindowState state = TWindowState::Normal);

    // Runs the handler of a user's event, unless an error box modal to the form is open: then
    // the event does not reach the form. An exception that leaves the handler goes to the
    // application's error display once the texts set meanwhile are on screen; the window then
    // runs on. The handler may destroy the form: nothing of it is touched afterwards.
    void Dispatch(const TNotifyEvent &handler, TObject *Sender);
    bool Dispatching() const { return dispatching_ > 0; }
    // A control holds what it has not shown yet while a handler runs: it is flushed when the
    // handler ends, unless it goes first.
    void FlushWhenHandlerEnds(TControl &control);
    void CancelFlush(const TControl &control);

    // The published handler of that name, for a description's line.
    const TNotifyEvent &Handler(const std::string &name, int line) const;

protected:
    template <class Control>
    void Publish(const std::string &name, Control *&member) {
        members_[name] = [&member](TControl &control) {
            member = dynamic_cast<Control *>(&control);
            return member != nullptr;
        };
    }

    template <class Form>
    void Publish(const std::string &name, void (Form::*handler)(TObject *Sender)) {
        handlers_[name]
            = [this, handler](TObject *Sender) { (static_cast<Form *>(this)->*handler)(Sender); };
    }

    // Reads the description stored with the program under that resource name.
    void ReadDescription(const std::string &resource);
    void ReadDescriptionText(std::string_view text);

private:
    void Apply(const TObjectDescription &description);
    void ApplyProperties(const TObjectDescription &description);
    TControl &MakeControl(const TObjectDescription &child, const TFont &parentFont);
    void CheckEveryMemberBound(const TObjectDescription &description) const;
    bool SetProperty(const TPropertyValue &property);
    void FlushTexts();

    std::string className_;
    native::TToolkit &toolkit_;
    std::unique_ptr<TNativeWindow> native_;
    TBounds outer_; // frame and caption included
    TFontDescription font_;
    std::map<std::string, std::function<bool(TControl &)>> members_;
    std::set<std::string> bound_; // the members the description has given an object
    std::map<std::string, TNotifyEvent> handlers_;
    int dispatching_ = 0;
    std::vector<TControl *> unflushed_;
    // Shared with a running Dispatch, which sees through it that the form is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace vcl
