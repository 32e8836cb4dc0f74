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

// Reads digits that make up the whole text. Leading zeros are skipped first: a pasted item can
// hold millions of them, and from_chars goes through them far slower than a plain scan.
bool ParseDigits(std::string_view digits, int base, std::uint32_t &value) {
    if (digits.empty()) {
        return false;
    }
    if (digits.front() == '0') {
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    }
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
        if (ParseDigits(*digits, 16, pattern)) {
            return static_cast<std::int32_t>(pattern);
        }
        throw EConvertError(item);
    }

    const bool minus = text.starts_with('-');
    const std::string_view digits = minus || text.starts_with('+') ? text.substr(1) : text;
    std::uint32_t magnitude = 0;
    // The first character after the sign must be a digit itself, or "+-5" would pass.
    if (digits.empty() || !IsDigit(digits.front()) || !ParseDigits(digits, 10, magnitude)) {
        throw EConvertError(item);
    }
    const std::uint32_t limit = minus ? 2147483648U : 2147483647U;
    if (magnitude > limit) {
        throw EConvertError(item);
    }
    return minus ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                 : static_cast<std::int32_t>(magnitude);
}

void AppendDecimal(std::string &text, std::int32_t value) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, result.ptr);
}

} // namespace numberlist
