// The behaviour suite's main: the application object every window needs, then every test.

#include "Driver.h"
#include "vcl/Forms.h"

#include <gtest/gtest.h>

int main(int argc, char *argv[]) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    testing::InitGoogleTest(&argc, argv);
    driver::FailOnUnexpectedBoxes();
    return RUN_ALL_TESTS();
}
