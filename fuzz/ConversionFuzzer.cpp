// The item conversion against the oracle: the same value, or a failure naming the item.

#include "Oracle.h"
#include "numberlist/Conversion.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view item(reinterpret_cast<const char *>(data), size);
    const auto expected = oracle::Convert(item);
    try {
        const std::int32_t value = numberlist::ConvertItem(item);
        if (!expected || value != *expected) {
            std::abort();
        }
    } catch (const numberlist::EConvertError &error) {
        if (expected || error.Message() != oracle::NotAnInteger(item)) {
            std::abort();
        }
    }
    return 0;
}
