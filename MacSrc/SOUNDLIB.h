// The sound library: up to four sounds at once, each a 'snd ' resource played without waiting
// on a channel of its own.  Owns the four slots of soundlist.  Started by InitToolBox; the
// event loop frees finished sounds on every pass (PeekMessage); shut-down silences them.
#pragma once

#include "Toolbox/Sound.h"
#include "Toolbox/Types.h"

constexpr int kSoundSlots = 4;
// The sound of name index i (Zounds, SOUNDX.h) is 'snd ' resource 128 + i.
constexpr short kFirstSoundId = 128;

enum : short {
    kSoundSlotFree = 1,
    kSoundSlotPlaying = 2,
};

struct Sound_slot {
    short id;  // the resource id playing, 0 when none
    Handle sound;
    SndChannelPtr channel;
    short state;
};

extern Sound_slot soundlist[kSoundSlots];

void InitSounds();
// Starts sound `id`, or with id -1 the first sound of Zounds whose name equals `name` (case
// and accents aside).  1 when it started; 0 when the name is unknown, the same sound is
// playing, no slot is free, or the resource is missing or cannot be played (then the alert
// sounds when `beep` is not 0).
short PlaySnd(short id, ConstStr255Param name, short beep);
// PlaySnd(-1, name, no beep); the flags are not used (sounds never wait).  1 when it started.
long sndPlaySound(ConstStr255Param name, long flags);
// Frees the slots whose sound has ended; the number of sounds still playing.
short CheckSoundsDone();
// The callback of every channel: the slots are looked after by CheckSoundsDone, so it does
// nothing.
void SampleCallBack(SndChannelPtr channel, SndCommand* command);
// Silences every playing sound at once; the next CheckSoundsDone frees their slots.
void StopAllNoise();
