#include "numberlist/Conversion.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

namespace numberlist {

namespace {

// The message naming `item`; with `showNuls`, each NUL of the item is written as U+2400.
std::string ConversionMessage(std::string_view item, bool showNuls) {
    std::string message;
    message.reserve(item.size() + 40);
    message += '\'';
    for (std::size_t nul; showNuls && (nul = item.find('\0')) != std::string_view::npos;
         item.remove_prefix(nul + 1)) {
        message += item.substr(0, nul);
        message += "\u2400";
    }
    message += item;
    message += "' ist kein g\u00fcltiger Integerwert";
    return message;
}

// Reads digits that make up the whole text; from_chars on an unsigned type takes no sign. Leading
// zeros are skipped first: a pasted item can hold millions of them, and from_chars goes through
// them far slower than a plain scan.
bool ParseDigits(std::string_view digits, int base, std::uint32_t &value) {
    if (digits.starts_with('0')) {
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
    : std::runtime_error(ConversionMessage(item, true))
    , message_(ConversionMessage(item, false)) { }

std::int32_t ConvertItem(std::string_view item) {
    std::string_view text = item;
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));

    if (const auto digits = HexDigits(text)) {
        std::uint32_t pattern = 0;
        if (ParseDigits(*digits, 16, pattern)) {
            return static_cast<std::int32_t>(pattern);
        }
        throw EConvertError(item);
    }

    const bool minus = text.starts_with('-');
    const std::string_view digits = minus || text.starts_with('+') ? text.substr(1) : text;
    std::uint32_t magnitude = 0;
    if (!ParseDigits(digits, 10, magnitude)) {
        throw EConvertError(item);
    }
    const std::uint32_t limit = minus ? 2147483648U : 2147483647U;
    if (magnitude > limit) {
        throw EConvertError(item);
    }
    return minus ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                 : static_cast<std::int32_t>(magnitude);
}

char *WriteDecimal(char *out, std::int32_t value) {
    return std::to_chars(out, out + kLongestDecimal, value).ptr;
}

} // namespace numberlist
