// Memory blocks of the portable layer.  They come from the host's checked pointer blocks
// (MYUTILS_WRAPPERS.h), so the host's pointer release frees them too.  Refusals are told with
// message-table lines 123 to 126.
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTooLargeLine = 123;
constexpr int kNoMemoryLine = 126;

// The out-of-memory message names the allocation by its tag; `kind` 1 offers OK only.
void report_refused(int first_line, const char* tag, long size, int kind)
{
    char text[400];
    std::snprintf(text, sizeof text, "%s %s. %ld %s, %ld %s", message_line(first_line), tag ? tag : "", size,
                  message_line(124), Min_memory + 1, message_line(125));
    error_requesterX(State, text, nullptr, kind, win::sky);
}

}  // namespace

void* mallocX(long size, const char* tag, int kind)
{
    if (size <= 0)
        return nullptr;
    if (size > kMaxAllocation) {
        report_refused(kTooLargeLine, tag, size, kind);
        return nullptr;
    }
    Ptr block = MyNewPtrClear(size, 0, __FILE__, __LINE__);
    if (!block)
        report_refused(kNoMemoryLine, tag, size, kind);
    return block;
}

void free_X(void* block)
{
    if (block)
        MyDisposePtr(static_cast<Ptr>(block), __FILE__, __LINE__);
}

long memcpyX(void* dst, const void* src, unsigned long n)
{
    if (n > 0)
        std::memmove(dst, src, n);
    return 1;
}
