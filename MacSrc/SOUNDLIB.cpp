// The sound library's slots (soundlist) and their channels.
#include "MacSrc/SOUNDLIB.h"

#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Events.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "Toolbox/TextUtils.h"
#include "WindowSystem/SOUNDX.h"

Sound_slot soundlist[kSoundSlots];

namespace {

constexpr ResType kSoundType = FourCC("snd ");

Sound_slot free_slot_record()
{
    return Sound_slot{0, nullptr, nullptr, kSoundSlotFree};
}

// The resource id of the named sound, or 0 when no name of the list matches.
short id_of_name(ConstStr255Param name)
{
    if (!name)
        return 0;
    for (int i = 0; i < kSoundNames; ++i)
        if (Zounds[i] && EqualString(Zounds[i], name, false, false))
            return short(kFirstSoundId + i);
    return 0;
}

Sound_slot* slot_to_use(short id)
{
    Sound_slot* free_slot = nullptr;
    for (Sound_slot& slot : soundlist) {
        if (slot.state == kSoundSlotPlaying && slot.id == id)
            return nullptr;
        if (slot.state == kSoundSlotFree && !free_slot)
            free_slot = &slot;
    }
    return free_slot;
}

void give_back(Handle sound)
{
    HUnlock(sound);
    MyReleaseResource(sound, __FILE__, __LINE__);
}

short refuse(short beep)
{
    if (beep)
        SysBeep(10);
    return 0;
}

void release_slot(Sound_slot& slot)
{
    if (SndDisposeChannel(slot.channel, true) != noErr)
        DebugCStr("Sound channel dispose error");
    give_back(slot.sound);
    slot = free_slot_record();
}

// The sound file is the newest file of the chain when it is open, so the search starts there
// even while an older file (the program's own, after the help code switched back to it) is
// current.
Handle get_sound_resource(short id)
{
    if (gSoundResFile == -1)
        return MyGetResource(kSoundType, id, 0, __FILE__, __LINE__, 0);
    short current = CurResFile();
    UseResFile(gSoundResFile);
    Handle sound = MyGetResource(kSoundType, id, 0, __FILE__, __LINE__, 0);
    UseResFile(current);
    return sound;
}

}  // namespace

void InitSounds()
{
    for (Sound_slot& slot : soundlist)
        slot = free_slot_record();
}

short PlaySnd(short id, ConstStr255Param name, short beep)
{
    if (id == -1)
        id = id_of_name(name);
    if (id == 0 || id == -1)
        return 0;
    Sound_slot* slot = slot_to_use(id);
    if (!slot)
        return 0;
    Handle sound = get_sound_resource(id);
    if (!sound)
        return refuse(beep);
    HNoPurge(sound);
    HLock(sound);
    SndChannelPtr channel = nullptr;
    if (SndNewChannel(&channel, sampledSynth, initMono, SampleCallBack) != noErr) {
        give_back(sound);
        return refuse(beep);
    }
    // A sound the channel cannot play gives its channel and slot back at once.
    if (SndPlay(channel, sound, true) != noErr) {
        SndDisposeChannel(channel, true);
        give_back(sound);
        return refuse(beep);
    }
    *slot = Sound_slot{id, sound, channel, kSoundSlotPlaying};
    return 1;
}

long sndPlaySound(ConstStr255Param name, long)
{
    return PlaySnd(-1, name, 0);
}

void SampleCallBack(SndChannelPtr, SndCommand*) {}

short CheckSoundsDone()
{
    short playing = 0;
    for (Sound_slot& slot : soundlist) {
        if (slot.state != kSoundSlotPlaying)
            continue;
        SCStatus status;
        if (SndChannelStatus(slot.channel, short(sizeof status), &status) == noErr && status.scChannelBusy)
            ++playing;
        else
            release_slot(slot);
    }
    return playing;
}

void StopAllNoise()
{
    SndCommand quiet{quietCmd, 0, 0};
    for (Sound_slot& slot : soundlist)
        if (slot.state == kSoundSlotPlaying)
            SndDoImmediate(slot.channel, &quiet);
}
