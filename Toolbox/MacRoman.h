// The Mac Roman character set in which every string of the program is held (0xA1 is the
// degree sign): conversion to and from Unicode, done only at the edges (glyph lookup,
// script text, clipboard).
#pragma once

#include "Types.h"

#include <string>
#include <string_view>

char32_t UnicodeFromMacRoman(UInt8 c);

// False when the code point has no Mac Roman character.
bool MacRomanFromUnicode(char32_t code, UInt8* c);

// Converts UTF-8 text; false (and the offending byte offset) when a character is not valid
// UTF-8 or has no Mac Roman form.
bool MacRomanFromUTF8(std::string_view utf8, std::string* macRoman, size_t* badOffset);
std::string UTF8FromMacRoman(std::string_view macRoman);
