#include "vcl/Application.h"

#include "vcl/ErrorBoxText.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vcl {

TApplication *Application = nullptr;

TApplication::TApplication(int argc, char **argv)
    : argc_(argc)
    , argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    End();
    if (Application == this) {
        Application = nullptr;
    }
}

// Never destroyed at exit: a process that ends on its own (a display gone) ends with it, as one
// of main's locals would, and the program's loop has ended the program before main returns.
TApplication &TApplication::Create(int argc, char **argv) {
    static TApplication *kept = nullptr;
    delete std::exchange(kept, nullptr);
    kept = new TApplication(argc, argv);
    kept->program_ = true;
    return *kept;
}

void TApplication::End() {
    DestroyComponents();
    toolkit_.reset();
}

void TApplication::Initialize() {
    if (!toolkit_) {
        toolkit_ = native::Start(argc_, argv_);
    }
    toolkit_->SetApplicationIcon("MAINICON");
    title_ = TitleFromExecutable(toolkit_->ExecutablePath());
}

native::TToolkit &TApplication::Toolkit() const {
    if (!toolkit_) {
        throw std::logic_error("the application's toolkit has not started");
    }
    return *toolkit_;
}

void TApplication::SetDesktopFileName(const std::string &name) {
    native::TToolkit &toolkit = Toolkit();
    if (toolkit.HasCapability(native::TCapability::DesktopFileName)) {
        toolkit.SetDesktopFileName(name);
    }
}

void TApplication::Run() {
    if (failed_) {
        RunWhileHeld();
        return;
    }
    if (mainForm_ == nullptr) {
        LoopEnded();
        return;
    }
    running_ = true;
    // Where the system passes no request, the window shows as a window does when asked nothing.
    mainForm_->Show(toolkit_->HasCapability(native::TCapability::StartupState)
            ? toolkit_->StartupState()
            : TWindowState::Normal);
    RunLoop();
}

void TApplication::RunLoop() {
    running_ = true;
    if (toolkit_->Run([this] { return LoopEnded(); })) {
        LoopEnded();
    }
}

int TApplication::LoopEnded() {
    running_ = false;
    const int status = ExitCode();
    if (program_) {
        End();
    }
    return status;
}

void TApplication::ShowException(const std::exception &error, const TForm *owner) {
    if (owner == nullptr) {
        owner = mainForm_;
    }
    native::TToolkit &toolkit = Toolkit();
    Hold();
    const int box = ++boxesShown_;
    openBoxes_.emplace_back(box, owner);
    const auto released = std::make_shared<bool>(false);
    const auto closed = [this, released, box] {
        if (!std::exchange(*released, true)) {
            std::erase_if(openBoxes_, [box](const auto &open) { return open.first == box; });
            Release();
        }
    };
    try {
        toolkit.ShowErrorBox(owner != nullptr ? &owner->Native() : nullptr, title_,
            ErrorBoxText(error.what()), closed);
    } catch (...) {
        closed(); // no box to wait for
        throw;
    }
}

bool TApplication::ModalBoxOpen(const TForm &form) const {
    return std::any_of(openBoxes_.begin(), openBoxes_.end(),
        [&form](const auto &open) { return open.second == nullptr || open.second == &form; });
}

// Every backend's box stays modal once its owner has gone: to the whole program.
void TApplication::Destroyed(const TForm &form) {
    for (auto &open : openBoxes_) {
        if (open.second == &form) {
            open.second = nullptr;
        }
    }
    Forget(form);
}

void TApplication::Release() {
    if (--holds_ == 0 && std::exchange(quitHeld_, false)) {
        Quit();
    }
}

// The program ends once the box is closed, and not before: the box would go with the program.
void TApplication::RunWhileHeld() {
    if (holds_ == 0) {
        LoopEnded();
        return;
    }
    quitHeld_ = true;
    RunLoop();
}

void TApplication::Register(TForm &form) {
    if (mainForm_ == nullptr) {
        mainForm_ = &form;
    }
}

// The main form's window went, whether the user closed it, the system destroyed it or the
// program did: nothing is left to run for.
void TApplication::Forget(const TForm &form) {
    if (mainForm_ != &form) {
        return;
    }
    mainForm_ = nullptr;
    Quit();
}

void TApplication::Quit() {
    if (holds_ > 0) {
        quitHeld_ = true;
    } else if (running_) {
        toolkit_->Quit();
    }
}

// A program that cannot make its window says why before it ends, rather than vanish.
void TApplication::StartFailed(const std::exception &error) {
    failed_ = true;
    if (toolkit_) {
        ShowException(error);
    }
}

std::string TitleFromExecutable(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    }
    return title;
}

} // namespace vcl
