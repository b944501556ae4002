// Mac Roman conversions.  The lower half is ASCII; the upper half comes from the table below
// (0xA1 is the degree sign, 0xC9 the ellipsis, 0xF0 the private-use logo character).
#include "MacRoman.h"

#include <array>

namespace {

// Conversion in either direction passes through one Unicode value at a time: bytes of 0x80 and up
// index this table, and the way back searches it. The string functions pair that step with a UTF-8
// encoder and a UTF-8 decoder. The strict one stops at the first sequence it can't convert, while
// the lossy one puts '?' there and goes on.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x0394, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Three bytes are the longest form needed, since the table's entries are 16-bit. For example
// 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `at`; false on a malformed or overlong sequence.
bool next_utf8(std::string_view text, size_t& at, char32_t& c)
{
    auto byte = [&](size_t i) { return UInt8(text[i]); };
    UInt8 lead = byte(at);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return false;
    // The shift drops the length marker from the lead byte: the mask is 0x1F for two bytes, 0x0F
    // for three and 0x07 for four.
    c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length])
        return false;
    at += length;
    return true;
}

}  // namespace

char32_t MacRomanToUnicode(UInt8 character)
{
    return character < 0x80 ? char32_t(character) : char32_t(kUpperHalf[character - 0x80]);
}

// On failure *out is left as it was. 0x00E9 is found at index 14 and gives 0x8E.
bool UnicodeToMacRoman(char32_t character, UInt8* out)
{
    if (character < 0x80) {
        *out = UInt8(character);
        return true;
    }
    for (size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == character) {
            *out = UInt8(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string MacRomanToUtf8(std::string_view macRoman)
{
    std::string out;
    for (char c : macRoman)
        append_utf8(out, MacRomanToUnicode(UInt8(c)));
    return out;
}

bool Utf8ToMacRoman(std::string_view utf8, std::string& macRoman, size_t* badOffset)
{
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        char32_t c = 0;
        UInt8 mapped = 0;
        if (!next_utf8(utf8, at, c) || !UnicodeToMacRoman(c, &mapped)) {
            if (badOffset)
                *badOffset = start;
            return false;
        }
        out += char(mapped);
    }
    // Assigned after the whole text has converted, so a failure leaves the caller's string
    // untouched.
    macRoman = std::move(out);
    return true;
}

std::string Utf8ToMacRomanLossy(std::string_view utf8)
{
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        char32_t c = 0;
        UInt8 mapped = '?';
        // A malformed sequence costs one byte at a time, so a cut-off E2 82 at the end becomes two
        // '?'; a valid character that Mac Roman lacks becomes one.
        if (!next_utf8(utf8, at, c))
            ++at;
        else if (!UnicodeToMacRoman(c, &mapped))
            mapped = '?';
        out += char(mapped);
    }
    return out;
}
