#pragma once

// A path as the shell hands it to a Windows program: a Unix path (the tests and benchmarks run
// under Wine) is the same file on drive Z:, which Wine maps to the Unix root.

#include <string>

inline std::wstring WindowsPath(std::wstring path) {
    if (!path.empty() && path[0] == L'/') {
        for (wchar_t &c : path) {
            c = c == L'/' ? L'\\' : c;
        }
        path.insert(0, L"Z:");
    }
    return path;
}
