// Byte writers, printf into strings, Mac Roman conversion, file reading.
#include "Format.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

// Builds the byte strings that data files are made of and turns UTF-8 text into Mac Roman. The
// field writers append to the caller's string one byte at a time, so the result does not depend on
// the byte order of the machine, and the two headers are made from them. to_mac_roman takes one
// code point at a time from decode_utf8 and looks it up in the Mac Roman table first, then among
// the folds. The functions share no changing state; a failure comes back as false, or from strf as
// an empty string.
std::string strf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf uses up the list it is given, so the measuring pass works on a copy and args stays
    // fresh for the writing pass.
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length is a formatting error and gives the same empty string as an empty result.
    // The size + 1 below lets the closing zero fall on the string's own terminator.
    std::string out(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    va_end(args);
    return out;
}

void put_u8(std::string& out, int value)
{
    out += char(uint8_t(value));
}

// Keeps the low 16 bits only: -2 is written as FF FE, and 65537 would come out as 1, so callers
// check their ranges first.
void put_be16(std::string& out, int value)
{
    uint16_t v = uint16_t(value);
    out += char(v >> 8);
    out += char(v & 0xFF);
}

void put_be32(std::string& out, int32_t value)
{
    // Unsigned, so that the shifts of a negative value bring in zeros and not copies of the sign
    // bit.
    uint32_t v = uint32_t(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((v >> shift) & 0xFF);
}

void put_le16(std::string& out, int value)
{
    uint16_t v = uint16_t(value);
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put_le32(std::string& out, int32_t value)
{
    uint32_t v = uint32_t(value);
    for (int shift = 0; shift <= 24; shift += 8)
        out += char((v >> shift) & 0xFF);
}

// Type 15, version 1 gives 00 0F 00 00 00 01.
std::string binary_header(int type, int version)
{
    std::string out;
    put_be16(out, type);
    put_be16(out, 0);
    put_be16(out, version);
    return out;
}

std::string binary_header_le(int type, int version)
{
    std::string out;
    put_le16(out, type);
    put_le16(out, 0);
    put_le16(out, version);
    return out;
}

namespace {

// Unicode code points of Mac Roman bytes 0x80 to 0xFF.
const uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Letters outside Mac Roman, written as their base letter.
struct Fold {
    uint16_t code;
    char letter;
};
// Searched from end to end by to_mac_roman, so the order of the entries is free.
const Fold kFolds[] = {
    {0x0100, 'A'}, {0x0101, 'a'}, {0x0102, 'A'}, {0x0103, 'a'}, {0x0104, 'A'}, {0x0105, 'a'}, {0x0106, 'C'},
    {0x0107, 'c'}, {0x010C, 'C'}, {0x010D, 'c'}, {0x010E, 'D'}, {0x010F, 'd'}, {0x0110, 'D'}, {0x0111, 'd'},
    {0x0112, 'E'}, {0x0113, 'e'}, {0x0116, 'E'}, {0x0117, 'e'}, {0x0118, 'E'}, {0x0119, 'e'}, {0x011A, 'E'},
    {0x011B, 'e'}, {0x011E, 'G'}, {0x011F, 'g'}, {0x0122, 'G'}, {0x0123, 'g'}, {0x012A, 'I'}, {0x012B, 'i'},
    {0x0130, 'I'}, {0x0136, 'K'}, {0x0137, 'k'}, {0x0139, 'L'}, {0x013A, 'l'}, {0x013D, 'L'}, {0x013E, 'l'},
    {0x0141, 'L'}, {0x0142, 'l'}, {0x0143, 'N'}, {0x0144, 'n'}, {0x0147, 'N'}, {0x0148, 'n'}, {0x014C, 'O'},
    {0x014D, 'o'}, {0x014E, 'O'}, {0x014F, 'o'}, {0x0150, 'O'}, {0x0151, 'o'}, {0x0154, 'R'}, {0x0155, 'r'},
    {0x0158, 'R'}, {0x0159, 'r'}, {0x015A, 'S'}, {0x015B, 's'}, {0x015E, 'S'}, {0x015F, 's'}, {0x0160, 'S'},
    {0x0161, 's'}, {0x0162, 'T'}, {0x0163, 't'}, {0x0164, 'T'}, {0x0165, 't'}, {0x016A, 'U'}, {0x016B, 'u'},
    {0x016C, 'U'}, {0x016D, 'u'}, {0x016E, 'U'}, {0x016F, 'u'}, {0x0170, 'U'}, {0x0171, 'u'}, {0x0179, 'Z'},
    {0x017A, 'z'}, {0x017B, 'Z'}, {0x017C, 'z'}, {0x017D, 'Z'}, {0x017E, 'z'}, {0x00DD, 'Y'}, {0x00FD, 'y'},
    {0x00D0, 'D'}, {0x00F0, 'd'}, {0x00DE, 'T'}, {0x00FE, 't'}};

// Reads the code point that starts at *at, which must lie inside the text, and moves *at past it.
// On failure *at and *code keep their values.
bool decode_utf8(std::string_view text, size_t* at, uint32_t* code)
{
    unsigned char c = static_cast<unsigned char>(text[*at]);
    // The leading bits give the number of bytes that follow: 110 one, 1110 two, 11110 three. A
    // continuation byte or another pattern in this place gives -1 and is refused.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // The last byte of the sequence must lie inside the text, so a sequence cut off at the end
    // fails here before it is read.
    if (extra < 0 || *at + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
        return false;
    uint32_t value = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = static_cast<unsigned char>(text[*at + size_t(i)]);
        if ((next & 0xC0) != 0x80)
            return false;
        // Each continuation byte adds six bits: C5 91 gives 5, then 5 * 64 + 17 = 0x151, the
        // letter ő.
        value = (value << 6) | (next & 0x3F);
    }
    *at += size_t(extra) + 1;
    *code = value;
    return true;
}

}  // namespace

// On failure *out holds what was converted before the bad character. utf8 must not be a view of
// *out, which is emptied first.
bool to_mac_roman(std::string_view utf8, std::string* out)
{
    out->clear();
    size_t at = 0;
    while (at < utf8.size()) {
        uint32_t code = 0;
        if (!decode_utf8(utf8, &at, &code))
            return false;
        if (code < 0x80) {
            *out += char(code);
            continue;
        }
        if (code == 0x2009 || code == 0x200A || code == 0x202F) {  // thin spaces
            *out += ' ';
            continue;
        }
        bool found = false;
        // The position in the table is the byte less 0x80: é (0x00E9) is entry 14 and becomes
        // 0x8E.
        for (int i = 0; i < 128 && !found; ++i)
            if (kMacRomanHigh[i] == code) {
                *out += char(0x80 + i);
                found = true;
            }
        // Reached with found already set for a Mac Roman character; the test of found keeps a
        // second letter from being written.
        for (const Fold& fold : kFolds)
            if (!found && fold.code == code) {
                *out += fold.letter;
                found = true;
            }
        if (!found)
            return false;
    }
    return true;
}

bool read_file(const std::string& path, std::string* out)
{
    // Binary mode keeps line ends and other bytes as they are on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // An empty file sets the fail bit of buffer, not of in, so it still counts as read and gives
    // an empty string.
    buffer << in.rdbuf();
    *out = buffer.str();
    return bool(in) || in.eof();
}

std::string trim(std::string_view text)
{
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return "";
    // Finds a character for certain, since the search from the front found one. White space inside
    // the text stays.
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}
