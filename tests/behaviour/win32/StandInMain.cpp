// The stand-in's main: the application object every window needs.

#include "vcl/Forms.h"

#include <gtest/gtest.h>
#include <windows.h>

int main(int argc, char *argv[]) {
    // A crash ends the test program with its status rather than a dialog that waits for a user.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
