// The item conversion against the oracle: the same value, or a failure naming the item, both as
// the bytes cut and as what() shows them.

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
        const std::string message = oracle::NotAnInteger(item);
        if (expected || error.Message() != message || error.what() != oracle::Shown(message)) {
            std::abort();
        }
    }
    return 0;
}
