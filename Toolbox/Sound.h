// Sound Manager of the stand-in: sound channels that play 'snd ' resources (each a WAV file
// byte for byte, Resources/FORMAT.md) through the mixer (SoundMixer.h).  Both back ends keep
// the same account: a channel is busy from SndPlay for the sound's length on the tick clock
// (virtual ticks headless) until it ends or is quieted; the SDL back end also plays the
// samples through its audio device, the headless back end plays nothing.
#pragma once

#include "Types.h"

struct SndCommand {
    UInt16 cmd;
    short param1;
    long param2;
};

enum : UInt16 {
    nullCmd = 0,
    quietCmd = 3,
    flushCmd = 4,
};

struct SCStatus {
    UInt32 scStartTime;  // ticks
    UInt32 scEndTime;
    UInt32 scCurrentTime;
    Boolean scChannelBusy;
    Boolean scChannelDisposed;
    Boolean scChannelPaused;
    Boolean scUnused;
    UInt32 scChannelAttributes;
    long scCPULoad;
};

struct SndChannel;
using SndChannelPtr = SndChannel*;
using SndCallBackProcPtr = void (*)(SndChannelPtr chan, SndCommand* cmd);

constexpr short sampledSynth = 5;
constexpr long initMono = 0x0080;

constexpr OSErr badChannel = -205;
constexpr OSErr badFormat = -206;

// Makes a channel (*chan must be null; the Sound Manager owns the storage).  The synthesiser
// and initialisation are not used: every channel plays sampled sounds.  The callback is never
// called: no command that calls it is offered.
OSErr SndNewChannel(SndChannelPtr* chan, short synth, long init, SndCallBackProcPtr userRoutine);
OSErr SndDisposeChannel(SndChannelPtr chan, Boolean quietNow);
// Plays the sound of the handle (a WAV file; badFormat otherwise), replacing what the channel
// played.  Without async it returns when the sound has ended.
OSErr SndPlay(SndChannelPtr chan, Handle sndHandle, Boolean async);
// quietCmd and flushCmd stop the channel's sound at once; nullCmd does nothing; others are
// refused with paramErr.
OSErr SndDoImmediate(SndChannelPtr chan, const SndCommand* cmd);
OSErr SndChannelStatus(SndChannelPtr chan, short theLength, SCStatus* theStatus);
