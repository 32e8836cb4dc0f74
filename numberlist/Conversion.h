#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numberlist {

// An item that is not a valid integer.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string_view item);

    // The message with the item exactly as cut, NULs included.
    const std::string &Message() const { return message_; }

    // The message as a C string, which cannot hold a NUL: each one is shown as U+2400 instead.
    const char *what() const noexcept override;

private:
    std::string message_;
    std::string printable_; // empty unless the message holds a NUL
};

// Converts one item of the list: leading spaces, then a decimal number with an optional sign, or a
// hexadecimal one after "$", "x", "X", "0x" or "0X" taken as a 32-bit two's-complement pattern.
// Throws EConvertError for anything else.
std::int32_t ConvertItem(std::string_view item);

// The decimal form: a "-" for negatives, no leading zeros, no grouping.
void AppendDecimal(std::string &text, std::int32_t value);

} // namespace numberlist
