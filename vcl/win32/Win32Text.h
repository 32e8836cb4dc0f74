#pragma once

// The one place where text crosses between the layer (UTF-8 in std::string) and Win32 (UTF-16).
// Both directions keep embedded NULs and take any length.

#include "vcl/win32/Win32Api.h"

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vcl::win32 {

inline std::wstring ToWide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("text too long for the system");
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        throw std::length_error("text too long for the system");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

inline std::string FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("text too long for the layer");
    }
    const int size = static_cast<int>(text.size());
    const int length
        = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        throw std::length_error("text too long for the layer");
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace vcl::win32
