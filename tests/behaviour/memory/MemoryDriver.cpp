// The behaviour suite's driver on the in-memory backend: the user's and the system's part played
// on the backend's records. Its loop runs what is queued until Quit or until nothing is left, and
// a box's own loop runs what is queued while the box is open.

#include "Driver.h"
#include "vcl/memory/MemoryBackend.h"

#include <gtest/gtest.h>
#include <utility>

namespace driver {

namespace {

vcl::memory::TMemoryToolkit &MemoryToolkit() {
    return static_cast<vcl::memory::TMemoryToolkit &>(Toolkit());
}

vcl::memory::TMemoryWindow &Memory(vcl::TNativeWindow &window) {
    return static_cast<vcl::memory::TMemoryWindow &>(window);
}

void RunQueued() {
    auto &queue = MemoryToolkit().queue;
    while (!queue.empty()) {
        const std::function<void()> event = std::move(queue.front());
        queue.pop_front();
        event();
    }
}

std::function<void(const vcl::memory::TBox &)> unexpectedBox;

} // namespace

void Pump() {
    RunQueued();
}

bool ShowAndWait(vcl::TNativeWindow &window, vcl::TWindowState state) {
    window.Show(state);
    return true;
}

void Click(const vcl::TButton &button) {
    static_cast<vcl::memory::TMemoryControl &>(button.Native()).Click();
}

// The backend has no accessibility interface: a button's action is its click, the one way its
// user has to press it.
bool DoDefaultAction(const vcl::TControl &control) {
    auto &native = static_cast<vcl::memory::TMemoryControl &>(control.Native());
    if (!native.IsButton()) {
        return false;
    }
    native.Click();
    return true;
}

std::string Shown(const vcl::TControl &control) {
    return control.Native().Text();
}

void CloseByUser(vcl::TNativeWindow &window) {
    Memory(window).Close();
}

void DestroyNatively(vcl::TNativeWindow &window) {
    Memory(window).Destroy();
}

void Post(std::function<void()> event) {
    MemoryToolkit().Post(std::move(event));
}

// The loop ends by Quit, or when nothing is left to run, which stands for the time running out.
bool RunLoop(const std::function<void()> &whileRunning, int /*timeoutMs*/) {
    Post(whileRunning);
    vcl::Application->Run();
    MemoryToolkit().queue.clear();
    return MemoryToolkit().quitEnded;
}

bool RunToolkitLoop(const std::function<void()> &whileRunning, int /*timeoutMs*/) {
    Post(whileRunning);
    MemoryToolkit().Run({});
    MemoryToolkit().queue.clear();
    return MemoryToolkit().quitEnded;
}

struct TBoxWatcher::TState {
    std::vector<TBox> boxes;
    std::function<void()> whileOpen;
};

// The in-memory box has no keys: it is answered as a whole, however.
TBoxWatcher::TBoxWatcher(std::function<void()> whileOpen, TAnswer /*answer*/)
    : state_(new TState{{}, std::move(whileOpen)}) {
    MemoryToolkit().whileBoxOpen = [state = state_](const vcl::memory::TBox &box) {
        // The box's own loop; a quit that reaches it closes the box before anyone sees it.
        RunQueued();
        if (MemoryToolkit().quitWhileBoxOpen) {
            return;
        }
        state->boxes.push_back({box.title, box.text, true, 1, true,
            box.owner != nullptr ? box.owner->Handle() : nullptr});
        if (state->whileOpen) {
            state->whileOpen();
        }
    };
}

TBoxWatcher::~TBoxWatcher() {
    MemoryToolkit().whileBoxOpen = unexpectedBox;
    delete state_;
}

const std::vector<TBox> &TBoxWatcher::Boxes() const {
    return state_->boxes;
}

void FailOnUnexpectedBoxes() {
    unexpectedBox = [](const vcl::memory::TBox &box) {
        ADD_FAILURE() << "an error box no test expects: " << box.text;
    };
    MemoryToolkit().whileBoxOpen = unexpectedBox;
}

std::string DesktopFileName() {
    return MemoryToolkit().desktopFileName;
}

} // namespace driver
