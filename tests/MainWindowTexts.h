#pragma once

// What the main window shows a user, written down once for the tests of every backend and of the
// number list: the input it starts with, and the message for an item that is not an integer.

#include <string>
#include <string_view>

inline constexpr std::string_view kStartText = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";

// The conversion error's message for that item, as the go command raises it.
inline std::string NotAnInteger(std::string_view item) {
    std::string message = "'";
    message += item;
    message += "' ist kein g\xc3\xbcltiger Integerwert";
    return message;
}

// The same as the error box shows it, with the full stop the box adds.
inline std::string NotAnIntegerBox(std::string_view item) {
    return NotAnInteger(item) + ".";
}
