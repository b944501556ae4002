// WAV decoding and the mixing of voices (gVoices, gNextVoice, guarded by gMixerLock).
#include "SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

// The shared pointer keeps the samples alive for as long as the voice exists. The position is
// fractional because the sound's rate may differ from the output's.
struct Voice {
    int number;
    std::shared_ptr<const DecodedSound> sound;
    double position;  // in frames of the sound
};

std::mutex gMixerLock;
std::vector<Voice> gVoices;
int gNextVoice = 1;

constexpr UInt16 kFormatPcm = 1;
constexpr UInt16 kFormatFloat = 3;
constexpr UInt16 kFormatExtensible = 0xFFFE;

// Little-endian reads bounded by the byte span; every read past the end fails the reader.
struct LittleEndian {
    std::span<const UInt8> bytes;
    size_t offset = 0;
    bool ok = true;

    UInt32 take(size_t width)
    {
        // Comparing with what remains avoids an overflowing sum, but holds only while offset is
        // not past the end; code that moves offset by hand must see to that.
        if (!ok || width > bytes.size() - offset) {
            ok = false;
            return 0;
        }
        UInt32 value = 0;
        // The first byte is the lowest: 44 AC 00 00 (hexadecimal) gives 0xAC44, which is 44100.
        for (size_t i = 0; i < width; ++i)
            value |= UInt32(bytes[offset + i]) << (8 * i);
        offset += width;
        return value;
    }
    UInt16 u16() { return UInt16(take(2)); }
    UInt32 u32() { return take(4); }
    // A mismatch consumes nothing and leaves ok as it was, so another tag can be tried at the same
    // place.
    bool tag(std::string_view expected)
    {
        if (!ok || expected.size() > bytes.size() - offset ||
            std::memcmp(bytes.data() + offset, expected.data(), expected.size()) != 0)
            return false;
        offset += expected.size();
        return true;
    }
};

struct Wave_format {
    UInt16 code = 0;
    UInt16 channels = 0;
    UInt32 rate = 0;
    UInt16 bits = 0;
};

// decode_samples divides by the frame size and relies on these limits to keep it from being zero.
bool format_supported(const Wave_format& f)
{
    bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool real = f.code == kFormatFloat && f.bits == 32;
    return (pcm || real) && (f.channels == 1 || f.channels == 2) && f.rate >= 1000 && f.rate <= 384000;
}

float sample_at(const UInt8* p, const Wave_format& f)
{
    switch (f.bits) {
    // Eight-bit samples are unsigned around 128: 0 becomes -1, 128 becomes 0 and 255 about 0.99.
    case 8: return (float(p[0]) - 128.0f) / 128.0f;
    case 16: return float(SInt16(UInt16(p[0] | (p[1] << 8)))) / 32768.0f;
    case 24: {
        // The three bytes go to the top of the word so that the shift back down carries the sign:
        // FF FF FF becomes -1.
        SInt32 value = SInt32(UInt32(p[0]) << 8 | UInt32(p[1]) << 16 | UInt32(p[2]) << 24) >> 8;
        return float(value) / 8388608.0f;
    }
    default: {
        UInt32 bits = UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24;
        if (f.code == kFormatFloat) {
            float value;
            std::memcpy(&value, &bits, sizeof value);
            // One NaN would spoil the sum of all voices, so values that are not finite become
            // silence.
            return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
        }
        return float(double(SInt32(bits)) / 2147483648.0);
    }
    }
}

void decode_samples(std::span<const UInt8> data, const Wave_format& f, DecodedSound* sound)
{
    size_t width = f.bits / 8;
    size_t frame = width * f.channels;
    // Bytes after the last whole frame are dropped: 10 bytes of 16-bit stereo make 2 frames.
    size_t frames = data.size() / frame;
    sound->sampleRate = int(f.rate);
    sound->samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const UInt8* p = data.data() + i * frame;
        float left = sample_at(p, f);
        float right = f.channels == 2 ? sample_at(p + width, f) : left;
        sound->samples[2 * i] = left;
        sound->samples[2 * i + 1] = right;
    }
}

// The sample of a voice's sound at a fractional frame, channel 0 or 1.
float interpolated(const DecodedSound& sound, double position, int channel)
{
    long first = long(position);
    double fraction = position - double(first);
    float a = sound.samples[size_t(2 * first + channel)];
    // The last frame has no successor and is held. Between 0.4 at frame 2 and 0.8 at frame 3,
    // position 2.25 gives 0.5.
    float b = first + 1 < sound.frameCount() ? sound.samples[size_t(2 * (first + 1) + channel)] : a;
    return float(a + (b - a) * fraction);
}

}  // namespace

bool DecodeWave(std::span<const UInt8> bytes, DecodedSound* sound)
{
    LittleEndian in{bytes};
    if (!in.tag("RIFF"))
        return false;
    // The RIFF size is passed over; the span's own length bounds the reading.
    in.u32();
    if (!in.tag("WAVE"))
        return false;
    Wave_format format;
    bool have_format = false;
    while (in.ok && in.offset + 8 <= bytes.size()) {
        bool is_format = in.tag("fmt ");
        bool is_data = !is_format && in.tag("data");
        // A failed tag leaves the offset alone, so an unknown chunk's name is stepped over here to
        // reach its size.
        if (!is_format && !is_data)
            in.offset += 4;
        UInt32 size = in.u32();
        if (!in.ok || size > bytes.size() - in.offset)
            return false;
        std::span<const UInt8> body = bytes.subspan(in.offset, size);
        if (is_format) {
            LittleEndian f{body};
            format.code = f.u16();
            format.channels = f.u16();
            format.rate = f.u32();
            // Byte rate and block size are skipped, since the frame size is worked out from
            // channels and bits.
            f.u32();
            f.u16();
            format.bits = f.u16();
            // An extension of at least 8 bytes holds the valid bits (2), the channel mask (4) and
            // the start of the sub-format (2), which carries the real format code.
            if (format.code == kFormatExtensible && f.u16() >= 8) {
                f.u16();
                f.u32();
                format.code = f.u16();
            }
            have_format = f.ok && format_supported(format);
            if (!have_format)
                return false;
        } else if (is_data) {
            // The format must come before the samples; the first data chunk ends the search.
            if (!have_format)
                return false;
            decode_samples(body, format, sound);
            return true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves the offset by 6.
        in.offset += size + (size & 1);
    }
    return false;
}

UInt32 SoundDurationTicks(const DecodedSound& sound)
{
    if (sound.sampleRate <= 0)
        return 0;
    long long frames = sound.frameCount();
    // Adding the rate less one rounds up: 44101 frames at 44100 make 61 ticks, not 60. The product
    // is taken in long long to leave it room.
    return UInt32((frames * 60 + sound.sampleRate - 1) / sound.sampleRate);
}

int MixerStartVoice(std::shared_ptr<const DecodedSound> sound)
{
    std::lock_guard<std::mutex> lock(gMixerLock);
    int number = gNextVoice++;
    if (gNextVoice <= 0)
        gNextVoice = 1;
    gVoices.push_back(Voice{number, std::move(sound), 0.0});
    return number;
}

void MixerStopVoice(int voice)
{
    std::lock_guard<std::mutex> lock(gMixerLock);
    // A voice that has already ended is no longer listed, so stopping it changes nothing.
    std::erase_if(gVoices, [voice](const Voice& v) { return v.number == voice; });
}

void MixerStopAll()
{
    std::lock_guard<std::mutex> lock(gMixerLock);
    gVoices.clear();
}

void MixerFill(float* out, int frames, int outputRate)
{
    // Silence is written before the rate is checked, so the caller gets a filled buffer even for a
    // refused rate.
    std::fill(out, out + 2 * size_t(std::max(frames, 0)), 0.0f);
    if (frames <= 0 || outputRate <= 0)
        return;
    std::lock_guard<std::mutex> lock(gMixerLock);
    for (Voice& voice : gVoices) {
        const DecodedSound& sound = *voice.sound;
        // A sound at 22050 played at 44100 moves half a frame for each output frame.
        double step = double(sound.sampleRate) / double(outputRate);
        for (int i = 0; i < frames && voice.position < double(sound.frameCount()); ++i) {
            out[2 * i] += interpolated(sound, voice.position, 0);
            out[2 * i + 1] += interpolated(sound, voice.position, 1);
            voice.position += step;
        }
    }
    // Ended voices go only after the loop, which is still walking the vector until then.
    std::erase_if(gVoices, [](const Voice& v) { return v.position >= double(v.sound->frameCount()); });
    // Clipping waits for the full sum, so voices that partly cancel each other are not cut early.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
