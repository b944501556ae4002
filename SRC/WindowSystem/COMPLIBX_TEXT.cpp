// Small string routines and numbered string resources of the portable layer.  Owns the
// pattern stored by match_patternX.
#include "WindowSystem/COMPLIBX_TEXT.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kPatternMax = 30;

// One pattern serves the whole program: a store replaces the last one, and later matches use it
// until the next store. Before the first store it is empty and matches only an empty text.
char gPattern[kPatternMax + 1];
bool gPatternIsPrefix = false;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Compares at most n characters without regard to case. A text shorter than the pattern fails at
// its terminator, so nothing beyond the end is read.
bool same_letters(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
        if (!a[i])
            return true;
    }
    return true;
}

// String n of the program's string list, zero-terminated (256 bytes); false when it is empty
// or missing.
bool string_resource(long n, char* text)
{
    return n >= 0 && LoadString(nullptr, unsigned(n), text, 256) > 0;
}

}  // namespace

void StripCRLF(char* s)
{
    size_t length = std::strlen(s);
    // The order matters: "\r\n" loses both characters, while "\n\r" loses only the carriage
    // return.
    if (length > 0 && s[length - 1] == '\n')
        s[--length] = 0;
    if (length > 0 && s[length - 1] == '\r')
        s[--length] = 0;
}

char* StrTrim2(char* s)
{
    size_t first = 0;
    // The terminator is not a blank, so this stops at the end of an all-blank string; `end` then
    // equals `first` and the result is empty.
    while (is_blank(s[first]))
        ++first;
    size_t end = std::strlen(s);
    while (end > first && is_blank(s[end - 1]))
        --end;
    std::memmove(s, s + first, end - first);
    s[end - first] = 0;
    return s;
}

long match_patternX(const char* text, long flag)
{
    if (flag & 0x1) {
        // The cut comes before the test for "*", so a star beyond the 30th character is lost and
        // the pattern is matched exactly.
        size_t length = strnlen(text, kPatternMax);
        for (size_t i = 0; i < length; ++i)
            gPattern[i] = char(std::tolower(static_cast<unsigned char>(text[i])));
        gPattern[length] = 0;
        if (length > 0) {
            gPatternIsPrefix = gPattern[length - 1] == '*';
            if (gPatternIsPrefix)
                gPattern[length - 1] = 0;
        }
        return 0;
    }
    size_t pattern_length = std::strlen(gPattern);
    // "Mar*" is stored as "mar" and matches "Mars"; a lone "*" leaves an empty prefix, which
    // matches any text.
    if (gPatternIsPrefix)
        return same_letters(text, gPattern, pattern_length);
    // The lengths must agree too, because same_letters alone would accept a longer text that
    // begins with the pattern.
    return std::strlen(text) == pattern_length && same_letters(text, gPattern, pattern_length);
}

namespace {

// The first equal entry wins, and pairs with a null on either side are skipped. The result points
// into the table or is `name` itself, so it is not for the caller to free.
const char* translated(const char* name, const char* const* from, const char* const* to)
{
    if (!name)
        return name;
    for (int i = 0; i < Body_name_count; ++i)
        if (from[i] && to[i] && std::strcmp(name, from[i]) == 0)
            return to[i];
    return name;
}

}  // namespace

const char* localize_name(const char* name)
{
    return translated(name, Pnames, locPnames);
}

const char* unlocalize_name(const char* name)
{
    return translated(name, locPnames, Pnames);
}

char* QorGetString(long n)
{
    char text[256];
    if (!string_resource(n, text))
        return nullptr;
    auto* block = static_cast<char*>(mallocX(long(std::strlen(text)) + 1, "string", 1));
    if (!block) {
        DebugCStr("The result is NULL");
        return nullptr;
    }
    std::strcpy(block, text);
    return block;
}

// `dst` must be zero-terminated and have room for up to 255 more characters.
char* strcat2(char* dst, long n)
{
    char text[256];
    if (string_resource(n, text))
        std::strcat(dst, text);
    return dst;
}

// The arguments must suit the conversions in string n, and `dst` must hold the whole formatted
// text. A formatting failure also returns 0.
long sprintf2(char* dst, long n, ...)
{
    char format[256];
    dst[0] = 0;
    if (!string_resource(n, format))
        return 0;
    va_list arguments;
    va_start(arguments, n);
    int length = std::vsprintf(dst, format, arguments);
    va_end(arguments);
    return length < 0 ? 0 : length;
}
