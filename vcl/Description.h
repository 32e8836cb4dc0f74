#pragma once

// The window description: a text that lists a window's objects with their classes and properties,
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     object Button1: TButton
//       Left = 96
//       OnClick = Button1Click
//     end
//   end
//
// with numbers, 'quoted texts' (a quote doubled inside), identifiers and [sets] as values.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// A description that cannot be read; the message names the line, where there is one.
class EDescriptionError : public std::runtime_error {
public:
    EDescriptionError(int line, const std::string &problem);
    int Line() const { return line_; }

private:
    int line_;
};

struct TPropertyValue {
    enum class Kind { Number, Text, Identifier, Set };

    std::string name;
    Kind kind = Kind::Number;
    std::int64_t number = 0;
    std::string text; // a text or an identifier
    std::vector<std::string> items; // the members of a set
    int line = 0;

    // The value as the property wants it; anything else is an error naming the line.
    std::int32_t Number() const;
    const std::string &Text() const;
    const std::string &Identifier() const;
    const std::vector<std::string> &Set() const;
};

struct TObjectDescription {
    std::string name;
    std::string className;
    std::vector<TPropertyValue> properties;
    std::vector<TObjectDescription> children;
    int line = 0;

    // The object's own property of that name, or nullptr when it has none.
    const TPropertyValue *Property(std::string_view name) const;
};

TObjectDescription ParseDescription(std::string_view text);

} // namespace vcl
