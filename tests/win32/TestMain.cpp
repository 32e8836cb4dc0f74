// The tests' main: the application object every window needs, and the start-up check that runs
// in a process of its own.

#include "ErrorBoxWatcher.h"
#include "FreedMemory.h"
#include "RunDpi.h"
#include "StartupState.h"
#include "WindowMessages.h"
#include "tests/TestForm.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>

namespace {

// The state the window takes for the show command this process was started with, as its exit
// status (see StartupState.h).
int ShowAsStarted() {
    TTestForm form(kTestForm);
    form.Show(vcl::win32::Toolkit().StartupState());
    winmsg::Pump();
    return StartupState(StartupShowCommand(), vcl::win32::Handle(form));
}

} // namespace

int main(int argc, char *argv[]) {
    // A crash ends the test program with its status rather than a dialog that waits for a user.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    FreedMemoryGuard::InstallFaultReport();
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    if (argc == 2 && std::string_view(argv[1]) == kShowAsStarted) {
        return ShowAsStarted();
    }
    testing::InitGoogleTest(&argc, argv);
    ErrorBoxWatcher::FailOnUnexpected();
    testing::AddGlobalTestEnvironment(new RunDpiCheck);
    return RUN_ALL_TESTS();
}
