#pragma once

#include <string>

namespace numberlist {

// A single-line text field as the number list sees it: its whole text is read and replaced, and a
// replacement is seen by the next read at once.
class TextField {
public:
    virtual ~TextField() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
};

// A field that is nothing but its text, for running the number list without a window.
class MemoryField final : public TextField {
public:
    MemoryField() = default;
    explicit MemoryField(std::string text)
        : text_(std::move(text)) { }

    std::string Text() const override { return text_; }
    void SetText(std::string text) override { text_ = std::move(text); }

private:
    std::string text_;
};

} // namespace numberlist
