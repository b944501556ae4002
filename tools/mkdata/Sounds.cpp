// The scores of the program's 51 sounds and the resource file that holds them.  Every sound is
// short and quiet: chimes and bells, soft beeps, ticks, filtered-noise whooshes and sweeps, and
// a few seconds of chords for the start-up music.
#include "Sounds.h"

#include "Format.h"
#include "Synth.h"
#include "Toolbox/ResourceFile.h"
#include "Toolbox/Resources.h"

#include <array>
#include <cmath>

namespace {

// Equal-tempered notes, A4 = 440 Hz.
constexpr double kF3 = 174.61, kG3 = 196.00, kA3 = 220.00, kB3 = 246.94;
constexpr double kC4 = 261.63, kD4 = 293.66, kE4 = 329.63, kG4 = 392.00, kA4 = 440.00, kB4 = 493.88;
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00, kB5 = 987.77;
constexpr double kC6 = 1046.50, kD6 = 1174.66, kE6 = 1318.51, kG6 = 1567.98, kA6 = 1760.00, kB6 = 1975.53;
constexpr double kC7 = 2093.00;

// The timbres pair a frequency ratio to the fundamental with a level. Whole ratios, as here and in
// kHollow and kHum, blend into one pitch; kHollow has odd ones only.
constexpr Partial kWarm[] = {{1, 1}, {2, 0.3}, {3, 0.1}};
constexpr Partial kHollow[] = {{1, 1}, {3, 0.2}, {5, 0.06}};
// Ratios such as 2.76 and 5.4 are not whole multiples, which gives the metallic colour of a bell.
constexpr Partial kBell[] = {{1, 1}, {2, 0.35}, {2.76, 0.3}, {5.4, 0.12}, {8.93, 0.05}};
constexpr Partial kWood[] = {{1, 1}, {2.57, 0.25}, {4.1, 0.08}};
// The second partial lies 0.6 percent above the first, so the two beat slowly: at 98 Hz they
// differ by 0.59 Hz, one swell in about 1.7 seconds.
constexpr Partial kGong[] = {{1, 1}, {1.006, 0.6}, {1.48, 0.5}, {2.03, 0.45}, {2.71, 0.3}, {3.6, 0.15}};
constexpr Partial kHum[] = {{1, 1}, {2, 0.6}, {3, 0.4}, {4, 0.25}, {5, 0.15}};

// A struck bell or chime: a quick attack and a long ring.
Tone bell(double at_s, double hz, double length_s, double level = 1)
{
    // Designated initialisers must follow the order in which Tone declares its fields. The decay
    // scales with the length, so a longer bell also rings more slowly: 1.2 s gives 0.4 s.
    return Tone{.at_s = at_s,
                .length_s = length_s,
                .from_hz = hz,
                .level = level,
                .decay_s = length_s / 3,
                .attack_s = 0.006,
                .release_s = 0.05,
                .timbre = kBell};
}

// A plucked note: a quick attack and a faster fall than a bell.
Tone pluck(double at_s, double hz, double length_s, double level = 1, std::span<const Partial> timbre = kWarm)
{
    // A quarter of the length against the bell's third. The timbre parameter is a span, which
    // refers to the caller's array without copying it, so pass arrays that live as long as the
    // tone, as the constants above do.
    return Tone{.at_s = at_s,
                .length_s = length_s,
                .from_hz = hz,
                .level = level,
                .decay_s = length_s / 4,
                .attack_s = 0.005,
                .release_s = 0.03,
                .timbre = timbre};
}

// A held electronic beep with soft edges.
Tone beep(double at_s, double hz, double length_s, double level = 1)
{
    // No decay is set, unlike in bell and pluck.
    return Tone{.at_s = at_s,
                .length_s = length_s,
                .from_hz = hz,
                .level = level,
                .attack_s = 0.012,
                .release_s = 0.03,
                .timbre = kHollow};
}

// A sustained chord tone that swells in and out with a slight tremolo.
Tone pad(double at_s, double hz, double length_s, double level = 1)
{
    // The two fades take 0.45 s together, so a pad should be longer than that to hold its level.
    return Tone{.at_s = at_s,
                .length_s = length_s,
                .from_hz = hz,
                .level = level,
                .attack_s = 0.15,
                .release_s = 0.3,
                .timbre = kWarm,
                .tremolo_hz = 4.5,
                .tremolo_depth = 0.12};
}

// A tone sliding from one pitch to another.
Tone glide(double at_s, double from_hz, double to_hz, double length_s, double level = 1)
{
    return Tone{.at_s = at_s,
                .length_s = length_s,
                .from_hz = from_hz,
                .to_hz = to_hz,
                .level = level,
                .attack_s = 0.03,
                .release_s = 0.08,
                .timbre = kWarm};
}

// A short wooden knock: tick, tock, latch.
Tone knock(double at_s, double hz, double level = 1)
{
    // Length and fades are fixed; callers vary only the pitch and level, as with Tick at 2000 Hz
    // and Tock at 900.
    return Tone{.at_s = at_s,
                .length_s = 0.06,
                .from_hz = hz,
                .level = level,
                .decay_s = 0.012,
                .attack_s = 0.005,
                .release_s = 0.01,
                .timbre = kWood};
}

// Air rushing past: noise in a moving band that swells and fades.
Hiss rush(double at_s, double from_hz, double to_hz, double length_s, double level = 0.3, double q = 1.2)
{
    // The fades are shares of the length, 40 percent in and 50 percent out, so the shape stays the
    // same at any duration. A rush of 0.9 s rises for 0.36 s and falls for 0.45 s.
    return Hiss{.at_s = at_s,
                .length_s = length_s,
                .from_hz = from_hz,
                .to_hz = to_hz,
                .q = q,
                .level = level,
                .attack_s = 0.4 * length_s,
                .release_s = 0.5 * length_s};
}

// A brief burst of noise: a click, a shutter, a print head.
Hiss burst(double at_s, double hz, double length_s, double level = 0.3)
{
    // The attack is the shortest fade the synthesiser's header names, which keeps the onset sharp.
    return Hiss{.at_s = at_s,
                .length_s = length_s,
                .from_hz = hz,
                .q = 2,
                .level = level,
                .decay_s = length_s / 4,
                .attack_s = kMinimumFade,
                .release_s = 0.01};
}

// I - vi - IV - V - I in C: soft pads, a low root under each chord and a bell melody above.
Score startup_music()
{
    // The step from chord to chord. The pads last 0.35 s longer, so each chord fades under the
    // start of the next and leaves no gap.
    constexpr double kChord_s = 0.9;
    struct Chord {
        std::array<double, 3> notes;
        std::array<double, 2> melody;
    };
    // The first note of each chord must be its root, because the loop halves it for the bass.
    const Chord chords[] = {{{kC4, kE4, kG4}, {kE5, kG5}},
                            {{kA3, kC4, kE4}, {kC5, kE5}},
                            {{kF3, kA3, kC4}, {kA4, kC5}},
                            {{kG3, kB3, kD4}, {kB4, kD5}}};
    Score score{.peak = 0.35};
    // Running start time: after four chords it stands at 3.6 s, where the closing chord begins.
    double at_s = 0;
    for (const Chord& chord : chords) {
        for (double hz : chord.notes)
            score.tones.push_back(pad(at_s, hz, kChord_s + 0.35, 0.5));
        // Half the frequency is an octave down: C4 at 261.63 Hz gives a bass of about 130.8 Hz.
        score.tones.push_back(pad(at_s, chord.notes[0] / 2, kChord_s + 0.35, 0.4));
        score.tones.push_back(bell(at_s + 0.05, chord.melody[0], 0.8, 0.35));
        score.tones.push_back(bell(at_s + 0.5, chord.melody[1], 0.8, 0.3));
        at_s += kChord_s;
    }
    for (double hz : {kC4, kE4, kG4, kC5})
        score.tones.push_back(pad(at_s, hz, 1.6, 0.5));
    score.tones.push_back(pad(at_s, kC4 / 2, 1.6, 0.4));
    // The closing C major chord is also spread upward in bells 0.12 s apart. The last starts at
    // 3.96 s and rings for 1.4 s, so the piece ends at about 5.36 s.
    for (int k = 0; k < 4; ++k)
        score.tones.push_back(bell(at_s + 0.12 * k, std::array{kC5, kE5, kG5, kC6}[size_t(k)], 1.4, 0.3));
    return score;
}

// Small bells at random in a high pentatonic scale, from a seeded generator.
Score sparkle()
{
    // Five notes of the scale and the upper C. The modulus in the loop must equal the number of
    // entries.
    const double scale[] = {kC6, kD6, kE6, kG6, kA6, kC7};
    // A fixed seed makes the melody the same in every build; another seed or multiplier gives
    // another tune.
    uint32_t state = 0x5A17u;
    Score score{.peak = 0.25};
    for (int k = 0; k < 12; ++k) {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        // Takes the upper half of the state, because the low bits of such a generator repeat after
        // short cycles. The first step gives 11415, which leaves 3 modulo 6, so the first bell is
        // G6.
        double hz = scale[(state >> 16) % 6];
        // Levels fall from 1 to 0.45 over the twelve bells, which overlap because they start 0.06
        // s apart and last 0.35 s.
        score.tones.push_back(bell(0.06 * k, hz, 0.35, 1 - 0.05 * k));
    }
    return score;
}

// Each note is 10 percent lower than the last, from 1600 Hz down to about 945, and quieter, from 1
// to 0.4. The drops overlap, and the sixth ends at 0.7 s.
Score ripple()
{
    Score score{.peak = 0.28};
    for (int k = 0; k < 6; ++k)
        score.tones.push_back(pluck(0.08 * k, 1600 * std::pow(0.9, k), 0.3, 1 - 0.12 * k, kPure));
    return score;
}

// A motor hum of 0.8 s lies under fourteen noise bursts. They alternate between 2500 and 3500 Hz
// for the strokes of the head, and the last ends at 0.72 s, inside the hum.
Score print_head()
{
    Score score{
        .tones = {Tone{
            .length_s = 0.8, .from_hz = 110, .level = 0.15, .attack_s = 0.05, .release_s = 0.1, .timbre = kHum}},
        .peak = 0.22};
    for (int k = 0; k < 14; ++k)
        score.hisses.push_back(burst(0.03 + 0.05 * k, k % 2 ? 3500 : 2500, 0.04));
    return score;
}

// Four equal sweeps of 0.24 s at steps of 0.25 s, so a gap of 0.01 s separates them.
Score scan()
{
    Score score{.peak = 0.25};
    for (int k = 0; k < 4; ++k) {
        Tone sweep = glide(0.25 * k, 600, 1400, 0.24, 1);
        // Replaces the longer, uneven fades of glide, so that each sweep starts and stops
        // distinctly.
        sweep.attack_s = sweep.release_s = 0.04;
        sweep.timbre = kHollow;
        score.tones.push_back(sweep);
    }
    return score;
}

// Pairs a name with a function that builds the score on request. The lambdas below convert to this
// plain pointer because they capture nothing.
struct SoundRecipe {
    const char* name;  // as string list 307 gives it, in its order
    Score (*score)();
};

// The position in the table fixes a sound's resource number and its noise seed, so inserting or
// moving an entry renumbers those after it. An array with fewer entries than kSoundCount would
// still compile, but the rest would hold null names and functions that sound_resource would then
// use.
const SoundRecipe kSounds[kSoundCount] = {
    {"Deep sky on",
     [] {
         // Two bells a fifth apart over a quiet pad on the E an octave below the first.
         return Score{.tones = {bell(0, kE5, 0.9, 0.7), bell(0.15, kB5, 0.8, 0.6), pad(0, kE4, 0.95, 0.3)}};
     }},
    {"Arrival",
     [] {
         return Score{.tones = {bell(0, kG5, 0.7), bell(0.18, kC6, 0.8, 0.9), pad(0, kC5, 0.98, 0.25)}};
     }},
    {"Fly in", [] { return Score{.tones = {glide(0.1, 220, 660, 0.8, 0.3)}, .hisses = {rush(0, 300, 2500, 0.9)}}; }},
    {"Sky tonight",
     [] {
         // A rising C major chord; the pad, 1.25 s long, outlasts the last bell, which ends at 1.2
         // s.
         return Score{.tones = {bell(0, kC5, 0.8), bell(0.2, kE5, 0.8), bell(0.4, kG5, 0.8), pad(0, kC4, 1.25, 0.35)}};
     }},
    {"Button", [] { return Score{.tones = {pluck(0, 1200, 0.08)}, .peak = 0.22}; }},
    {"Object found",
     [] {
         return Score{.tones = {bell(0, kE6, 0.5), bell(0.1, kB6, 0.5, 0.8)}, .peak = 0.25};
     }},
    {"Start-up music", startup_music},
    {"Chime",
     [] {
         // The faint E6 enters 20 ms later, a twelfth-like colour rather than a second note: its
         // frequency is one and a half times that of A5.
         return Score{.tones = {bell(0, kA5, 1.2), bell(0.02, kE6, 1.0, 0.3)}};
     }},
    {"Centred",
     [] {
         return Score{.tones = {bell(0, kA5, 0.5), pluck(0, kA4, 0.4, 0.3)}};
     }},
    {"Facts",
     [] {
         return Score{.tones = {pluck(0, kD5, 0.15), pluck(0.12, kA5, 0.25, 0.8)}, .peak = 0.25};
     }},
    {"Click", [] { return Score{.tones = {knock(0, 2500)}, .hisses = {burst(0, 3000, 0.03, 0.15)}, .peak = 0.2}; }},
    {"Tick", [] { return Score{.tones = {knock(0, 2000)}, .peak = 0.2}; }},
    {"Tock", [] { return Score{.tones = {knock(0, 900)}, .peak = 0.22}; }},
    {"Bell", [] { return Score{.tones = {bell(0, kA5, 1.4)}}; }},
    {"Soft bell",
     [] {
         Tone soft = bell(0, kE5, 1.4);
         // Lengthens the 0.006 s attack of bell, which softens the strike while the ring stays the
         // same.
         soft.attack_s = 0.04;
         return Score{.tones = {soft}, .peak = 0.22};
     }},
    {"Gong",
     [] {
         // Built directly, because none of the helpers combines a decay with tremolo and the
         // beating partials of kGong.
         return Score{.tones = {Tone{.length_s = 1.45,
                                     .from_hz = 98,
                                     .decay_s = 0.55,
                                     .attack_s = 0.02,
                                     .release_s = 0.2,
                                     .timbre = kGong,
                                     .tremolo_hz = 3,
                                     .tremolo_depth = 0.2}},
                      .peak = 0.32};
     }},
    {"Whoosh", [] { return Score{.hisses = {rush(0, 400, 1800, 0.8)}}; }},
    {"Swoosh", [] { return Score{.hisses = {rush(0, 2500, 700, 0.5)}, .peak = 0.25}; }},
    {"Blip", [] { return Score{.tones = {beep(0, 1000, 0.07)}, .peak = 0.2}; }},
    {"Bleep", [] { return Score{.tones = {beep(0, 1500, 0.15)}, .peak = 0.2}; }},
    {"Ping", [] { return Score{.tones = {pluck(0, kA6, 0.5, 1, kPure)}, .peak = 0.25}; }},
    {"Pong",
     [] {
         Tone pong = pluck(0, 700, 0.4, 1, kPure);
         // Lets the pitch sag from 700 to 620 Hz, where pluck alone would hold it.
         pong.to_hz = 620;
         return Score{.tones = {pong}};
     }},
    {"Drop",
     [] {
         // The pitch slide is set to 0.05 s of the 0.25 s length, so it is a quick upward chirp
         // and not a slow sweep.
         return Score{.tones = {Tone{.length_s = 0.25,
                                     .from_hz = 500,
                                     .to_hz = 1400,
                                     .glide_s = 0.05,
                                     .decay_s = 0.05,
                                     .release_s = 0.03}}};
     }},
    {"Pop",
     [] {
         return Score{
             .tones = {Tone{.length_s = 0.08, .from_hz = 900, .to_hz = 250, .decay_s = 0.02, .release_s = 0.01}},
             .peak = 0.25};
     }},
    {"Ripple", ripple},
    {"Sparkle", sparkle},
    {"Shimmer",
     [] {
         Score score{.peak = 0.22};
         // The second tone is 0.3 percent sharp of the first, about 4 Hz at this pitch, so the two
         // beat about four times a second alongside the 7 Hz tremolo.
         for (double hz : {kE6, kE6 * 1.003, kB6})
             score.tones.push_back(Tone{.length_s = 1.2,
                                        .from_hz = hz,
                                        .attack_s = 0.25,
                                        .release_s = 0.4,
                                        .tremolo_hz = 7,
                                        .tremolo_depth = 0.5});
         return score;
     }},
    {"Twinkle",
     [] {
         // A C major arpeggio up to C7. Notes start 0.1 s apart but last at least 0.25 s, so they
         // ring into one another, each softer than the one before.
         return Score{.tones = {pluck(0, kC6, 0.25, 1, kPure), pluck(0.1, kE6, 0.25, 0.9, kPure),
                                pluck(0.2, kG6, 0.25, 0.8, kPure), pluck(0.3, kC7, 0.3, 0.7, kPure)},
                      .peak = 0.22};
     }},
    {"Rise", [] { return Score{.tones = {glide(0, 300, 1200, 0.6)}, .peak = 0.25}; }},
    {"Fall", [] { return Score{.tones = {glide(0, 1200, 300, 0.6)}, .peak = 0.25}; }},
    {"Alarm",
     [] {
         // Two pitches in turn, 0.18 s of sound in every 0.25 s step, which leaves 0.07 s of
         // silence between beeps.
         return Score{.tones = {beep(0, kA5, 0.18), beep(0.25, kE5, 0.18), beep(0.5, kA5, 0.18), beep(0.75, kE5, 0.18)},
                      .peak = 0.25};
     }},
    {"Alert",
     [] {
         return Score{.tones = {beep(0, 1000, 0.12), beep(0.2, 1000, 0.12)}, .peak = 0.25};
     }},
    {"Warning",
     [] {
         return Score{.tones = {beep(0, kD5, 0.22), beep(0.28, kB4, 0.3)}, .peak = 0.28};
     }},
    {"Done",
     [] {
         return Score{.tones = {pluck(0, kC5, 0.3), pluck(0.15, kG5, 0.35)}};
     }},
    {"Open",
     [] {
         // The tone and the noise both rise an octave; Close plays the same pair falling, so the
         // two should be changed together.
         return Score{.tones = {glide(0, 400, 800, 0.25)}, .hisses = {rush(0, 800, 1600, 0.25, 0.1)}, .peak = 0.25};
     }},
    {"Close",
     [] {
         return Score{.tones = {glide(0, 800, 400, 0.25)}, .hisses = {rush(0, 1600, 800, 0.25, 0.1)}, .peak = 0.25};
     }},
    {"Shutter",
     [] {
         return Score{
             .tones = {knock(0, 1500, 0.5)}, .hisses = {burst(0, 3000, 0.04), burst(0.07, 2200, 0.05)}, .peak = 0.22};
     }},
    {"Bridge",
     [] {
         return Score{.tones = {beep(0, 1200, 0.07), beep(0.08, 1600, 0.07), beep(0.16, 2000, 0.1)}, .peak = 0.2};
     }},
    {"Engage",
     [] {
         // The slide from 70 to 140 Hz takes 1.0 of the 1.2 s, so the hum reaches its upper octave
         // before the end.
         return Score{.tones = {Tone{.length_s = 1.2,
                                     .from_hz = 70,
                                     .to_hz = 140,
                                     .glide_s = 1.0,
                                     .attack_s = 0.3,
                                     .release_s = 0.3,
                                     .timbre = kHum}},
                      .hisses = {rush(0, 200, 800, 1.2, 0.15)}};
     }},
    {"Warp", [] { return Score{.tones = {glide(0, 150, 2000, 1.0, 0.6)}, .hisses = {rush(0, 300, 3000, 1.0)}}; }},
    {"Hail",
     [] {
         // Three joined tones: up, hold and down. Hold starts at 0.28 s while up lasts until 0.3,
         // and down starts at 0.6 s while hold lasts until 0.63. With fades of 0.03 s the joins
         // overlap, so moving one start time means moving its neighbours.
         Tone up{.length_s = 0.3, .from_hz = 1200, .to_hz = 1800, .glide_s = 0.15, .attack_s = 0.03, .release_s = 0.03};
         Tone hold{.at_s = 0.28, .length_s = 0.35, .from_hz = 1800, .attack_s = 0.03, .release_s = 0.03};
         Tone down{.at_s = 0.6, .length_s = 0.3, .from_hz = 1800, .to_hz = 1200, .attack_s = 0.03, .release_s = 0.06};
         return Score{.tones = {up, hold, down}, .peak = 0.22};
     }},
    {"Scan", scan},
    {"Beam",
     [] {
         Tone low{.length_s = 1.0,
                  .from_hz = 2000,
                  .to_hz = 800,
                  .attack_s = 0.1,
                  .release_s = 0.3,
                  .tremolo_hz = 12,
                  .tremolo_depth = 0.6};
         // Copied after low is complete, so length, fades and tremolo stay equal. Both of its end
         // pitches are one and a half times those of low, which keeps the pair a fifth apart
         // through the whole slide.
         Tone high = low;
         high.from_hz = 3000;
         high.to_hz = 1200;
         high.level = 0.5;
         return Score{.tones = {low, high}, .hisses = {rush(0, 3000, 1000, 1.0, 0.15)}, .peak = 0.22};
     }},
    {"Zoom out", [] { return Score{.tones = {glide(0, 900, 300, 0.5)}, .hisses = {rush(0, 2000, 500, 0.5, 0.2)}}; }},
    {"Zoom in", [] { return Score{.tones = {glide(0, 300, 900, 0.5)}, .hisses = {rush(0, 500, 2000, 0.5, 0.2)}}; }},
    {"Pan", [] { return Score{.hisses = {rush(0, 800, 1200, 0.4, 0.3, 3)}, .peak = 0.25}; }},
    {"Lock",
     [] {
         // Low then high; Unlock reverses the same two knocks.
         return Score{.tones = {knock(0, 700), knock(0.07, 1400)}, .peak = 0.22};
     }},
    {"Unlock",
     [] {
         return Score{.tones = {knock(0, 1400), knock(0.07, 700)}, .peak = 0.22};
     }},
    {"Print", print_head},
    {"Record",
     [] {
         // The beep starts at 0.05 s, just before the 0.06 s knock has ended, so the two run
         // together.
         return Score{.tones = {knock(0, 1800, 0.6), beep(0.05, kE5, 0.25, 0.7)}, .peak = 0.25};
     }},
    {"Stop",
     [] {
         return Score{.tones = {pluck(0, kG5, 0.15), pluck(0.12, kC5, 0.25)}};
     }},
};

// Turns table entry n into a resource: the name, then the score, rendered to samples and wrapped
// as a WAV. n must lie from 0 to kSoundCount - 1. A name that cannot be converted is reported, but
// the record is still returned, so later sounds are checked in the same run.
ResourceRecord sound_resource(int n, Report& report)
{
    ResourceRecord record;
    record.type = FourCC("snd ");
    record.id = SInt16(kFirstSoundResource + n);
    record.attributes = resPurgeable;  // the player locks a sound while it plays
    if (!to_mac_roman(kSounds[n].name, &record.name))
        report.fail(std::string("sound name not in Mac Roman: ") + kSounds[n].name);
    // Adding n gives every sound a noise seed of its own that stays the same from build to build.
    std::string wave = wave_file(render_score(kSounds[n].score(), 0x50D5u + uint32_t(n)));
    record.data.assign(wave.begin(), wave.end());
    return record;
}

}  // namespace

// The records go in table order. If the encoding fails, the error is reported and the result is
// empty; if the file is merely too large, the error is reported and the bytes are still returned.
std::string sounds_file(Report& report)
{
    std::vector<ResourceRecord> records;
    for (int n = 0; n < kSoundCount; ++n)
        records.push_back(sound_resource(n, report));
    std::vector<UInt8> image;
    if (!EncodeResourceFile(records, image)) {
        report.fail("sounds.rsrc: the sounds cannot be stored in a resource file");
        return {};
    }
    if (image.size() > kMaxSoundFileBytes)
        report.fail(strf("sounds.rsrc: %zu bytes, more than the %zu allowed", image.size(), kMaxSoundFileBytes));
    return std::string(image.begin(), image.end());
}

// Adds the file even after a failure in sounds_file, so success has to be read from the report.
void build_sounds(DataTree& tree, Report& report)
{
    OutputFile file = binary_file("data2/misc/sounds.rsrc", sounds_file(report));
    // The last number is the first plus the count less one, since the range includes both ends.
    file.contents = strf("the program's %d sounds, 'snd ' resources %d to %d: 16-bit mono WAV at %d Hz, "
                         "synthesised by tools/mkdata",
                         kSoundCount, kFirstSoundResource, kFirstSoundResource + kSoundCount - 1, kSoundRate);
    add_file(tree, file, report);
}
