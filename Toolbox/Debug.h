// Debug strings: the stand-in writes them to standard error, one line each, and goes on.
#pragma once

#include "Types.h"

void DebugStr(ConstStr255Param message);
void DebugCStr(const char* message);
