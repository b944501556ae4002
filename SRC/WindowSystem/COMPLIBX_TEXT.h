// The portable layer's small string routines and its numbered string resources (string n of
// string list 140).  Owns the stored pattern of match_patternX.  Called from every subsystem.
#pragma once

// Removes one trailing line feed, then one trailing carriage return.
void StripCRLF(char* s);
// Removes leading and trailing blanks, tabs, carriage returns and line feeds in place.
char* StrTrim2(char* s);
// Flag bit 0x1 stores `text` as the pattern (lower-cased, at most 30 characters; a trailing "*"
// makes it a prefix pattern) and returns 0; otherwise returns 1 when `text` matches it.
long match_patternX(const char* text, long flag);

// The display name of one of the English body names of Pnames, else `name` itself;
// unlocalize_name the reverse.  Both compare exactly.
const char* localize_name(const char* name);
const char* unlocalize_name(const char* name);
// String resource n in a new block (free_X frees it); null when it is empty or missing.
char* QorGetString(long n);
// Appends string resource n to `dst` (nothing when it is missing); returns `dst`.
char* strcat2(char* dst, long n);
// Formats the arguments into `dst` with string resource n as the format; the length written,
// or 0 with `dst` empty when the string is missing.
long sprintf2(char* dst, long n, ...);
