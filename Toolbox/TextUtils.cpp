// String comparison through Unicode: Mac Roman letters are folded in the Latin-1 range (and
// the three Mac Roman letters beyond it, Ÿ, Œ, œ) to their capital and to their plain letter.
#include "TextUtils.h"

#include "MacRoman.h"

namespace {

// The plain letters of U+00C0 .. U+00FF; '*' where the character is kept as it is.
constexpr char kPlainLatin1[] = "AAAAAA*CEEEEIIII*NOOOOO**UUUUY**aaaaaa*ceeeeiiii*nooooo**uuuuy*y";

char32_t capital(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x153)
        return 0x152;
    return c;
}

char32_t plain(char32_t c)
{
    if (c >= 0xC0 && c <= 0xFF && kPlainLatin1[c - 0xC0] != '*')
        return char32_t(kPlainLatin1[c - 0xC0]);
    if (c == 0x178)
        return U'Y';
    return c;
}

char32_t folded(UInt8 character, bool caseSensitive, bool diacSensitive)
{
    char32_t c = MacRomanToUnicode(character);
    if (!diacSensitive)
        c = plain(c);
    if (!caseSensitive)
        c = capital(c);
    return c;
}

}  // namespace

Boolean EqualString(ConstStr255Param str1, ConstStr255Param str2, Boolean caseSensitive, Boolean diacSensitive)
{
    if (!str1 || !str2)
        return str1 == str2;
    if (str1[0] != str2[0])
        return false;
    for (int i = 1; i <= str1[0]; ++i)
        if (folded(str1[i], caseSensitive, diacSensitive) != folded(str2[i], caseSensitive, diacSensitive))
            return false;
    return true;
}
