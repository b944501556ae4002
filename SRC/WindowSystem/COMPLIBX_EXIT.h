// The fatal exit of the portable layer: getout ends the program through the orderly
// shut-down, once.  Owns its once-only flag.  Called where the program cannot go on.
#pragma once

// Runs cleanup, which ends the process; a second call (a fatal error during the shut-down)
// returns at once.  `file` and `line` name the caller's source position.
void getout(const char* file, long line);
