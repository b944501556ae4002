// The fatal exit of the portable layer: getout ends the program through the orderly
// shut-down, once.  Owns its once-only flag.  Called where the program cannot go on.
#pragma once

// Shows the quit box with the caller's source position (file and line), then runs cleanup,
// which ends the process; a second call (a fatal error during the shut-down) returns at once.
void getout(const char* file, long line);
