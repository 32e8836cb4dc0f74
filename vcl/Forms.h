#pragma once

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/ShowCommand.h"

#include <exception>
#include <map>
#include <string_view>

class QApplication;
class QWidget;

namespace vcl {

class TControl;
class TFormWindow;
struct TObjectDescription;
struct TPropertyValue;

// A window made from its window description. A derived class publishes its controls and
// handlers by name before it reads the description, which then creates and binds them.
class TForm : public TComponent {
public:
    TForm(TComponent *Owner, std::string className);
    ~TForm() override;

    const std::string &ClassName() const { return className_; }
    std::string Caption() const;
    void SetCaption(const std::string &caption);

    QWidget *Widget() const;
    void Show(TWindowState state = TWindowState::Normal);

    // Runs an event handler. An exception that leaves it goes to the application's error display
    // once the texts set meanwhile are on screen; the window then runs on.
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
    bool SetProperty(const TPropertyValue &property);
    void FlushTexts();

    std::string className_;
    std::unique_ptr<TFormWindow> window_;
    TBounds outer_; // frame and caption included
    TFontDescription font_;
    std::map<std::string, std::function<bool(TControl &)>> members_;
    std::map<std::string, TNotifyEvent> handlers_;
    int dispatching_ = 0;
};

// The application object: starts the toolkit, owns the windows and runs the message loop.
class TApplication : public TComponent {
public:
    TApplication(int argc, char **argv);
    ~TApplication() override;

    void Initialize();

    // Creates a window of that class from its description; the first one becomes the main window.
    template <class Form>
    void CreateForm(Form *&reference) {
        Form &form = Adopt(std::make_unique<Form>(this));
        if (mainForm_ == nullptr) {
            mainForm_ = &form;
        }
        reference = &form;
    }

    // Shows the main window and handles events until it is closed.
    void Run();

    TForm *MainForm() const { return mainForm_; }
    // The desktop entry the window belongs to, without ".desktop"; Wayland finds the icon by it.
    void SetDesktopFileName(const std::string &name);

    const std::string &Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The default error display: a modal box with the message.
    void ShowException(const std::exception &error) const;

private:
    int argc_; // QApplication keeps a reference to it
    char **argv_;
    std::unique_ptr<QApplication> qt_;
    TForm *mainForm_ = nullptr;
    std::string title_;
};

extern TApplication *Application;

// The title a program gets from its executable: the file name before its first ".", every
// character after the first in lower case.
std::string TitleFromExecutable(std::string_view path);

} // namespace vcl
