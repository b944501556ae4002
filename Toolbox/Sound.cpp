// The Sound Manager's channels (gChannels owns the live ones): what each plays, on which mixer
// voice, and the tick at which its sound ends.
#include "Sound.h"

#include "Backend/Backend.h"
#include "EventInput.h"
#include "Events.h"
#include "Resources.h"
#include "SoundMixer.h"

#include <algorithm>
#include <memory>
#include <vector>

// voice and playing are kept apart: when the back end has no audio to start, voice stays 0 while
// the ticks alone keep the channel busy for the sound's length.
struct SndChannel {
    int voice = 0;  // 0 while the mixer plays nothing for the channel
    bool playing = false;
    UInt32 startTick = 0;
    UInt32 endTick = 0;
};

namespace {

std::vector<std::unique_ptr<SndChannel>> gChannels;

// Compares addresses without following chan, so a null or already disposed pointer is refused
// before it is read.
bool is_live(SndChannelPtr chan)
{
    return chan && std::any_of(gChannels.begin(), gChannels.end(), [chan](const auto& c) { return c.get() == chan; });
}

void quiet(SndChannel* chan)
{
    if (chan->voice)
        MixerStopVoice(chan->voice);
    chan->voice = 0;
    chan->playing = false;
}

// Nothing clears playing when a sound runs out; the end tick decides, and the channel is idle from
// endTick itself on.
bool busy(const SndChannel& chan)
{
    return chan.playing && CurrentTicks() < chan.endTick;
}

}  // namespace

OSErr SndNewChannel(SndChannelPtr* chan, short, long, SndCallBackProcPtr)
{
    if (!chan || *chan)
        return paramErr;
    gChannels.push_back(std::make_unique<SndChannel>());
    *chan = gChannels.back().get();
    return noErr;
}

OSErr SndDisposeChannel(SndChannelPtr chan, Boolean)
{
    if (!is_live(chan))
        return badChannel;
    quiet(chan);
    // The voice is stopped first because erasing the entry frees the channel that holds its
    // number.
    std::erase_if(gChannels, [chan](const auto& c) { return c.get() == chan; });
    return noErr;
}

OSErr SndPlay(SndChannelPtr chan, Handle sndHandle, Boolean async)
{
    if (!is_live(chan))
        return badChannel;
    if (!sndHandle)
        return nilHandleErr;
    // Shared with the mixer, whose voice goes on reading the samples after this call has returned.
    auto sound = std::make_shared<DecodedSound>();
    if (!DecodeWave(HandleBytes(sndHandle), sound.get()))
        return badFormat;
    // Stopped only once the new sound has decoded, so a refused handle leaves the old sound
    // playing.
    quiet(chan);
    chan->startTick = CurrentTicks();
    // Started at tick 100, a sound of half a second lasts 30 ticks and ends at 130.
    chan->endTick = chan->startTick + SoundDurationTicks(*sound);
    chan->playing = true;
    if (ActiveBackend().startAudio())
        chan->voice = MixerStartVoice(sound);
    if (!async)
        Delay(chan->endTick - chan->startTick, nullptr);
    return noErr;
}

OSErr SndDoImmediate(SndChannelPtr chan, const SndCommand* cmd)
{
    if (!is_live(chan))
        return badChannel;
    if (!cmd)
        return paramErr;
    switch (cmd->cmd) {
    case nullCmd: return noErr;
    case quietCmd:
    case flushCmd: quiet(chan); return noErr;
    default: return paramErr;
    }
}

OSErr SndChannelStatus(SndChannelPtr chan, short theLength, SCStatus* theStatus)
{
    if (!is_live(chan))
        return badChannel;
    if (!theStatus || theLength < short(sizeof(SCStatus)))
        return paramErr;
    *theStatus = SCStatus{};
    theStatus->scStartTime = chan->startTick;
    theStatus->scEndTime = chan->endTick;
    theStatus->scCurrentTime = CurrentTicks();
    theStatus->scChannelBusy = busy(*chan);
    return noErr;
}
