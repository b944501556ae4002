// The Sound Manager and its mixer: WAV decoding, mixing and clipping, resampling, and the
// account of a playing channel on the virtual clock.
#include "Toolbox/Sound.h"
#include "HeadlessDesktop.h"
#include "Support/Waves.h"
#include "Toolbox/SoundMixer.h"
#include "Toolbox/TextUtils.h"

#include <bit>
#include <cstring>
#include <span>

namespace {

// The span points into the string and copies nothing, so the string must outlive its use. A
// temporary lasts until the end of the full expression, which is enough for the calls here.
std::span<const UInt8> bytes_of(const std::string& s)
{
    return {reinterpret_cast<const UInt8*>(s.data()), s.size()};
}

// Uses EXPECT_TRUE because ASSERT cannot be used in a function that returns a value. After a
// failed decode the test goes on with whatever the sound holds.
std::shared_ptr<DecodedSound> decoded(const std::string& file)
{
    auto sound = std::make_shared<DecodedSound>();
    EXPECT_TRUE(DecodeWave(bytes_of(file), sound.get()));
    return sound;
}

Handle handle_of(const std::string& bytes)
{
    Handle h = NewHandle(Size(bytes.size()));
    std::memcpy(*h, bytes.data(), bytes.size());
    return h;
}

}  // namespace

TEST(Wave, DecodesTheSampleFormatsToStereo)
{
    std::string stereo16;
    // Sixteen-bit samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1.
    put_le(stereo16, uint16_t(16384), 2);
    put_le(stereo16, uint16_t(-32768), 2);
    auto s = decoded(wave_file(1, 2, 22050, 16, stereo16));
    EXPECT_EQ(s->sampleRate, 22050);
    ASSERT_EQ(s->frameCount(), 1);
    EXPECT_FLOAT_EQ(s->samples[0], 0.5f);
    EXPECT_FLOAT_EQ(s->samples[1], -1.0f);

    // Eight-bit samples are unsigned around 0x80: 0xC0 is 192, and (192 - 128) / 128 = 0.5. Output
    // is interleaved left and right, so frame n sits at 2n and 2n + 1. The length 3 keeps the
    // leading zero byte.
    auto s8 = decoded(wave_file(1, 1, 8000, 8, std::string("\x00\x80\xC0", 3)));
    ASSERT_EQ(s8->frameCount(), 3);
    EXPECT_FLOAT_EQ(s8->samples[0], -1.0f);
    EXPECT_FLOAT_EQ(s8->samples[2], 0.0f);
    EXPECT_FLOAT_EQ(s8->samples[4], 0.5f);
    EXPECT_FLOAT_EQ(s8->samples[5], 0.5f);  // mono on both sides

    std::string real;
    float quarter = 0.25f;
    // The float's bit pattern is passed as an integer so that it can be written byte by byte;
    // format tag 3 marks IEEE float samples.
    put_le(real, std::bit_cast<uint32_t>(quarter), 4);
    EXPECT_FLOAT_EQ(decoded(wave_file(3, 1, 48000, 32, real))->samples[0], 0.25f);
}

TEST(Wave, RefusesWhatIsNotAPlayableWaveFile)
{
    std::string good = silence(8000, 10);
    DecodedSound sound;
    // In order: nothing, a bare tag, data cut short by four bytes, a compressed 4-bit format,
    // three channels, and the tag of the big-endian variant.
    const std::string refused[] = {
        "",
        "RIFF",
        good.substr(0, good.size() - 4),
        wave_file(2, 1, 8000, 4, "ab"),
        wave_file(1, 3, 8000, 16, "abcdef"),
        "RIFX" + good.substr(4),
    };
    for (const std::string& bytes : refused)
        EXPECT_FALSE(DecodeWave(bytes_of(bytes), &sound)) << bytes.size();
}

TEST(Mixer, SumsVoicesClipsAndResamples)
{
    // The voices are shared by the whole program, so the test clears them before it starts and
    // again at its end.
    MixerStopAll();
    MixerStartVoice(decoded(pcm16_mono(44100, {16384, 16384, 16384})));
    MixerStartVoice(decoded(pcm16_mono(44100, {16384, 16384, -16384})));
    MixerStartVoice(decoded(pcm16_mono(44100, {16384, 0, 0})));
    float out[8];
    // Fills four stereo frames. The sums are 0.5 + 0.5 + 0.5 = 1.5, then 0.5 + 0.5 = 1, then 0.5 -
    // 0.5 = 0, and the fourth frame lies past the end of all three sounds.
    MixerFill(out, 4, 44100);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.5 clipped
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FLOAT_EQ(out[6], 0.0f);  // every sound has ended
    MixerFill(out, 4, 44100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);

    // Half the output rate: each source frame lasts two output frames, halfway between.
    MixerStartVoice(decoded(pcm16_mono(22050, {0, 16384})));
    // The source advances half a frame per output frame, so positions 0, 0.5 and 1 give 0, 0.25
    // and 0.5 by linear interpolation.
    MixerFill(out, 4, 44100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    MixerStopAll();
}

class SoundChannels : public HeadlessDesktop {};

TEST_F(SoundChannels, AChannelIsBusyForItsSoundsLengthUnlessQuieted)
{
    SndChannelPtr channel = nullptr;
    ASSERT_EQ(SndNewChannel(&channel, sampledSynth, initMono, nullptr), noErr);
    // 1000 frames at 6000 per second last a sixth of a second, which is 10 of the 60 ticks in a
    // second.
    Handle sound = handle_of(silence(6000, 1000));  // 10 ticks
    ASSERT_EQ(SndPlay(channel, sound, true), noErr);
    SCStatus status;
    SndChannelStatus(channel, sizeof status, &status);
    EXPECT_TRUE(status.scChannelBusy);
    // Steps the virtual clock to one tick before the end and then onto it: the channel is busy at
    // tick 9 and free at tick 10.
    Delay(9, nullptr);
    SndChannelStatus(channel, sizeof status, &status);
    EXPECT_TRUE(status.scChannelBusy);
    Delay(1, nullptr);
    SndChannelStatus(channel, sizeof status, &status);
    EXPECT_FALSE(status.scChannelBusy);

    SndPlay(channel, sound, true);
    SndCommand quiet{quietCmd, 0, 0};
    // No time passes between play and check, so the channel can be idle here just because of the
    // quiet command.
    SndDoImmediate(channel, &quiet);
    SndChannelStatus(channel, sizeof status, &status);
    EXPECT_FALSE(status.scChannelBusy);

    Handle not_a_sound = handle_of("not a wave file");
    EXPECT_EQ(SndPlay(channel, not_a_sound, true), badFormat);
    EXPECT_EQ(SndDisposeChannel(channel, true), noErr);
    EXPECT_EQ(SndChannelStatus(channel, sizeof status, &status), badChannel);
    // The handles remain the caller's after SndPlay, and are disposed of once the channel that
    // played them is gone.
    DisposeHandle(sound);
    DisposeHandle(not_a_sound);
}

TEST(TextUtils, EqualStringFoldsCaseAndAccentsOnRequest)
{
    // Some literals are split after the hex escape because a following c would be read as one more
    // hex digit. Folding is chosen separately for case and accents: été matches ÉTÉ with accents
    // respected, while ÿ matches Y only when both are folded.
    struct {
        const char* a;
        const char* b;
        bool caseSensitive, diacSensitive, equal;
    } cases[] = {
        {"Sky tonight", "sky TONIGHT", false, false, true},
        {"Sky tonight", "sky TONIGHT", true, false, false},
        {"\x83"
         "clat",
         "eclat", false, false, true},  // Éclat
        {"\x83"
         "clat",
         "eclat", false, true, false},
        {"\x8E"
         "t\x8E",
         "\x83T\x83", false, true, true},   // été, ÉTÉ
        {"\xD8", "Y", false, false, true},  // ÿ
        {"abc", "abcd", false, false, false},
    };
    for (const auto& c : cases) {
        Str255 a, b;
        EXPECT_EQ(bool(EqualString(*pascal(c.a, &a), *pascal(c.b, &b), c.caseSensitive, c.diacSensitive)), c.equal)
            << c.a << " / " << c.b;
    }
}
