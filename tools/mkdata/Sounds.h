// sounds.rsrc: the program's sounds, one 'snd ' resource (a WAV file) for each name of the
// program's sound list (string list 307 of Resources/sounds.r), with id 128 + the name's place
// in the list and the name as its resource name.  Every sound is synthesised here from a score
// of our own.  Called by the build.
#pragma once

#include "Output.h"

#include <string>

constexpr int kSoundCount = 51;
constexpr short kFirstSoundResource = 128;
constexpr size_t kMaxSoundFileBytes = 3 * 1024 * 1024;

// The resource file's bytes; empty (with the problem reported) when it cannot be made.
std::string sounds_file(Report& report);

void build_sounds(DataTree& tree, Report& report);
