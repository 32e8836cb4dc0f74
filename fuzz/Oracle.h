#pragma once

// What the conversion and the go command must give, written as plainly as possible and apart
// from the code under test: a digit loop in 64-bit arithmetic.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

inline int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

inline std::optional<std::int32_t> Convert(std::string_view item) {
    std::size_t i = 0;
    while (i < item.size() && item[i] == ' ') {
        ++i;
    }
    std::string_view s = item.substr(i);
    int base = 10;
    bool negative = false;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s = s.substr(2);
    } else if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X')) {
        base = 16;
        s = s.substr(1);
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s = s.substr(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : s) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > 0xFFFFFFFFLL) {
            return std::nullopt;
        }
    }
    if (base == 16) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }
    if (negative) {
        value = -value;
    }
    if (value < -2147483648LL || value > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

inline std::string NotAnInteger(std::string_view item) {
    return "'" + std::string(item) + "' ist kein g\u00fcltiger Integerwert";
}

// A message as what() must show it: a C string has no room for a NUL, so each is shown as U+2400.
inline std::string Shown(std::string_view message) {
    std::string shown;
    for (const char c : message) {
        if (c == '\0') {
            shown += "\u2400";
        } else {
            shown += c;
        }
    }
    return shown;
}

// How the go command must leave the fields.
struct Outcome {
    std::string a, b, nfield;
    std::string error; // the whole message, empty when the command ends normally
    std::vector<std::int32_t> values; // the slots it fills, in order
};

inline Outcome Go(const std::string &input) {
    Outcome out;
    if (input.find(',') == std::string::npos) {
        return {input, "", "n=0", "", {}};
    }
    std::size_t start = 0;
    for (int k = 0;; ++k) {
        const std::string rest = input.substr(start);
        if (k == 100) {
            return {rest, input, "n=100", "Die Liste hat mehr als 100 Werte", out.values};
        }
        const std::size_t comma = input.find(',', start);
        const std::string item
            = input.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto value = Convert(item);
        if (!value) {
            return {rest, input, "n=" + std::to_string(k + 1), NotAnInteger(item), out.values};
        }
        out.values.push_back(*value);
        out.b += std::to_string(*value) + ",";
        if (comma == std::string::npos) {
            out.a = input;
            out.nfield = "n=" + std::to_string(k + 1);
            return out;
        }
        start = comma + 1;
    }
}

} // namespace oracle
