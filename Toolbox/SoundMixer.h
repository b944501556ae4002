// The sound mixer of the stand-in: sounds decoded from WAV files, played on voices and mixed
// into interleaved stereo samples for the back end's audio device.  Owns the voices
// (gVoices, under a mutex: the SDL back end's audio thread mixes them while the program
// starts and stops sounds).  Used by the Sound Manager (Sound.h) and the SDL back end.
#pragma once

#include "Types.h"

#include <memory>
#include <span>
#include <vector>

struct DecodedSound {
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved left, right; -1 .. 1

    long frameCount() const { return long(samples.size() / 2); }
};

// Reads a WAV file: PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two channels (mono
// is played on both sides).  False when the bytes are not such a file or are cut short.
bool DecodeWave(std::span<const UInt8> bytes, DecodedSound* sound);
// How long the sound plays, in ticks (1/60 s), rounded up.
UInt32 SoundDurationTicks(const DecodedSound& sound);

// Starts the sound on a new voice; the voice's number (never 0).
int MixerStartVoice(std::shared_ptr<const DecodedSound> sound);
void MixerStopVoice(int voice);
void MixerStopAll();
// Writes `frames` stereo frames at outputRate: the sum of every playing voice (resampled
// linearly), clipped to -1 .. 1.  Voices move on and stop when their sound has ended.
void MixerFill(float* out, int frames, int outputRate);
