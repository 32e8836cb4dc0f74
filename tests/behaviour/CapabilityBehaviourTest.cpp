// What a toolkit says it can do of what the seam asks, it does, as the platform shows it; what it
// says it cannot, the row for it skips, on whichever backend that is. Every backend runs these,
// the in-memory one included. (The start-up state is the system's to ask for as the process
// starts: the Win32 tests start processes so, and the core's tests play the system.)

#include "Driver.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"

#include <gtest/gtest.h>

namespace {

using vcl::native::TCapability;

// The program names its desktop entry through the application object, which passes it on where
// the toolkit has desktop entries: the platform then holds it as the windows' entry.
TEST(Capability, TheDesktopEntryIsThePlatformsWhereTheToolkitHasOne) {
    if (!driver::Toolkit().HasCapability(TCapability::DesktopFileName)) {
        GTEST_SKIP() << "the toolkit has no desktop entries";
    }
    vcl::Application->SetDesktopFileName("org.numberlist.behaviour");
    EXPECT_EQ(driver::DesktopFileName(), "org.numberlist.behaviour");
    vcl::Application->SetDesktopFileName("org.numberlist.behaviour2");
    EXPECT_EQ(driver::DesktopFileName(), "org.numberlist.behaviour2");
}

} // namespace
