// Host-side helpers every module leans on: the line reader of the text loaders, conversions
// between zero-terminated and length-prefixed strings, two text converters of the information
// windows, the random whole numbers of rnd, and in-place byte and bit swapping for files
// written in the other byte order.
// No globals.  Called from every subsystem.
#pragma once

#include "Toolbox/Types.h"

#include <cstdio>

// How read_text_line ended the line it returns.
enum Line_end {
    kLineBreak,    // a carriage return or line feed ended the line (consumed, not stored)
    kLineAtEof,    // the file ended after the line's last character
    kLineTooLong,  // the buffer filled first; the rest of the line stays in the file
    kNoLine,       // the file ended before any character of a line (buffer holds "")
};

// The next non-empty line of `file`, zero-terminated in `buffer` (at most size - 1 characters);
// CR, LF and CR LF line ends are accepted, mixed, and blank lines are skipped.
Line_end read_text_line(char* buffer, int size, FILE* file);

// read_text_line as the loaders call it: `buffer`, or null when no line was left.
char* freadToEOL(char* buffer, int size, FILE* file);

StringPtr CopyPstr(ConstStr255Param src, StringPtr dst);
// Copies at most 255 characters of `src` and sets the length byte.
void Copy2Pstr(const char* src, StringPtr dst);
char* Copy2Cstr(ConstStr255Param src, char* dst);
// Appends to `dst`; the result is cut at 255 characters.
StringPtr CatPstr(ConstStr255Param src, StringPtr dst);
StringPtr CatCtoPstr(const char* src, StringPtr dst);

// Copies into `dst` (dst_size bytes) the text after the first `open` delimiter at or after
// `start` up to the `close` delimiter; a delimiter of 13 or 10 also matches the two-character
// escapes \r or \n.  Returns the position in `src` where the copy stopped (the length of `src`
// + 1 when no opening delimiter was found).
long CopyTextFromTo(const char* src, char* dst, long start, int open, int close, long dst_size);

// Turns CR into a blank, LF into CR, the escape \r into two blanks and \n into a blank and CR.
void NewlineToCR(char* text);

// A pseudo-random whole number from 0 to n - 1 (0 for n 0), from the toolbox's Random.
long rnd(UInt16 n);

// Reverse the 2, 4 or 8 bytes at `p` when `flag` is nonzero.
void SwapShort(void* p, long flag);
void SwapLong(void* p, long flag);
void SwapDouble(void* p, long flag);
// Reverses the order of the eight bits of the byte at `p` when `flag` is nonzero.
void SwapByte(void* p, long flag);
