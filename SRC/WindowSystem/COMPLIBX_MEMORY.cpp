// Memory blocks, small string routines and timing of the portable layer.  Owns the pattern
// stored by match_patternX.  Refusals are told with message-table lines 123 to 126.  Blocks come from the host's pointer blocks (Toolbox/Memory.h), so
// the host's pointer release frees them too.
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include "Catalogues/INIT.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Memory.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

constexpr int kPatternMax = 30;

char gPattern[kPatternMax + 1];
bool gPatternIsPrefix = false;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr int kTooLargeLine = 123;
constexpr int kNoMemoryLine = 126;

const char* message_line(int line) { return Mess[line] ? Mess[line] : ""; }

// The out-of-memory message names the allocation by its tag.
void report_refused(int first_line, const char* tag, long size)
{
    char text[400];
    std::snprintf(text, sizeof text, "%s %s. %ld %s, %ld %s", message_line(first_line), tag ? tag : "", size,
                  message_line(124), Min_memory + 1, message_line(125));
    DebugCStr(text);
}

bool same_letters(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
        if (!a[i])
            return true;
    }
    return true;
}

}  // namespace

void* mallocX(long size, const char* tag, int)
{
    if (size <= 0)
        return nullptr;
    if (size > kMaxAllocation) {
        report_refused(kTooLargeLine, tag, size);
        return nullptr;
    }
    Ptr block = NewPtrClear(size);
    if (!block)
        report_refused(kNoMemoryLine, tag, size);
    return block;
}

void free_X(void* block)
{
    if (block)
        DisposePtr(static_cast<Ptr>(block));
}

long memcpyX(void* dst, const void* src, unsigned long n)
{
    if (n > 0)
        std::memmove(dst, src, n);
    return 1;
}

void StripCRLF(char* s)
{
    size_t length = std::strlen(s);
    if (length > 0 && s[length - 1] == '\n')
        s[--length] = 0;
    if (length > 0 && s[length - 1] == '\r')
        s[--length] = 0;
}

char* StrTrim2(char* s)
{
    size_t first = 0;
    while (is_blank(s[first]))
        ++first;
    size_t end = std::strlen(s);
    while (end > first && is_blank(s[end - 1]))
        --end;
    std::memmove(s, s + first, end - first);
    s[end - first] = 0;
    return s;
}

long match_patternX(const char* text, long flag)
{
    if (flag & 0x1) {
        size_t length = strnlen(text, kPatternMax);
        for (size_t i = 0; i < length; ++i)
            gPattern[i] = char(std::tolower(static_cast<unsigned char>(text[i])));
        gPattern[length] = 0;
        if (length > 0) {
            gPatternIsPrefix = gPattern[length - 1] == '*';
            if (gPatternIsPrefix)
                gPattern[length - 1] = 0;
        }
        return 0;
    }
    size_t pattern_length = std::strlen(gPattern);
    if (gPatternIsPrefix)
        return same_letters(text, gPattern, pattern_length);
    return std::strlen(text) == pattern_length && same_letters(text, gPattern, pattern_length);
}

std::time_t sleepX(long seconds)
{
    std::time_t until = std::time(nullptr) + seconds;
    std::time_t now = std::time(nullptr);
    while (now < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        now = std::time(nullptr);
    }
    return now;
}

void yieldX() {}
