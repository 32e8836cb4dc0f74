#pragma once

// The application object, the one there is, and the title a program gets from its executable.

#include "vcl/Classes.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TForm;
namespace native {
class TToolkit;
}

// The application object: starts the toolkit, owns the windows and runs the message loop.
class TApplication : public TComponent {
public:
    // One of the tests' own, which ends what it has when it is destroyed.
    TApplication(int argc, char **argv);
    ~TApplication() override;

    // The program's own, which the layer keeps until the process ends: a page runs the loop after
    // main has returned, and one of main's locals would go before it. The program ends once its
    // loop has ended, as the destructor would end it (the windows, then the toolkit), whether Run
    // waited for that or handed the loop to the page. One made before goes first.
    static TApplication &Create(int argc, char **argv);

    void Initialize();

    // Creates a window of that class from its description; the first one becomes the main window.
    // A window that cannot be made is shown as an error, and Run then ends once its box is
    // closed.
    template <class Form>
    void CreateForm(Form *&reference) {
        try {
            reference = &Adopt(std::make_unique<Form>(this));
        } catch (const std::exception &error) {
            StartFailed(error);
        }
    }

    // Shows the main window and handles events until it is closed or destroyed; after a failed
    // start, until the box that tells why is closed. Where the page runs the loop, Run returns
    // once it has handed the loop over, and the rest comes from the page.
    void Run();
    // What the program ends with: 0, or 1 when it could not start.
    int ExitCode() const { return failed_ ? 1 : 0; }

    // The desktop entry the window belongs to, without ".desktop"; Wayland finds the icon by it.
    // Where the platform has no desktop entries, nothing.
    void SetDesktopFileName(const std::string &name);

    // The default error display: a modal box with the message, owned by the form given, else by
    // the main form.
    void ShowException(const std::exception &error, const TForm *owner = nullptr);

    const TForm *MainForm() const { return mainForm_; }

    // Whether an error box is open that is modal to the form: one it owns, or one owned by no
    // window (a box whose owner has gone among them).
    bool ModalBoxOpen(const TForm &form) const;

    // The toolkit Initialize started, for the forms' windows and the backends' tests; throws
    // std::logic_error before that.
    native::TToolkit &Toolkit() const;

private:
    friend class TForm;
    void Register(TForm &form);
    void Forget(const TForm &form);
    // The form is being destroyed: a box it owns, still open, is owned by no window from now on.
    void Destroyed(const TForm &form);
    void StartFailed(const std::exception &error);

    // The loop ends once no handler runs and no box is open: a box's own loop would end with
    // the program's, and a handler's box is still to come. A box holds the end from when it is
    // shown until it reports itself closed, which may be after ShowErrorBox has returned.
    void Hold() { ++holds_; }
    void Release();
    // Runs the loop for as long as something holds the end: a failed start's box still open.
    void RunWhileHeld();
    void RunLoop();
    // The loop has ended, or there was none to run: the program's status, and the program's own
    // application object ends the program.
    int LoopEnded();
    // What the destructor does: the windows go before the toolkit they live in.
    void End();
    class THold {
    public:
        explicit THold(TApplication &application)
            : application_(application) {
            application_.Hold();
        }
        ~THold() { application_.Release(); }
        THold(const THold &) = delete;
        THold &operator=(const THold &) = delete;

    private:
        TApplication &application_;
    };
    void Quit();

    int argc_; // the toolkit keeps a reference to it
    char **argv_;
    std::unique_ptr<native::TToolkit> toolkit_;
    bool program_ = false; // made by Create
    bool running_ = false;
    int holds_ = 0;
    bool quitHeld_ = false;
    bool failed_ = false;
    TForm *mainForm_ = nullptr;
    std::string title_;
    // The owner of each box open now, by the box's number; nullptr for a box owned by no window.
    std::vector<std::pair<int, const TForm *>> openBoxes_;
    int boxesShown_ = 0;
};

extern TApplication *Application;

// The title a program gets from its executable: the file name before its first ".", every
// character after the first in lower case.
std::string TitleFromExecutable(std::string_view path);

} // namespace vcl
