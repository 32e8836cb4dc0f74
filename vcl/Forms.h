#pragma once

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/WindowState.h"

#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string_view>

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
// The first form made while none is the main form: the loop ends when its window goes.
class TForm : public TComponent {
public:
    explicit TForm(std::string className);
    ~TForm() override;

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    TNativeWindow &Native() const { return *native_; }
    void Show(TWindowState state = TWindowState::Normal);

    // Runs an event handler. An exception that leaves it goes to the application's error display
    // once the texts set meanwhile are on screen; the window then runs on. The handler may
    // destroy the form: nothing of it is touched afterwards.
    void Dispatch(const TNotifyEvent &handler, TObject *Sender);
    bool Dispatching() const { return dispatching_ > 0; }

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
    std::unique_ptr<TNativeWindow> native_;
    TBounds outer_; // frame and caption included
    TFontDescription font_;
    std::map<std::string, std::function<bool(TControl &)>> members_;
    std::set<std::string> bound_; // the members the description has given an object
    std::map<std::string, TNotifyEvent> handlers_;
    int dispatching_ = 0;
    // Shared with a running Dispatch, which sees through it that the form is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The application object: starts the toolkit, owns the windows and runs the message loop.
class TApplication : public TComponent {
public:
    TApplication(int argc, char **argv);
    ~TApplication() override;

    void Initialize();

    // Creates a window of that class from its description; the first one becomes the main window.
    // A window that cannot be made is shown as an error, and Run then ends at once.
    template <class Form>
    void CreateForm(Form *&reference) {
        try {
            reference = &Adopt(std::make_unique<Form>(this));
        } catch (const std::exception &error) {
            StartFailed(error);
        }
    }

    // Shows the main window and handles events until it is closed or destroyed.
    void Run();
    // What the program ends with: 0, or 1 when it could not start.
    int ExitCode() const { return failed_ ? 1 : 0; }

    // The desktop entry the window belongs to, without ".desktop"; Wayland finds the icon by it.
    void SetDesktopFileName(const std::string &name);

    // The default error display: a modal box with the message, owned by the form given, else by
    // the main form.
    void ShowException(const std::exception &error, const TForm *owner = nullptr);

    const TForm *MainForm() const { return mainForm_; }

private:
    friend class TForm;
    void Register(TForm &form);
    void Forget(const TForm &form);
    void StartFailed(const std::exception &error);

    // The loop ends once no handler runs and no box is open: a box's own loop would end with
    // the program's, and a handler's box is still to come.
    class THold {
    public:
        explicit THold(TApplication &application);
        ~THold();
        THold(const THold &) = delete;
        THold &operator=(const THold &) = delete;

    private:
        TApplication &application_;
    };
    void Quit();

    int argc_; // the toolkit keeps a reference to it
    char **argv_;
    std::unique_ptr<native::TToolkit> toolkit_;
    bool running_ = false;
    int holds_ = 0;
    bool quitHeld_ = false;
    bool failed_ = false;
    TForm *mainForm_ = nullptr;
    std::string title_;
};

extern TApplication *Application;

// The title a program gets from its executable: the file name before its first ".", every
// character after the first in lower case.
std::string TitleFromExecutable(std::string_view path);

} // namespace vcl
