#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numberlist {

// An item that is not a valid integer.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view item);
};

// Converts one item of the list: leading spaces, then a decimal number with an optional sign, or a
// hexadecimal one after "$", "x", "X", "0x" or "0X" taken as a 32-bit two's-complement pattern.
// Throws EConvertError for anything else.
std::int32_t ConvertItem(std::string_view item);

// The decimal form: a "-" for negatives, no leading zeros, no grouping.
void AppendDecimal(std::string &text, std::int32_t value);
std::string DecimalText(std::int32_t value);

} // namespace numberlist
