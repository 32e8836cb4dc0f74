#pragma once

// The in-memory backend as the core's tests see it: what the core asked of each window and
// control, and the user's and the system's part, played by the test.

#include "vcl/Native.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vcl::memory {

class TMemoryToolkit;
class TMemoryWindow;

class TMemoryControl final : public TNativeControl {
public:
    TMemoryControl(TMemoryWindow &window, bool button, std::function<void()> onClick);
    ~TMemoryControl() override;

    void SetBounds(const TBounds &bounds) override { bounds_ = bounds; }
    void SetFont(const TFont &font) override { font_ = font; }
    void SetAccessibleName(const std::string &name) override { name_ = name; }
    void SetAccessibleDescription(const std::string &description) override {
        description_ = description;
    }
    std::string Text() const override { return text_; }
    void SetText(const std::string &text) override;
    void *Handle() const override { return const_cast<TMemoryControl *>(this); }

    bool IsButton() const { return button_; }
    const TBounds &Bounds() const { return bounds_; }
    const TFont &Font() const { return font_; }
    const std::string &AccessibleName() const { return name_; }
    const std::string &AccessibleDescription() const { return description_; }
    // How often the core set the text.
    int TextsSet() const { return textsSet_; }

    // The user's part: a click on a button, a text typed or pasted into an edit.
    void Click();
    void Type(const std::string &text) { text_ = text; }

private:
    TMemoryWindow &window_;
    bool button_;
    std::function<void()> onClick_;
    TBounds bounds_;
    TFont font_;
    std::string name_, description_, text_;
    int textsSet_ = 0;
};

class TMemoryWindow final : public TNativeWindow {
public:
    TMemoryWindow(TMemoryToolkit &toolkit, std::function<void()> onGone);
    ~TMemoryWindow() override;

    void SetOuterBounds(const TBounds &outer) override { outer_ = outer; }
    std::string Caption() const override { return destroyed_ ? "" : caption_; }
    void SetCaption(const std::string &caption) override {
        if (!destroyed_) {
            caption_ = caption;
        }
    }
    void SetColor(TSystemColor color) override { color_ = color; }
    void SetFont(const TFont &font) override { font_ = font; }
    void SetAccessibleName(const std::string &name) override { name_ = name; }
    void SetAccessibleDescription(const std::string &description) override {
        description_ = description;
    }
    std::unique_ptr<TNativeControl> CreateEdit() override;
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override;
    void SetTabOrder(const std::vector<TNativeControl *> &order) override { tabOrder_ = order; }
    void Show(TWindowState state) override { shown_.push_back(state); }
    void *Handle() const override {
        return destroyed_ ? nullptr : const_cast<TMemoryWindow *>(this);
    }

    const TBounds &OuterBounds() const { return outer_; }
    TSystemColor Color() const { return color_; }
    const TFont &Font() const { return font_; }
    const std::string &AccessibleName() const { return name_; }
    const std::string &AccessibleDescription() const { return description_; }
    const std::vector<TNativeControl *> &TabOrder() const { return tabOrder_; }
    // Each state the window was shown in, in order.
    const std::vector<TWindowState> &Shown() const { return shown_; }
    const std::vector<TMemoryControl *> &Controls() const { return controls_; }

    // The user closes the window, or the system destroys it: either way it is gone, and what the
    // system destroyed has no handle any more.
    void Close();
    void Destroy();

private:
    friend class TMemoryControl;

    TMemoryToolkit &toolkit_;
    TBounds outer_;
    std::string caption_;
    TSystemColor color_ = TSystemColor::BtnFace;
    TFont font_;
    std::string name_, description_;
    std::vector<TNativeControl *> tabOrder_;
    std::vector<TWindowState> shown_;
    std::vector<TMemoryControl *> controls_;
    std::function<void()> onGone_;
    bool gone_ = false;
    bool destroyed_ = false;
};

// What an error box showed.
struct TBox {
    const TNativeWindow *owner = nullptr;
    std::string title;
    std::string text;
};

// The toolkit: what the core asked of it, and what the test sets for it, made anew each time it
// starts, so each application object (one per test fixture) has one of its own.
class TMemoryToolkit final : public native::TToolkit {
public:
    std::unique_ptr<TNativeWindow> CreateNativeWindow(std::function<void()> onGone) override;
    std::optional<std::string> Resource(const std::string &name) override;
    bool SetApplicationIcon(const std::string &resource) override;
    std::string ExecutablePath() override { return executablePath; }
    bool HasCapability(native::TCapability capability) const override {
        return capabilities.contains(capability);
    }
    void SetDesktopFileName(const std::string &name) override { desktopFileName = name; }
    TWindowState StartupState() override {
        ++startupStatesAsked;
        return startupState;
    }
    // Hands the loop over and returns at once with handsLoopOver, as a page's does; the loop then
    // runs in RunHandedOver.
    bool Run(std::function<int()> ended) override;
    void Quit() override;
    void ShowErrorBox(TNativeWindow *owner, const std::string &title, const std::string &text,
        std::function<void()> onClosed) override;
    // Closes the box left open (boxesStayOpen), as its OK button would.
    void CloseBox();

    // Queues an event for the loop.
    void Post(std::function<void()> event) { queue.push_back(std::move(event)); }
    // The loop Run handed over, run as a page runs it: what is queued, until Quit. Then the
    // loop's end, and the status it gives, which the toolkit may not outlive; nothing while the
    // loop runs on, waiting for more.
    std::optional<int> RunHandedOver();

    std::map<std::string, std::string> resources;
    // What the toolkit says it can do: everything, unless a test takes it away.
    std::set<native::TCapability> capabilities{
        native::TCapability::DesktopFileName, native::TCapability::StartupState};
    std::string desktopFileName;
    TWindowState startupState = TWindowState::Normal;
    int startupStatesAsked = 0;
    std::string executablePath = "/opt/test/MemoryTests";
    std::vector<TBox> boxes;
    std::vector<TMemoryWindow *> windows; // those alive, oldest first
    // What the loop runs, in order, until Quit.
    std::deque<std::function<void()>> queue;
    bool running = false;
    bool handsLoopOver = false;
    std::function<int()> loopEnded; // of the loop handed over
    int quits = 0;
    // Whether the last Run ended by Quit rather than for want of anything to do.
    bool quitEnded = false;
    // Runs while a box is open, before it is closed.
    std::function<void(const TBox &)> whileBoxOpen;
    // Whether a box stays open once ShowErrorBox has returned, until CloseBox, as on a toolkit
    // that cannot wait for the user; else it is closed before ShowErrorBox returns.
    bool boxesStayOpen = false;
    std::function<void()> closeBox; // the open box's report that it closed
    // Whether a box is open now, and whether Quit was called while one was: the box's loop would
    // have ended with the program's.
    bool boxOpen = false;
    bool quitWhileBoxOpen = false;

private:
    void RunQueued();
};

} // namespace vcl::memory
