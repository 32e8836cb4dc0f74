#include "vcl/ErrorText.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <cctype>

namespace vcl {

TApplication *Application = nullptr;

TApplication::TApplication(int argc, char **argv)
    : argc_(argc)
    , argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    // The windows go before the toolkit they live in.
    DestroyComponents();
    if (started_) {
        native::Stop();
    }
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {
    if (!started_) {
        native::Start(argc_, argv_);
        started_ = true;
    }
    native::SetApplicationIcon("MAINICON");
    title_ = TitleFromExecutable(native::ExecutablePath());
}

void TApplication::SetDesktopFileName(const std::string &name) {
    native::SetDesktopFileName(name);
}

void TApplication::Run() {
    if (mainForm_ == nullptr || failed_) {
        return;
    }
    running_ = true;
    mainForm_->Show(native::StartupState());
    native::Run();
    running_ = false;
}

void TApplication::ShowException(const std::exception &error, const TForm *owner) const {
    if (owner == nullptr) {
        owner = mainForm_;
    }
    native::ShowErrorBox(
        owner != nullptr ? &owner->Native() : nullptr, title_, ErrorBoxText(error.what()));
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
    if (running_) {
        native::Quit();
    }
}

// A program that cannot make its window says why before it ends, rather than vanish.
void TApplication::StartFailed(const std::exception &error) {
    failed_ = true;
    if (started_) {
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
