// The program's sound file: the names of the program's own sound list, clean short waves the
// Sound Manager's decoder accepts, the same bytes on every build, and on the built data the
// start-up's sound list opening it and playing sound 0.
#include "mkdata/Sounds.h"
#include "Catalogues/STATE.h"
#include "MacSrc/SOUNDLIB.h"
#include "Support/SoundList.h"
#include "Support/TempFolders.h"
#include "Toolbox/Resources.h"
#include "Toolbox/SoundMixer.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/SOUNDX.h"
#include "mkdata/Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr ResType kSnd = FourCC("snd ");
// Counted from 0, as the loops over the names count; this one sound is allowed to last 2 to 6
// seconds.
constexpr int kStartupMusic = 6;

// A Pascal string keeps its length in byte 0 and its text from byte 1, so the length is taken from
// there and no terminator is needed.
std::string pascal_text(ConstStr255Param s)
{
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// String `index` of string list `list` of the program's resource file.
std::string program_string(short list, short index)
{
    // Opens and closes the program's resource file on each call. The current resource file changes
    // meanwhile, so callers fetch their strings before they turn to the sounds.
    short file = OpenProgramResFile(VANTREL_BINARY_DIR);
    EXPECT_NE(file, -1);
    Str255 text;
    GetIndString(text, list, index);
    CloseResFile(file);
    return pascal_text(text);
}

std::vector<std::string> program_sound_names()
{
    std::vector<std::string> names;
    // String lists count from 1 but the returned vector from 0, so string i becomes names[i - 1]
    // and belongs to resource kFirstSoundId + i - 1.
    for (short i = 1; i <= kSoundNames; ++i)
        names.push_back(program_string(kSoundNameList, i));
    return names;
}

std::string built_sounds()
{
    Report report;
    std::string bytes = sounds_file(report);
    // The message is put together only when the check fails, so front() isn't called on an empty
    // error list.
    EXPECT_TRUE(report.ok()) << report.errors.front();
    return bytes;
}

// The sound file written into a folder of its own and opened read-only, current while it lives.
class OpenSoundFile : public TempFolders {
protected:
    // The base class sets up its folders first, since program() gives a path within them. Opening
    // the file makes it current, which the Count1Resources and Get1Resource calls in the tests
    // rely on.
    void SetUp() override
    {
        TempFolders::SetUp();
        put(program("sounds.rsrc"), built_sounds());
        FSSpec spec;
        PathToFSSpec(program("sounds.rsrc"), &spec);
        file_ = FSpOpenResFile(&spec, fsRdPerm);
        ASSERT_NE(file_, -1) << ResError();
    }
    // Closes the file before the base class clears up the folders it lies in.
    void TearDown() override
    {
        CloseResFile(file_);
        TempFolders::TearDown();
    }

    short file_ = -1;
};

// The samples of one channel of a decoded sound.
std::vector<float> left_channel(const DecodedSound& sound)
{
    std::vector<float> out;
    // Decoded samples are interleaved in pairs even for a mono wave, so every second one is a
    // single channel.
    for (size_t i = 0; i < sound.samples.size(); i += 2)
        out.push_back(sound.samples[i]);
    return out;
}

// Largest absolute sample from `from` up to but not including `to`; the caller keeps `to` within
// the vector.
float loudest(const std::vector<float>& samples, size_t from, size_t to)
{
    float peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

}  // namespace

TEST_F(OpenSoundFile, HoldsASoundForEveryNameOfTheProgramsListWhereThePlayerLooksForIt)
{
    EXPECT_EQ(program_string(kSoundFileList, 1), "sounds.rsrc");
    // Read before any sound is fetched, because this opens and closes another resource file and
    // the calls below look only in the current one.
    std::vector<std::string> names = program_sound_names();
    ASSERT_EQ(Count1Resources(kSnd), kSoundNames);
    std::set<std::string> different;
    for (int i = 0; i < kSoundNames; ++i) {
        ASSERT_FALSE(names[size_t(i)].empty()) << i;
        // The player plays the sound of name i as resource 128 + i.
        Handle sound = Get1Resource(kSnd, short(kFirstSoundId + i));
        ASSERT_NE(sound, nullptr) << names[size_t(i)];
        Str255 name;
        GetResInfo(sound, nullptr, nullptr, name);
        EXPECT_EQ(pascal_text(name), names[size_t(i)]);
        EXPECT_TRUE(GetResAttrs(sound) & resPurgeable) << names[size_t(i)];
        // The bytes are copied into the set as strings, so two names sharing one wave would leave
        // it smaller than the list.
        std::span<const UInt8> bytes = HandleBytes(sound);
        different.insert(std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(different.size(), size_t(kSoundNames)) << "every name has a sound of its own";
}

TEST_F(OpenSoundFile, EverySoundIsAShortQuietMonoWaveThatStartsAndEndsInSilence)
{
    std::vector<std::string> names = program_sound_names();
    for (int i = 0; i < kSoundNames; ++i) {
        const std::string& name = names[size_t(i)];
        Handle sound = Get1Resource(kSnd, short(kFirstSoundId + i));
        ASSERT_NE(sound, nullptr) << name;
        std::span<const UInt8> bytes = HandleBytes(sound);
        std::string wave(bytes.begin(), bytes.end());
        DecodedSound decoded;
        ASSERT_TRUE(DecodeWave(bytes, &decoded)) << name;
        EXPECT_EQ(decoded.sampleRate, 22050) << name;
        // Offsets 20, 22 and 34 are the format, channel count and bits per sample of a wave whose
        // fmt chunk comes first. They are read from the raw bytes because the decoded form no
        // longer shows that the wave was mono.
        EXPECT_EQ(le16(wave, 20), 1) << name << ": PCM";
        EXPECT_EQ(le16(wave, 22), 1) << name << ": mono";
        EXPECT_EQ(le16(wave, 34), 16) << name << ": 16 bits";

        double length_s = double(decoded.frameCount()) / decoded.sampleRate;
        double shortest_s = i == kStartupMusic ? 2.0 : 0.05, longest_s = i == kStartupMusic ? 6.0 : 1.5;
        EXPECT_GE(length_s, shortest_s) << name;
        EXPECT_LE(length_s, longest_s) << name;

        std::vector<float> samples = left_channel(decoded);
        // 22 samples at 22050 a second last 0.998 ms.
        size_t one_ms = 22;
        // Keeps the first and last millisecond from overlapping, and the subtraction below from
        // wrapping round on a very short sound.
        ASSERT_GT(samples.size(), 2 * one_ms) << name;
        float peak = loudest(samples, 0, samples.size());
        EXPECT_GE(peak, 0.05f) << name << ": audible";
        EXPECT_LE(peak, 0.5f) << name << ": quiet, far from clipping";
        // The very first and last samples must be all but zero, and the millisecond next to each
        // may rise to just a tenth of the peak allowed, so a sound neither starts nor stops with a
        // click.
        EXPECT_LE(std::fabs(samples.front()), 0.005f) << name;
        EXPECT_LE(std::fabs(samples.back()), 0.005f) << name;
        EXPECT_LE(loudest(samples, 0, one_ms), 0.05f) << name << ": a soft attack";
        EXPECT_LE(loudest(samples, samples.size() - one_ms, samples.size()), 0.05f) << name << ": a soft release";
    }
}

TEST(Sounds, TwoBuildsGiveTheSameBytesAndTheFileIsTheProgramsOwn)
{
    std::string first = built_sounds();
    // Builds the file a second time in the same run, so anything taken from the clock or from
    // leftover state would show as a difference.
    EXPECT_EQ(built_sounds(), first);
    EXPECT_LE(first.size(), kMaxSoundFileBytes);

    DataTree tree;
    Report report;
    // The same sounds by way of the whole data build: the tree must hold them at the program's
    // path with the very bytes made directly.
    build_sounds(tree, report);
    check_tree(tree, report);
    EXPECT_TRUE(report.ok());
    const OutputFile* file = find_file(tree, "data2/misc/sounds.rsrc");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->bytes, first);
    EXPECT_TRUE(file->sources.empty()) << "made by this program, from no catalogue";
}

namespace {

// The program folder of the build, with its resource file open, the folders set up and the
// headless toolbox started, as at start-up.
class BuiltSounds : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(fs::path(VANTREL_BINARY_DIR) / "data2"))
            GTEST_SKIP() << "no data folders in " << VANTREL_BINARY_DIR << " (run ./build.sh test)";
        char pattern[] = "/tmp/vantrel-sounds-XXXXXX";
        // mkdtemp writes the final name into the array it is given, so the pattern has to be a
        // writable array and not a literal.
        user_ = mkdtemp(pattern);
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        // The program folder and the user folder are both named before init_dirsX sets up the
        // folders.
        SetDefaultFolder(VANTREL_BINARY_DIR);
        set_user_folderX(user_.c_str());
        init_dirsX(nullptr);
        ASSERT_TRUE(ToolboxStartHeadless(320, 240));
        InitSounds();
        // The global points into the fixture, so a test changes the program's switches through
        // state_; TearDown clears it again before the fixture goes.
        State = &state_;
    }
    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp. An empty user_ means nothing was opened or
        // started, so there is nothing to undo.
        if (user_.empty())
            return;
        State = nullptr;
        // Stopping comes first, then CheckSoundsDone frees the slots of the stopped sounds, and
        // only then are the sound list, the toolbox and the folders closed, roughly the reverse of
        // SetUp.
        StopAllNoise();
        CheckSoundsDone();
        close_sound_list();
        std::string message;
        ToolboxStop(&message);
        free_dirsX();
        SetDefaultFolder({});
        CloseResFile(program_);
        fs::remove_all(user_);
    }

    State_str state_{};
    short program_ = -1;
    fs::path user_;
};

}  // namespace

TEST_F(BuiltSounds, TheSoundListOpensTheBuiltFileAndSoundZeroPlaysForItsLength)
{
    // Data folders left from an earlier build would differ here, and the rest of the test would
    // then be playing other sounds.
    EXPECT_EQ(read_all(fs::path(VANTREL_BINARY_DIR) / "data2/misc/sounds.rsrc"), built_sounds())
        << "the data folders hold what this build of mkdata makes";
    init_sound_list();
    ASSERT_NE(gSoundResFile, -1);
    // state_ starts zeroed, with sound effects off, so the switch is set before the sound is asked
    // for.
    set_flag(state_.flags, flag::sound_effects);
    play_sound_idX(0);
    ASSERT_EQ(soundlist[0].state, kSoundSlotPlaying);
    EXPECT_EQ(soundlist[0].id, kFirstSoundId);

    DecodedSound decoded;
    ASSERT_TRUE(DecodeWave(HandleBytes(soundlist[0].sound), &decoded));
    // The wait is worked out from the decoded wave in the slot, so the test follows along if sound
    // 0 is made longer or shorter.
    UInt32 ticks = SoundDurationTicks(decoded);
    EXPECT_EQ(CheckSoundsDone(), 1);
    // Waits to one tick short of the end, then one tick more, which pins the end to a single tick.
    // CheckSoundsDone returns how many sounds still play, and the call that finds this one
    // finished also frees its slot.
    Delay(ticks - 1, nullptr);
    EXPECT_EQ(CheckSoundsDone(), 1) << "still playing a tick before its end";
    Delay(1, nullptr);
    EXPECT_EQ(CheckSoundsDone(), 0);
    EXPECT_EQ(soundlist[0].state, kSoundSlotFree);
}
