// The sound synthesiser of mkdata: tones (a fundamental and its partials, with glides, decay
// and tremolo) and hisses (seeded white noise through a swept band-pass filter) laid
// out on a score, rendered at 22050 Hz and written as 16-bit mono PCM WAV files.  No globals;
// the same score and seed always give the same samples.  Used by the sound builder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int kSoundRate = 22050;

// A partial of a timbre: its frequency as a multiple of the fundamental, and its level.
struct Partial {
    double ratio;
    double level;
};

inline constexpr Partial kPure[] = {{1, 1}};

// Every part of a score starts at `at_s` and lasts `length_s`; it fades in over `attack_s`
// (at least kMinimumFade) and out over its last `release_s` (at least kMinimumFade), both as
// raised cosines, so it begins and ends at silence.  decay_s > 0 adds an exponential decay of
// that time constant; levels are relative within the score.
constexpr double kMinimumFade = 0.005;

struct Tone {
    double at_s = 0;
    double length_s = 0.1;
    double from_hz = 440;
    double to_hz = 0;    // 0: steady; else an exponential glide from from_hz to to_hz
    double glide_s = 0;  // how long the glide takes; 0: the whole tone
    double level = 1;
    double decay_s = 0;  // higher partials decay faster (the time constant over √ratio)
    double attack_s = kMinimumFade;
    double release_s = 0.02;
    std::span<const Partial> timbre = kPure;
    double tremolo_hz = 0;
    double tremolo_depth = 0;  // 0 .. 1: the share of the level the tremolo takes away
};

struct Hiss {
    double at_s = 0;
    double length_s = 0.3;
    double from_hz = 1000;  // the band's centre
    double to_hz = 0;       // 0: steady; else an exponential sweep of the centre
    double q = 1.5;         // the band's centre over its width
    double level = 1;       // about the noise's RMS level relative to a tone's peak
    double decay_s = 0;
    double attack_s = kMinimumFade;
    double release_s = 0.02;
};

struct Score {
    std::vector<Tone> tones = {};
    std::vector<Hiss> hisses = {};
    double peak = 0.3;  // the loudest sample, as a fraction of full scale
};

// The score's samples (-1 .. 1) at kSoundRate: every part summed, scaled so the loudest sample
// is `peak` or less (a held sound is kept to an RMS level of 0.1 of full scale), and 10 ms of
// silence after the last part ends.  The noise of hiss k is seeded
// from `seed` and k.
std::vector<float> render_score(const Score& score, uint32_t seed);

// A 16-bit mono PCM WAV file at kSoundRate (the canonical 44-byte header, then the samples).
std::string wave_file(std::span<const float> samples);
