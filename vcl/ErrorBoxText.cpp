#include "vcl/ErrorBoxText.h"

#include <algorithm>

namespace vcl {

namespace {

// The most characters and lines a box shows of a message; the middle of the rest is left out.
constexpr std::size_t kErrorBoxCharacters = 500;
constexpr std::size_t kErrorBoxLines = 12;
const std::string_view kEllipsis = "\u2026";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Keeps the first and the last most/2 characters, counted as UTF-8 characters so that no cut
// splits one. It counts from both ends rather than noting every character, so a message of any
// length costs no more than its copy.
std::string WithoutMiddle(std::string_view text, std::size_t most) {
    const auto characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
    if (characters <= most) {
        return std::string(text);
    }
    std::size_t head = 0;
    for (std::size_t n = 0; n <= most / 2; ++head) {
        n += IsContinuationByte(text[head]) ? 0 : 1;
    }
    --head; // the start of the first character left out
    std::size_t tail = text.size();
    for (std::size_t n = 0; n < most / 2;) {
        n += IsContinuationByte(text[--tail]) ? 0 : 1;
    }
    std::string shortened(text.substr(0, head));
    shortened += kEllipsis;
    shortened += text.substr(tail);
    return shortened;
}

// Keeps the first most/2 lines and the last most/2, with a line of "…" between them.
std::string WithoutMiddleLines(std::string_view text, std::size_t most) {
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (breaks + 1 <= most) {
        return std::string(text);
    }
    std::size_t headEnd = 0;
    for (std::size_t n = 0; n < most / 2; ++n) {
        headEnd = text.find('\n', headEnd) + 1;
    }
    std::size_t tailStart = text.size();
    for (std::size_t n = 0; n < most / 2; ++n) {
        tailStart = text.rfind('\n', tailStart - 1);
    }
    std::string shortened(text.substr(0, headEnd));
    shortened += kEllipsis;
    shortened += '\n';
    shortened += text.substr(tailStart + 1);
    return shortened;
}

} // namespace

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // A message that ends in a letter or a digit is made a sentence; one that ends in a full stop
    // or in a mark that sorts before it, such as "!" or a closing quote, already reads as one.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return WithoutMiddleLines(WithoutMiddle(text, kErrorBoxCharacters), kErrorBoxLines);
}

} // namespace vcl
