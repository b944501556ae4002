// Launch Services of the stand-in: opening a web address or a document with the user's
// preferred application.  The address is handed to xdg-open, spawned with an argument vector
// (never through a shell), and the call waits for xdg-open to return.  No globals.
#pragma once

#include "Types.h"

#include <functional>

constexpr OSStatus kLSUnknownErr = -10810;
constexpr OSStatus kLSApplicationNotFoundErr = -10814;

// noErr when xdg-open took the address or path; kLSApplicationNotFoundErr when it cannot be
// run, kLSUnknownErr when it refused; paramErr for an empty text or one beginning with '-'
// (which xdg-open would read as an option).
OSStatus LSOpenLocation(const char* addressOrPath);
// The same, calling `meanwhile` (when given) again and again while xdg-open runs; each call
// should take a while (a tick's wait), as the wait does not sleep between them.
OSStatus LSOpenLocationWhile(const char* addressOrPath, const std::function<void()>& meanwhile);
// True when xdg-open can be found on the PATH.
bool LSOpenerAvailable();
