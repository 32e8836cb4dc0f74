#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numberlist {

// An item that is not a valid integer. what() is a C string, which ends at the first NUL, so it
// shows each NUL of the item as U+2400; Message() has the item exactly as cut.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view item);

    const std::string &Message() const { return message_; }

private:
    std::string message_;
};

// Converts one item of the list: leading spaces, then a decimal number with an optional sign, or a
// hexadecimal one after "$", "x", "X", "0x" or "0X" taken as a 32-bit two's-complement pattern.
// Throws EConvertError for anything else.
std::int32_t ConvertItem(std::string_view item);

// The length of the longest decimal form, "-2147483648".
inline constexpr std::size_t kLongestDecimal = 11;

// Writes the decimal form (a "-" for negatives, no leading zeros, no grouping) at `out`, which must
// have room for kLongestDecimal characters, and returns the end of what it wrote.
char *WriteDecimal(char *out, std::int32_t value);

} // namespace numberlist
