#pragma once

// Inputs for the go command, as a user might type or paste them.

#include <cstddef>
#include <string>

namespace bench {

inline std::string Items(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i * 7919);
        if (i < count) {
            text += ',';
        }
    }
    return text;
}

// 100 items padded with `pad` characters in front ('0' or ' ') to about `bytes` in all.
inline std::string PaddedItems(std::size_t bytes, char pad, int count = 100) {
    const std::size_t width = bytes / static_cast<std::size_t>(count);
    std::string text;
    text.reserve(bytes + 16);
    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i * 7919);
        text.append(width - number.size() - 1, pad);
        text += number;
        if (i < count) {
            text += ',';
        }
    }
    return text;
}

// The same, with the item at position `bad` ending in a character that is no digit.
inline std::string PaddedItemsFailingAt(std::size_t bytes, int bad) {
    std::string text = PaddedItems(bytes, '0');
    std::size_t comma = 0;
    for (int i = 0; i < bad; ++i) {
        comma = text.find(',', comma + 1);
    }
    text[comma - 1] = '#'; // a letter could make the item hexadecimal
    return text;
}

constexpr std::size_t kMiB = 1024 * 1024;

// One figure of the go command through a window: its input, whether it ends in an error box, and
// how many runs of the subject and the floor make its medians.
struct Figure {
    std::string name;
    std::string input;
    bool fails;
    int runs;
};

} // namespace bench
