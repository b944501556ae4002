// Debug strings go to standard error; the program carries on as it would after a debugger break.
#include "Debug.h"

#include <cstdio>

void DebugStr(ConstStr255Param message)
{
    if (!message)
        return;
    std::fprintf(stderr, "%.*s\n", int(message[0]), reinterpret_cast<const char*>(message + 1));
}

void DebugCStr(const char* message)
{
    if (message)
        std::fprintf(stderr, "%s\n", message);
}
