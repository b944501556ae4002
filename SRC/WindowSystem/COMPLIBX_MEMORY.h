// The portable layer's memory blocks: every block of the core comes from mallocX and goes back
// through free_X.  No globals.  Called from every subsystem.
#pragma once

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
