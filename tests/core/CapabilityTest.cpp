// What the core asks of a toolkit that says it cannot: nothing. With the capability, the desktop
// entry is passed on and the main window shows in the state the system asked for; without it,
// the toolkit is not asked, and the window shows normally.

#include "CoreFixture.h"
#include "tests/RowName.h"
#include "tests/TestForm.h"
#include "tests/WindowStateName.h"
#include "vcl/Native.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using vcl::native::TCapability;

struct Capable {
    const char *name;
    std::set<TCapability> capabilities;
    // What the toolkit is given, and asked, when the program names its desktop entry and runs
    // with the system asking for a maximised window.
    const char *desktopFileName;
    int startupStatesAsked;
    vcl::TWindowState shown;

    friend std::ostream &operator<<(std::ostream &out, const Capable &row) {
        return out << row.name;
    }
};

class CapabilityTest : public CoreTest, public testing::WithParamInterface<Capable> { };

TEST_P(CapabilityTest, TheCoreAsksTheToolkitOnlyForWhatItCanDo) {
    const Capable &row = GetParam();
    Toolkit().capabilities = row.capabilities;
    Toolkit().startupState = vcl::TWindowState::Maximized;
    vcl::Application->SetDesktopFileName("org.example.app");
    TTestForm form(kTestForm);
    vcl::Application->Run();
    EXPECT_EQ(Toolkit().desktopFileName, row.desktopFileName);
    EXPECT_EQ(Toolkit().startupStatesAsked, row.startupStatesAsked);
    ASSERT_EQ(Native(form).Shown().size(), 1u);
    EXPECT_EQ(Native(form).Shown().front(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, CapabilityTest,
    testing::Values(Capable{"Both", {TCapability::DesktopFileName, TCapability::StartupState},
                        "org.example.app", 1, vcl::TWindowState::Maximized},
        Capable{"DesktopFileNameOnly", {TCapability::DesktopFileName}, "org.example.app", 0,
            vcl::TWindowState::Normal},
        Capable{
            "StartupStateOnly", {TCapability::StartupState}, "", 1, vcl::TWindowState::Maximized},
        Capable{"Neither", {}, "", 0, vcl::TWindowState::Normal}),
    RowName());

// A toolkit that cannot do what the seam asks, and has not defined it, refuses: a toolkit asked
// for what it said it cannot do is the core's fault, and is not passed over in silence.
TEST(Capability, AToolkitRefusesWhatItHasNotDefined) {
    class TNothing final : public vcl::native::TToolkit {
    public:
        std::unique_ptr<vcl::TNativeWindow> CreateNativeWindow(std::function<void()>) override {
            return nullptr;
        }
        std::optional<std::string> Resource(const std::string &) override { return {}; }
        bool SetApplicationIcon(const std::string &) override { return false; }
        std::string ExecutablePath() override { return {}; }
        bool HasCapability(TCapability) const override { return false; }
        bool Run(std::function<int()> /*ended*/) override { return true; }
        void Quit() override { }
        void ShowErrorBox(vcl::TNativeWindow *, const std::string &, const std::string &,
            std::function<void()>) override { }
    } nothing;
    EXPECT_THROW(nothing.SetDesktopFileName("org.example.app"), std::logic_error);
    EXPECT_THROW(nothing.StartupState(), std::logic_error);
}

} // namespace
