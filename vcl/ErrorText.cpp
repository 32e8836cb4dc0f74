#include "vcl/ErrorText.h"

#include <vector>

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
// splits one.
std::string WithoutMiddle(std::string_view text, std::size_t most) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            starts.push_back(i);
        }
    }
    if (starts.size() <= most) {
        return std::string(text);
    }
    const std::size_t head = starts[most / 2];
    const std::size_t tail = starts[starts.size() - most / 2];
    std::string shortened(text.substr(0, head));
    shortened += kEllipsis;
    shortened += text.substr(tail);
    return shortened;
}

std::string WithoutMiddleLines(const std::string &text, std::size_t most) {
    std::vector<std::size_t> breaks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            breaks.push_back(i);
        }
    }
    if (breaks.size() + 1 <= most) {
        return text;
    }
    // Keep the first most/2 lines and the last most/2, with a line of "…" between them.
    const std::size_t headEnd = breaks[most / 2 - 1] + 1;
    const std::size_t tailStart = breaks[breaks.size() - most / 2] + 1;
    std::string shortened = text.substr(0, headEnd);
    shortened += kEllipsis;
    shortened += '\n';
    shortened += text.substr(tailStart);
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
