// Mac Roman <-> Unicode: the table of the upper half (kUpperHalf) and UTF-8 conversion.
// Used by the text drawing, the event script and, later, the clipboard.
#include "MacRoman.h"

namespace {

// Unicode of Mac Roman 0x80 to 0xFF.  0xF0 has no standard Unicode character and is shown
// as the replacement character.
const char32_t kUpperHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xFFFD, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// Decodes one UTF-8 character at text[*at]; false on a malformed sequence.
bool next_code_point(std::string_view text, size_t* at, char32_t* code)
{
    auto byte = [&](size_t i) { return UInt8(text[i]); };
    UInt8 lead = byte(*at);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || *at + size_t(extra) >= text.size())
        return false;
    char32_t value = extra == 0 ? lead : char32_t(lead & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        UInt8 next = byte(*at + size_t(i));
        if ((next & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (next & 0x3F);
    }
    *at += size_t(extra) + 1;
    *code = value;
    return true;
}

void append_utf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

}  // namespace

char32_t UnicodeFromMacRoman(UInt8 c)
{
    return c < 0x80 ? char32_t(c) : kUpperHalf[c - 0x80];
}

bool MacRomanFromUnicode(char32_t code, UInt8* c)
{
    if (code < 0x80) {
        *c = UInt8(code);
        return true;
    }
    for (int i = 0; i < 128; ++i)
        if (kUpperHalf[i] == code && code != 0xFFFD) {
            *c = UInt8(0x80 + i);
            return true;
        }
    return false;
}

bool MacRomanFromUTF8(std::string_view utf8, std::string* macRoman, size_t* badOffset)
{
    std::string out;
    size_t at = 0;
    while (at < utf8.size()) {
        size_t start = at;
        char32_t code = 0;
        UInt8 c = 0;
        if (!next_code_point(utf8, &at, &code) || !MacRomanFromUnicode(code, &c)) {
            if (badOffset)
                *badOffset = start;
            return false;
        }
        out += char(c);
    }
    if (macRoman)
        *macRoman = std::move(out);
    return true;
}

std::string UTF8FromMacRoman(std::string_view macRoman)
{
    std::string out;
    for (char c : macRoman)
        append_utf8(out, UnicodeFromMacRoman(UInt8(c)));
    return out;
}
