// The portable layer's memory blocks and its small string and timing routines: every block of
// the core comes from mallocX and goes back through free_X.  Owns the stored pattern of
// match_patternX.  Called from every subsystem.
#pragma once

#include <ctime>

// The free-memory figure the out-of-memory message quotes (plus one).
constexpr long Min_memory = 50000;
// Larger requests are refused whatever memory is free.
constexpr long kMaxAllocation = 2000000;

// A zero-filled block of `size` bytes, or null: for 0 bytes, for more than 2,000,000 bytes and
// when the host has none (both refusals name `tag`).  `kind` 1 asks for an OK-only requester.
void* mallocX(long size, const char* tag, int kind);
// Releases a block from mallocX; null is ignored.
void free_X(void* block);
long memcpyX(void* dst, const void* src, unsigned long n);

// Removes one trailing line feed, then one trailing carriage return.
void StripCRLF(char* s);
// Removes leading and trailing blanks, tabs, carriage returns and line feeds in place.
char* StrTrim2(char* s);
// Flag bit 0x1 stores `text` as the pattern (lower-cased, at most 30 characters; a trailing "*"
// makes it a prefix pattern) and returns 0; otherwise returns 1 when `text` matches it.
long match_patternX(const char* text, long flag);

// Waits until the wall clock has advanced by `seconds` whole seconds; returns the clock.
std::time_t sleepX(long seconds);
// Lets other work run: there is none on this host.
void yieldX();
