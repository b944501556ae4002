// Tokenizer and value readers of the resource source language (Resources/FORMAT.md).
#include "SourceLines.h"

#include "Toolbox/MacRoman.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the quoted string that starts at text[at]; at ends after the closing quote.
std::string read_string(std::string_view text, size_t& at, const std::string& file, int line)
{
    std::string out, pending;
    auto flush = [&] {
        std::string converted;
        if (!Utf8ToMacRoman(pending, converted))
            throw CompileError{file, line, "the string \"" + pending + "\" holds a character that Mac Roman lacks"};
        out += converted;
        pending.clear();
    };
    for (++at; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            flush();
            ++at;
            return out;
        }
        if (c != '\\') {
            pending += c;
            continue;
        }
        if (++at >= text.size())
            break;
        switch (text[at]) {
        case '\\': pending += '\\'; break;
        case '"': pending += '"'; break;
        case 'r': pending += '\r'; break;
        case 'n': pending += '\n'; break;
        case 't': pending += '\t'; break;
        case 'x': {
            int high = at + 2 < text.size() ? hex_digit(text[at + 1]) : -1;
            int low = at + 2 < text.size() ? hex_digit(text[at + 2]) : -1;
            if (high < 0 || low < 0)
                throw CompileError{file, line, "\\x needs two hexadecimal digits"};
            flush();
            out += char(high * 16 + low);
            at += 2;
            break;
        }
        default: throw CompileError{file, line, std::string("unknown escape \\") + text[at]};
        }
    }
    throw CompileError{file, line, "the string has no closing quote"};
}

std::vector<Token> tokenize(std::string_view text, const std::string& file, int line)
{
    std::vector<Token> tokens;
    size_t at = 0;
    while (at < text.size()) {
        char c = text[at];
        if (is_space(c)) {
            ++at;
        } else if (text.substr(at, 2) == "//") {
            break;
        } else if (c == '"') {
            tokens.push_back({Token::string, read_string(text, at, file, line)});
        } else if (c == '{' || c == '}') {
            tokens.push_back({c == '{' ? Token::open_brace : Token::close_brace, std::string(1, c)});
            ++at;
        } else {
            size_t start = at;
            while (at < text.size() && !is_space(text[at]) && text[at] != '"' && text[at] != '{' && text[at] != '}')
                ++at;
            tokens.push_back({Token::word, std::string(text.substr(start, at - start))});
        }
    }
    return tokens;
}

bool parse_integer(std::string_view text, long& value)
{
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || magnitude > 0x7FFFFFFFul)
        return false;
    value = negative ? -long(magnitude) : long(magnitude);
    return true;
}

const std::map<std::string_view, Style>& face_names()
{
    static const std::map<std::string_view, Style> kFaces = {
        {"plain", 0},   {"bold", 1},    {"italic", 2},    {"underline", 4},
        {"outline", 8}, {"shadow", 16}, {"condense", 32}, {"extend", 64},
    };
    return kFaces;
}

std::string quoted(const Token& token)
{
    return token.kind == Token::string ? "\"" + token.text + "\"" : "'" + token.text + "'";
}

}  // namespace

bool ReadSourceLines(const std::filesystem::path& path, const std::string& shownName, std::vector<SourceLine>& lines,
                     Diagnostics& diagnostics)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.add({shownName, 0, "cannot read the source file"});
        return false;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        try {
            std::vector<Token> tokens = tokenize(text, shownName, number);
            if (!tokens.empty())
                lines.push_back({number, std::move(tokens)});
        } catch (const CompileError& error) {
            diagnostics.add(error);
        }
    }
    return true;
}

std::vector<UInt8> ReadBinaryFile(const std::filesystem::path& path, const std::string& file, int line)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError{file, line, "cannot read " + path.string()};
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadTextFileAsMacRoman(const std::filesystem::path& path, const std::string& file, int line)
{
    std::vector<UInt8> bytes = ReadBinaryFile(path, file, line);
    std::string utf8;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        utf8 += bytes[i] == '\n' ? '\r' : char(bytes[i]);
    }
    std::string macRoman;
    if (!Utf8ToMacRoman(utf8, macRoman))
        throw CompileError{file, line, path.string() + " is not UTF-8 text in the Mac Roman characters"};
    return macRoman;
}

bool Cursor::next_is_word(std::string_view word) const
{
    return peek() && peek()->kind == Token::word && peek()->text == word;
}

bool Cursor::next_is_string() const
{
    return peek() && peek()->kind == Token::string;
}

bool Cursor::next_is_integer() const
{
    long value = 0;
    return peek() && peek()->kind == Token::word && parse_integer(peek()->text, value);
}

bool Cursor::take(std::string_view word)
{
    if (!next_is_word(word))
        return false;
    ++next_;
    return true;
}

bool Cursor::take_open_brace()
{
    if (!peek() || peek()->kind != Token::open_brace)
        return false;
    ++next_;
    return true;
}

const Token& Cursor::take_any(std::string_view what)
{
    if (at_end())
        fail("expected " + std::string(what) + " at the end of the line");
    return line_.tokens[next_++];
}

std::string Cursor::word(std::string_view what)
{
    const Token& token = take_any(what);
    if (token.kind != Token::word)
        fail("expected " + std::string(what) + ", found " + quoted(token));
    return token.text;
}

long Cursor::integer(std::string_view what, long minimum, long maximum)
{
    const Token& token = take_any(what);
    long value = 0;
    if (token.kind != Token::word || !parse_integer(token.text, value))
        fail("expected " + std::string(what) + " (a number), found " + quoted(token));
    if (value < minimum || value > maximum)
        fail(std::string(what) + " " + token.text + " is outside " + std::to_string(minimum) + " to " +
             std::to_string(maximum));
    return value;
}

std::string Cursor::string(std::string_view what, size_t maximumLength)
{
    const Token& token = take_any(what);
    if (token.kind != Token::string)
        fail("expected " + std::string(what) + " (a quoted string), found " + quoted(token));
    if (token.text.size() > maximumLength)
        fail(std::string(what) + " is " + std::to_string(token.text.size()) + " bytes long; at most " +
             std::to_string(maximumLength) + " fit");
    return token.text;
}

UInt8 Cursor::character(std::string_view what)
{
    const Token& token = take_any(what);
    if (token.kind != Token::string || token.text.size() != 1)
        fail("expected " + std::string(what) + " (one character in quotes), found " + quoted(token));
    return UInt8(token.text[0]);
}

Rect Cursor::rect()
{
    Rect r;
    r.top = int16("the top");
    r.left = int16("the left");
    r.bottom = int16("the bottom");
    r.right = int16("the right");
    return r;
}

RGBColor Cursor::colour()
{
    const Token& token = take_any("a colour");
    std::string_view text = token.text;
    size_t digits = text.size() - 1;
    bool wellFormed = token.kind == Token::word && !text.empty() && text[0] == '#' && (digits == 6 || digits == 12);
    for (size_t i = 1; wellFormed && i < text.size(); ++i)
        wellFormed = hex_digit(text[i]) >= 0;
    if (!wellFormed)
        fail("expected a colour #RRGGBB or #RRRRGGGGBBBB, found " + quoted(token));
    size_t width = digits / 3;
    auto component = [&](size_t index) {
        unsigned value = 0;
        for (size_t i = 0; i < width; ++i)
            value = value * 16 + unsigned(hex_digit(text[1 + index * width + i]));
        return static_cast<unsigned short>(width == 2 ? value * 257 : value);
    };
    return RGBColor{component(0), component(1), component(2)};
}

Style Cursor::faces()
{
    if (next_is_integer())
        return Style(integer("the face", 0, 255));
    Style face = 0;
    bool any = false;
    while (peek() && peek()->kind == Token::word && face_names().count(peek()->text)) {
        face |= face_names().at(line_.tokens[next_++].text);
        any = true;
    }
    if (!any)
        fail("expected a face: plain, bold, italic, underline, outline, shadow, condense, extend or a number");
    return face;
}

void Cursor::end()
{
    if (!at_end())
        fail("unexpected " + quoted(*peek()));
}

void Cursor::fail(const std::string& message) const
{
    throw CompileError{file_, line_.number, message};
}
