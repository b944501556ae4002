// The sound library's four slots over the Sound Manager, on the headless virtual clock.
#include "MacSrc/SOUNDLIB.h"
#include "Catalogues/STATE.h"
#include "Support/ScopedGlobal.h"
#include "Support/ScratchResources.h"
#include "Support/Waves.h"
#include "Toolbox/HeadlessDesktop.h"
#include "WindowSystem/SOUNDX.h"

namespace {

constexpr UInt32 kSoundTicks = 30;  // each test sound: half a second

// Gives the tests six playable half-second sounds, one resource that is no sound, and two names.
// TearDown must leave the global slots and names empty, because they outlive the fixture.
class SoundLibrary : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        InitSounds();
        // 3000 samples at 6000 a second last half a second, which makes the 30 ticks of
        // kSoundTicks.
        for (short id = kFirstSoundId; id < kFirstSoundId + 6; ++id)
            resources_.add(FourCC("snd "), id, silence(6000, 3000));
        resources_.add(FourCC("snd "), 200, "not a wave file");
        set_name(2, "Sky tonight");
        // The literal is split because a hex escape takes in all the hex digits that follow, and
        // the c of "clat" is one. 0x83 is É in Mac Roman.
        set_name(3, "\x83"
                    "clat");  // Éclat
    }
    void TearDown() override
    {
        StopAllNoise();
        CheckSoundsDone();
        // The loop goes by reference so that the global pointers themselves become null and no
        // later test meets a freed name.
        for (StringPtr& name : Zounds) {
            delete[] name;
            name = nullptr;
        }
        HeadlessDesktop::TearDown();
    }

    // The buffer holds a length byte and up to 255 characters. TearDown frees it, and an earlier
    // name at the same index is not released here, so use an index once in a test.
    static void set_name(int index, const char* text)
    {
        Zounds[index] = new unsigned char[256];
        pascal(text, reinterpret_cast<Str255*>(Zounds[index]));
    }
    static int free_slots()
    {
        int n = 0;
        for (const Sound_slot& slot : soundlist)
            n += slot.state == kSoundSlotFree;
        return n;
    }

    ScratchResources resources_;
};

}  // namespace

TEST_F(SoundLibrary, ASoundPlaysOnceAtATimeAndItsSlotIsFreedWhenItEnds)
{
    EXPECT_EQ(PlaySnd(128, nullptr, 1), 1);
    EXPECT_EQ(PlaySnd(128, nullptr, 1), 0);
    EXPECT_EQ(CheckSoundsDone(), 1);
    // Moves the virtual clock to the sound's end, after which CheckSoundsDone counts nothing as
    // playing and the same sound may start again.
    Delay(kSoundTicks, nullptr);
    EXPECT_EQ(CheckSoundsDone(), 0);
    EXPECT_EQ(free_slots(), kSoundSlots);
    EXPECT_EQ(PlaySnd(128, nullptr, 1), 1);
}

TEST_F(SoundLibrary, AFifthSoundFindsNoSlotAndStopAllNoiseFreesThemAll)
{
    for (short id = 128; id < 132; ++id)
        EXPECT_EQ(PlaySnd(id, nullptr, 1), 1) << id;
    // The fifth id differs from the four already playing, so the refusal comes from the lack of a
    // slot and not from the rule against playing a sound twice at once.
    EXPECT_EQ(PlaySnd(132, nullptr, 1), 0);
    EXPECT_EQ(free_slots(), 0);
    StopAllNoise();
    EXPECT_EQ(CheckSoundsDone(), 0);
    EXPECT_EQ(free_slots(), kSoundSlots);
}

TEST_F(SoundLibrary, NamesMatchWhateverTheirCapitalsAndAccents)
{
    Str255 name;
    EXPECT_EQ(sndPlaySound(*pascal("SKY TONIGHT", &name), 1), 1);
    EXPECT_EQ(soundlist[0].id, kFirstSoundId + 2);
    EXPECT_EQ(sndPlaySound(*pascal("eclat", &name), 1), 1);
    EXPECT_EQ(soundlist[1].id, kFirstSoundId + 3);
    EXPECT_EQ(sndPlaySound(*pascal("no such sound", &name), 1), 0);
}

TEST_F(SoundLibrary, TheSoundFileIsSearchedEvenWhenAnOlderFileIsCurrent)
{
    ScratchResources sound_file;
    sound_file.add(FourCC("snd "), 140, silence(6000, 3000));
    gSoundResFile = sound_file.file();
    // The Resource Manager searches from the current file towards older ones, so with the older
    // file current a plain lookup would miss sound 140. PlaySnd must find it and still leave the
    // current file as it was.
    UseResFile(resources_.file());
    EXPECT_EQ(PlaySnd(140, nullptr, 1), 1);
    EXPECT_EQ(CurResFile(), resources_.file());
    StopAllNoise();
    CheckSoundsDone();
    gSoundResFile = -1;
}

TEST_F(SoundLibrary, MissingOrUnplayableSoundsTakeNoSlot)
{
    EXPECT_EQ(PlaySnd(300, nullptr, 1), 0);
    // Sound 300 does not exist, while 200 exists but holds no wave data, so the two calls fail at
    // different stages.
    EXPECT_EQ(PlaySnd(200, nullptr, 1), 0);
    EXPECT_EQ(free_slots(), kSoundSlots);
}

TEST_F(SoundLibrary, SoundEffectsPlayOnlyWhileSwitchedOn)
{
    State_str state{};
    const Scoped_global<State_str*> global_state(State, &state);
    play_sound_idX(2);
    EXPECT_EQ(free_slots(), kSoundSlots);
    set_flag(state.flags, flag::sound_effects);
    play_sound_idX(2);
    EXPECT_EQ(soundlist[0].id, kFirstSoundId + 2);
    // Neither 51 nor -1 may start anything, so the slot taken by sound 2 remains the only one in
    // use.
    play_sound_idX(51);
    play_sound_idX(-1);
    EXPECT_EQ(free_slots(), kSoundSlots - 1);
    sfxX(6, 0);
    EXPECT_EQ(free_slots(), kSoundSlots - 1);
}
