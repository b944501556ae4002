// A small recursive-descent JSON reader: the whole grammar, UTF-8 passed through, \u escapes
// (with surrogate pairs) turned into UTF-8.
#include "Json.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads JSON text into a tree of JsonValue with a single forward pass and answers lookups on that
// tree. A cursor into the text is shared by the parsing methods: value() looks at the next
// character, picks the matching reader and calls itself for members and items. A reader that fails
// records the message and returns false, which its callers pass straight up, so parsing ends at
// the first error. parse_json() starts the descent and then insists that nothing but white space
// is left. Lookups that miss give one shared null value, so they can be chained without tests.
struct Parser {
    std::string_view text;
    size_t at = 0;
    std::string error;

    // Keeps the first message with the cursor's byte offset; returning false lets a reader fail
    // and leave in one statement.
    bool fail(const char* what)
    {
        if (error.empty())
            error = std::string(what) + " at byte " + std::to_string(at);
        return false;
    }
    void skip_space()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }
    bool literal(std::string_view word)
    {
        // substr() shortens at the end of the text, so a cut word such as "tru" compares unequal
        // instead of reading past the end.
        if (text.substr(at, word.size()) != word)
            return fail("unknown literal");
        at += word.size();
        return true;
    }
    // Appends a code point in one to four bytes, six bits to each continuation byte: 0xE9 gives
    // 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
    static void put_utf8(std::string& out, unsigned code)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    bool hex4(unsigned* code)
    {
        if (at + 4 > text.size())
            return fail("short \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = text[at++];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        *code = value;
        return true;
    }
    // Appends the decoded string to *out, so the caller passes an empty one. The cursor must stand
    // on the opening quote and ends just past the closing one.
    bool string(std::string* out)
    {
        ++at;  // opening quote
        while (at < text.size()) {
            char c = text[at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                *out += c;
                continue;
            }
            // A backslash as the last character leaves the loop and is reported as an unterminated
            // string.
            if (at >= text.size())
                break;
            char e = text[at++];
            switch (e) {
            case '"': *out += '"'; break;
            case '\\': *out += '\\'; break;
            case '/': *out += '/'; break;
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!hex4(&code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
                    at += 2;
                    unsigned low = 0;
                    if (!hex4(&low))
                        return false;
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                put_utf8(*out, code);
                break;
            }
            default: return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    bool number(JsonValue* out)
    {
        size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                    text[at] == '+' || text[at] == '.' || text[at] == 'e' || text[at] == 'E'))
            ++at;
        // The run is copied because strtod needs a terminating zero, which a string_view does not
        // promise.
        std::string digits(text.substr(start, at - start));
        char* end = nullptr;
        out->kind = JsonValue::Number;
        out->number = std::strtod(digits.c_str(), &end);
        // strtod must use up the whole run, so "1-2" fails. An empty run means the character
        // starts no JSON value, and it is reported here too.
        if (digits.empty() || *end != '\0')
            return fail("bad number");
        return true;
    }
    // Parses one value at the cursor into *out, which must be fresh since members and items are
    // appended. On failure *out may hold a partly built tree.
    bool value(JsonValue* out, int depth)
    {
        // Bounds the recursion, and with it the stack: the outermost value has depth 0, so a
        // number inside 64 arrays is read and one inside 65 is refused.
        if (depth > 64)
            return fail("nesting too deep");
        skip_space();
        if (at >= text.size())
            return fail("unexpected end");
        char c = text[at];
        if (c == '{') {
            out->kind = JsonValue::Object;
            ++at;
            skip_space();
            if (at < text.size() && text[at] == '}') {
                ++at;
                return true;
            }
            for (;;) {
                // After a comma the loop comes back here and needs a key, so {"a":1,} is refused.
                skip_space();
                if (at >= text.size() || text[at] != '"')
                    return fail("expected a key");
                std::string key;
                if (!string(&key))
                    return false;
                skip_space();
                if (at >= text.size() || text[at] != ':')
                    return fail("expected ':'");
                ++at;
                // The member is stored first and filled in place, which avoids copying subtrees.
                // The reference stays good because the recursion appends to the child's own
                // vectors, not to this one.
                out->members.emplace_back(std::move(key), JsonValue());
                if (!value(&out->members.back().second, depth + 1))
                    return false;
                skip_space();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == '}') {
                    ++at;
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            out->kind = JsonValue::Array;
            ++at;
            skip_space();
            if (at < text.size() && text[at] == ']') {
                ++at;
                return true;
            }
            for (;;) {
                // After a trailing comma this item meets ']' and fails as a bad number.
                out->items.emplace_back();
                if (!value(&out->items.back(), depth + 1))
                    return false;
                skip_space();
                if (at < text.size() && text[at] == ',') {
                    ++at;
                    continue;
                }
                if (at < text.size() && text[at] == ']') {
                    ++at;
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            out->kind = JsonValue::String;
            return string(&out->text);
        }
        if (c == 't') {
            out->kind = JsonValue::Bool;
            out->boolean = true;
            return literal("true");
        }
        if (c == 'f') {
            out->kind = JsonValue::Bool;
            return literal("false");
        }
        if (c == 'n') {
            out->kind = JsonValue::Null;
            return literal("null");
        }
        return number(out);
    }
};

const JsonValue& null_value()
{
    // Static, so the reference handed out stays valid after the call.
    static const JsonValue none;
    return none;
}

}  // namespace

// Searches the members in file order; of duplicate keys the first is found.
const JsonValue& JsonValue::operator[](std::string_view key) const
{
    if (kind == Object)
        for (const auto& [name, value] : members)
            if (name == key)
                return value;
    return null_value();
}

const JsonValue& JsonValue::operator[](size_t index) const
{
    if (kind == Array && index < items.size())
        return items[index];
    return null_value();
}

double JsonValue::as_number(double fallback) const
{
    if (kind == Number)
        return number;
    // A string counts as a number only if strtod uses all of it: "1.5" gives 1.5, while "1.5x" and
    // "" give the fallback.
    if (kind == String && !text.empty()) {
        char* end = nullptr;
        double value = std::strtod(text.c_str(), &end);
        if (end && *end == '\0')
            return value;
    }
    return fallback;
}

std::string JsonValue::as_text() const
{
    if (kind == String)
        return text;
    if (kind == Number) {
        char buffer[32];
        // Seventeen significant digits let a double be read back unchanged; a whole number such as
        // 4179 prints without a point.
        std::snprintf(buffer, sizeof buffer, "%.17g", number);
        return buffer;
    }
    return "";
}

// Clears *out before parsing. `error` may be null, and is written only on failure.
bool parse_json(std::string_view text, JsonValue* out, std::string* error)
{
    Parser parser;
    parser.text = text;
    *out = JsonValue();
    bool ok = parser.value(out, 0);
    if (ok) {
        // White space may follow the outermost value, but a second value, as in "1 2", is an
        // error.
        parser.skip_space();
        if (parser.at != text.size())
            ok = parser.fail("trailing characters");
    }
    if (!ok && error)
        *error = parser.error;
    return ok;
}
