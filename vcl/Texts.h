#pragma once

// What the layer itself says to a user, in one place and in the program's language: the fault a
// window description has, an error of no known kind, and the words of what a backend draws itself
// where a desktop's window system would. The number list's own messages are its own.

#include "vcl/NativeTexts.h"

#include <string>
#include <string_view>

namespace vcl::texts {

inline constexpr std::string_view kUnknownError = "Unbekannter Fehler";

// Where in a description a fault is; line 0 when it is no line's.
std::string DescriptionFault(int line, const std::string &problem);

// The description's text as read.
inline constexpr std::string_view kNameExpected = "ein Name wurde erwartet";
inline constexpr std::string_view kValueExpected = "ein Wert wurde erwartet";
inline constexpr std::string_view kNumberExpected = "eine Zahl wurde erwartet";
inline constexpr std::string_view kNoClosingQuote = "dem Text fehlt das schlie\xc3\x9f"
                                                    "ende Anf\xc3\xbchrungszeichen";
inline constexpr std::string_view kSecondObject = "ein zweites Objekt nach dem Ende des ersten";
inline constexpr std::string_view kStrayEnd = "'end' ohne offenes Objekt";
inline constexpr std::string_view kPropertyOutsideObject = "eine Eigenschaft au\xc3\x9f"
                                                           "erhalb jedes Objekts";
inline constexpr std::string_view kTrailingText = "unerwarteter Text am Ende der Zeile";
inline constexpr std::string_view kNoObject = "die Beschreibung enth\xc3\xa4lt kein Objekt";
std::string Expected(char c);
std::string NoEnd(const std::string &object);

// A property's value of the wrong kind.
std::string TakesANumber(const std::string &property);
std::string TakesAText(const std::string &property);
std::string TakesAName(const std::string &property);
std::string TakesASet(const std::string &property);

// What the description names that the program does not have.
std::string NoDescription(const std::string &resource);
std::string WrongWindowClass(const std::string &className, const std::string &described);
std::string NoProperty(const std::string &className, const std::string &property);
std::string NoHandler(const std::string &className, const std::string &handler);
std::string UnknownClass(const std::string &className);
std::string HoldsNoObjects(const std::string &className);
std::string NoMember(const std::string &className, const std::string &member);
std::string MemberOfAnotherClass(
    const std::string &member, const std::string &className, const std::string &described);
std::string MemberLeftOut(const std::string &className, const std::string &member);
std::string UnknownColour(const std::string &colour);
std::string UnknownFontStyle(const std::string &style);

} // namespace vcl::texts
