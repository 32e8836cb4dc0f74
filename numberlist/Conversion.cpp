#include "numberlist/Conversion.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace numberlist {

namespace {

std::string ConversionMessage(std::string_view item) {
    std::string message;
    message.reserve(item.size() + 40);
    message += '\'';
    message += item;
    message += "' ist kein g\u00fcltiger Integerwert";
    return message;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// from_chars must consume the whole text: nothing may follow the number.
template <typename Int>
bool ParseWhole(std::string_view digits, int base, Int &value) {
    const char *end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    return error == std::errc{} && stop == end;
}

// What follows a hexadecimal prefix ("$", "x", "X", "0x" or "0X"), or nothing when there is none.
std::optional<std::string_view> HexDigits(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return text.substr(1);
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return text.substr(2);
    }
    return std::nullopt;
}

} // namespace

EConvertError::EConvertError(std::string_view item)
    : message_(ConversionMessage(item)) {
    if (message_.find('\0') == std::string::npos) {
        return;
    }
    printable_.reserve(message_.size() + 16);
    for (const char c : message_) {
        if (c == '\0') {
            printable_ += "\u2400";
        } else {
            printable_ += c;
        }
    }
}

const char *EConvertError::what() const noexcept {
    return printable_.empty() ? message_.c_str() : printable_.c_str();
}

std::int32_t ConvertItem(std::string_view item) {
    std::string_view text = item;
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

    if (const auto digits = HexDigits(text)) {
        // from_chars on an unsigned type takes no sign, so "$-1" fails as it must.
        std::uint32_t pattern = 0;
        if (ParseWhole(*digits, 16, pattern)) {
            return static_cast<std::int32_t>(pattern);
        }
        throw EConvertError(item);
    }

    // from_chars takes a "-" itself but no "+"; after a "+" the next character must be a digit,
    // or "+-5" would pass.
    const bool plus = text.starts_with('+');
    const std::string_view number = plus ? text.substr(1) : text;
    const std::string_view digits = !plus && number.starts_with('-') ? number.substr(1) : number;
    std::int32_t value = 0;
    if (!digits.empty() && IsDigit(digits.front()) && ParseWhole(number, 10, value)) {
        return value;
    }
    throw EConvertError(item);
}

void AppendDecimal(std::string &text, std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, result.ptr);
}

std::string DecimalText(std::int32_t value) {
    std::string text;
    AppendDecimal(text, value);
    return text;
}

} // namespace numberlist
