// Reading resource sources: each line of a source file becomes a list of tokens (words,
// strings converted to Mac Roman, braces), and a Cursor reads the values of one line, throwing
// a CompileError that names the file and line at the first thing it cannot use.
#pragma once

#include "Toolbox/Types.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SourceLocation {
    std::string file;
    int line;
};

struct CompileError {
    std::string file;
    int line;
    std::string message;
};

struct Token {
    enum Kind { word, string, open_brace, close_brace } kind;
    std::string text;  // a word as written; a string's Mac Roman bytes
};

struct SourceLine {
    int number;
    std::vector<Token> tokens;
};

// Errors are collected, one per bad line; lines that could not be read are left out.
struct Diagnostics {
    std::vector<CompileError> errors;
    void add(CompileError error) { errors.push_back(std::move(error)); }
};

// The non-empty lines of the file; false (with an error) when it cannot be read.
bool ReadSourceLines(const std::filesystem::path& path, const std::string& shownName, std::vector<SourceLine>& lines,
                     Diagnostics& diagnostics);

// The text of a UTF-8 file in Mac Roman with every line end (LF, CR LF, CR) as CR.
std::string ReadTextFileAsMacRoman(const std::filesystem::path& path, const std::string& file, int line);
std::vector<UInt8> ReadBinaryFile(const std::filesystem::path& path, const std::string& file, int line);

class Cursor {
public:
    Cursor(const std::string& file, const SourceLine& line) : file_(file), line_(line) {}

    bool at_end() const { return next_ >= line_.tokens.size(); }
    bool next_is_word(std::string_view word) const;
    bool next_is_string() const;
    bool next_is_integer() const;
    // Consume the word, or the opening brace, when it comes next.
    bool take(std::string_view word);
    bool take_open_brace();

    std::string word(std::string_view what);
    long integer(std::string_view what, long minimum, long maximum);
    SInt16 int16(std::string_view what) { return SInt16(integer(what, -32768, 32767)); }
    std::string string(std::string_view what, size_t maximumLength);
    UInt8 character(std::string_view what);
    Rect rect();  // the four numbers after the word "rect": top, left, bottom, right
    RGBColor colour();
    Style faces();  // face names or a number, at least one
    void end();

    [[noreturn]] void fail(const std::string& message) const;
    int line() const { return line_.number; }
    const std::string& file() const { return file_; }

private:
    const Token* peek() const { return at_end() ? nullptr : &line_.tokens[next_]; }
    const Token& take_any(std::string_view what);

    const std::string& file_;
    const SourceLine& line_;
    size_t next_ = 0;
};
