#include "vcl/Description.h"

#include "vcl/Texts.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace vcl {

namespace {

bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

// Reads one line of a description at a time.
class Reader {
public:
    Reader(std::string_view line, int number)
        : rest_(line)
        , line_(number) {
        SkipSpaces();
    }

    bool AtEnd() const { return rest_.empty(); }
    [[noreturn]] void Fail(const std::string &problem) const {
        throw EDescriptionError(line_, problem);
    }

    // A name, with dots allowed inside for nested properties such as Font.Height.
    std::string Name(bool dotted = false) {
        std::size_t n = 0;
        while (n < rest_.size()
            && (IsIdentifierChar(rest_[n]) || (dotted && n > 0 && rest_[n] == '.'))) {
            ++n;
        }
        if (n == 0 || !IsIdentifierStart(rest_[0])) {
            Fail(std::string(texts::kNameExpected));
        }
        std::string name(rest_.substr(0, n));
        Advance(n);
        return name;
    }

    void Expect(char c) {
        if (rest_.empty() || rest_.front() != c) {
            Fail(texts::Expected(c));
        }
        Advance(1);
    }

    bool Take(char c) {
        if (rest_.empty() || rest_.front() != c) {
            return false;
        }
        Advance(1);
        return true;
    }

    void Value(TPropertyValue &value) {
        if (rest_.empty()) {
            Fail(std::string(texts::kValueExpected));
        }
        const char c = rest_.front();
        if (c == '\'') {
            value.kind = TPropertyValue::Kind::Text;
            value.text = QuotedText();
        } else if (c == '[') {
            value.kind = TPropertyValue::Kind::Set;
            Advance(1);
            while (!Take(']')) {
                if (!value.items.empty()) {
                    Expect(',');
                }
                value.items.push_back(Name());
            }
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            value.kind = TPropertyValue::Kind::Number;
            const auto [end, error]
                = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value.number);
            if (error != std::errc{}) {
                Fail(std::string(texts::kNumberExpected));
            }
            Advance(static_cast<std::size_t>(end - rest_.data()));
        } else {
            value.kind = TPropertyValue::Kind::Identifier;
            value.text = Name();
        }
    }

private:
    void Advance(std::size_t n) {
        rest_.remove_prefix(n);
        SkipSpaces();
    }

    void SkipSpaces() {
        while (!rest_.empty()
            && (rest_.front() == ' ' || rest_.front() == '\t' || rest_.front() == '\r')) {
            rest_.remove_prefix(1);
        }
    }

    std::string QuotedText() {
        std::string text;
        std::size_t i = 1;
        for (;;) {
            if (i >= rest_.size()) {
                Fail(std::string(texts::kNoClosingQuote));
            }
            if (rest_[i] == '\'') {
                if (i + 1 < rest_.size() && rest_[i + 1] == '\'') {
                    text += '\'';
                    i += 2;
                    continue;
                }
                Advance(i + 1);
                return text;
            }
            text += rest_[i++];
        }
    }

    std::string_view rest_;
    int line_;
};

} // namespace

EDescriptionError::EDescriptionError(int line, const std::string &problem)
    : std::runtime_error(texts::DescriptionFault(line, problem))
    , line_(line) { }

std::int32_t TPropertyValue::Number() const {
    if (kind != Kind::Number || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max()) {
        throw EDescriptionError(line, texts::TakesANumber(name));
    }
    return static_cast<std::int32_t>(number);
}

const std::string &TPropertyValue::Text() const {
    if (kind != Kind::Text) {
        throw EDescriptionError(line, texts::TakesAText(name));
    }
    return text;
}

const std::string &TPropertyValue::Identifier() const {
    if (kind != Kind::Identifier) {
        throw EDescriptionError(line, texts::TakesAName(name));
    }
    return text;
}

const std::vector<std::string> &TPropertyValue::Set() const {
    if (kind != Kind::Set) {
        throw EDescriptionError(line, texts::TakesASet(name));
    }
    return items;
}

const TPropertyValue *TObjectDescription::Property(std::string_view name) const {
    for (const TPropertyValue &property : properties) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

TObjectDescription ParseDescription(std::string_view text) {
    std::vector<TObjectDescription> open; // the objects whose "end" is still to come
    TObjectDescription root;
    bool haveRoot = false;
    int number = 0;

    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        Reader reader(text.substr(start, newline - start), ++number);
        start = newline + 1;
        if (reader.AtEnd()) {
            continue;
        }
        const std::string word = reader.Name(true);
        if (word == "object") {
            if (haveRoot && open.empty()) {
                reader.Fail(std::string(texts::kSecondObject));
            }
            TObjectDescription object;
            object.line = number;
            object.name = reader.Name();
            reader.Expect(':');
            object.className = reader.Name();
            open.push_back(std::move(object));
        } else if (word == "end") {
            if (open.empty()) {
                reader.Fail(std::string(texts::kStrayEnd));
            }
            TObjectDescription object = std::move(open.back());
            open.pop_back();
            if (open.empty()) {
                root = std::move(object);
                haveRoot = true;
            } else {
                open.back().children.push_back(std::move(object));
            }
        } else {
            if (open.empty()) {
                reader.Fail(std::string(texts::kPropertyOutsideObject));
            }
            TPropertyValue value;
            value.name = word;
            value.line = number;
            reader.Expect('=');
            reader.Value(value);
            open.back().properties.push_back(std::move(value));
        }
        if (!reader.AtEnd()) {
            reader.Fail(std::string(texts::kTrailingText));
        }
    }
    if (!open.empty()) {
        throw EDescriptionError(open.back().line, texts::NoEnd(open.back().name));
    }
    if (!haveRoot) {
        throw EDescriptionError(number, std::string(texts::kNoObject));
    }
    return root;
}

} // namespace vcl
