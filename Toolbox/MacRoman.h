// Mac Roman, the character set of every string inside the program, and its conversion to and
// from Unicode at the edges (file names, resource sources, glyph lookup, clipboard).  Owns the
// table of the upper 128 characters; no other globals.
#pragma once

#include "Types.h"

#include <string>
#include <string_view>

char32_t MacRomanToUnicode(UInt8 character);
// False when the character has no Mac Roman form.
bool UnicodeToMacRoman(char32_t character, UInt8* out);

std::string MacRomanToUtf8(std::string_view macRoman);
// False when the text is not valid UTF-8 or holds a character that Mac Roman lacks; the byte
// offset of the offending character then goes to badOffset when given.
bool Utf8ToMacRoman(std::string_view utf8, std::string& macRoman, size_t* badOffset = nullptr);
// Never fails: a malformed byte, or a character that Mac Roman lacks, becomes '?'.
std::string Utf8ToMacRomanLossy(std::string_view utf8);
