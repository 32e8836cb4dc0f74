#include "vcl/web/WebIcon.h"

#include <array>
#include <charconv>
#include <map>

namespace vcl::web {

namespace {

std::vector<std::string_view> QuotedStrings(std::string_view source) {
    std::vector<std::string_view> strings;
    for (std::size_t open = source.find('"'); open != std::string_view::npos;
         open = source.find('"', open + 1)) {
        const std::size_t close = source.find('"', open + 1);
        if (close == std::string_view::npos) {
            return {};
        }
        strings.push_back(source.substr(open + 1, close - open - 1));
        open = close;
    }
    return strings;
}

bool Number(std::string_view &text, int &value) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return error == std::errc() && value > 0;
}

// "#rrggbb" or "None"; other colour names the project's icons do not use.
bool Colour(std::string_view entry, std::array<unsigned char, 4> &rgba) {
    const std::size_t c = entry.find(" c ");
    if (c == std::string_view::npos) {
        return false;
    }
    std::string_view value = entry.substr(c + 3);
    value = value.substr(0, value.find(' '));
    if (value == "None" || value == "none") {
        rgba = {0, 0, 0, 0};
        return true;
    }
    if (value.size() != 7 || value.front() != '#') {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        unsigned byte = 0;
        const char *first = value.data() + 1 + 2 * i;
        if (std::from_chars(first, first + 2, byte, 16).ptr != first + 2) {
            return false;
        }
        rgba[static_cast<std::size_t>(i)] = static_cast<unsigned char>(byte);
    }
    rgba[3] = 255;
    return true;
}

} // namespace

TImage ImageFromXpm(std::string_view source) {
    const std::vector<std::string_view> strings = QuotedStrings(source);
    if (strings.empty()) {
        return {};
    }
    std::string_view header = strings.front();
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!Number(header, width) || !Number(header, height) || !Number(header, colours)
        || !Number(header, perPixel)
        || strings.size()
            < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height)) {
        return {};
    }
    const auto cpp = static_cast<std::size_t>(perPixel);
    std::map<std::string_view, std::array<unsigned char, 4>> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string_view entry = strings[static_cast<std::size_t>(i)];
        std::array<unsigned char, 4> rgba{};
        if (entry.size() < cpp || !Colour(entry.substr(cpp - 1), rgba)) {
            return {};
        }
        palette[entry.substr(0, cpp)] = rgba;
    }
    TImage image{width, height, {}};
    image.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::string_view row = strings[static_cast<std::size_t>(1 + colours + y)];
        if (row.size() < cpp * static_cast<std::size_t>(width)) {
            return {};
        }
        for (int x = 0; x < width; ++x) {
            const auto found = palette.find(row.substr(cpp * static_cast<std::size_t>(x), cpp));
            if (found == palette.end()) {
                return {};
            }
            image.rgba.insert(image.rgba.end(), found->second.begin(), found->second.end());
        }
    }
    return image;
}

} // namespace vcl::web
