// Rendering of tones and hisses into samples, and the WAV writer.
#include "Synth.h"

#include "Format.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTailSilence_s = 0.01;
// Held beeps are heard as louder than bells of the same peak: their RMS level is held below this.
constexpr double kLoudestRms = 0.1;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Partials are faded out below the Nyquist frequency so none of them folds back.
constexpr double kPartialLimit_hz = 0.45 * kSoundRate;
constexpr double kPartialFade_hz = 0.05 * kSoundRate;
constexpr double kHighestBand_hz = 0.4 * kSoundRate;

double raised_cosine(double x)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

// The level of a part at frame j of its n frames: fade in, fade out and decay.
double envelope(long j, long n, double attack_s, double release_s, double decay_s)
{
    double since_start_s = double(j) / kSoundRate;
    double before_end_s = double(n - 1 - j) / kSoundRate;
    double level = raised_cosine(since_start_s / std::max(attack_s, kMinimumFade)) *
                   raised_cosine(before_end_s / std::max(release_s, kMinimumFade));
    if (decay_s > 0)
        level *= std::exp(-since_start_s / decay_s);
    return level;
}

// The frequency at time t of a part gliding exponentially from `from` to `to` (0: steady).
double glided_hz(double from_hz, double to_hz, double glide_s, double t_s)
{
    if (to_hz <= 0 || glide_s <= 0)
        return from_hz;
    return from_hz * std::pow(to_hz / from_hz, std::min(t_s, glide_s) / glide_s);
}

long frame_of(double t_s)
{
    return std::lround(t_s * kSoundRate);
}

double end_of(const Score& score)
{
    double end_s = 0;
    for (const Tone& t : score.tones)
        end_s = std::max(end_s, t.at_s + t.length_s);
    for (const Hiss& h : score.hisses)
        end_s = std::max(end_s, h.at_s + h.length_s);
    return end_s;
}

void add_tone(std::vector<double>& out, const Tone& tone)
{
    long first = frame_of(tone.at_s), n = frame_of(tone.length_s);
    double glide_s = tone.glide_s > 0 ? std::min(tone.glide_s, tone.length_s) : tone.length_s;
    double phase = 0;  // of the fundamental, in cycles
    for (long j = 0; j < n; ++j) {
        double t_s = double(j) / kSoundRate;
        double hz = glided_hz(tone.from_hz, tone.to_hz, glide_s, t_s);
        double sum = 0;
        for (const Partial& p : tone.timbre) {
            double fade = std::clamp((kPartialLimit_hz - p.ratio * hz) / kPartialFade_hz, 0.0, 1.0);
            double decay = tone.decay_s > 0 ? std::exp(-t_s * (std::sqrt(p.ratio) - 1) / tone.decay_s) : 1;
            sum += p.level * fade * decay * std::sin(kTwoPi * p.ratio * phase);
        }
        double tremolo = 1 - tone.tremolo_depth * (0.5 - 0.5 * std::cos(kTwoPi * tone.tremolo_hz * t_s));
        double level = tone.level * tremolo * envelope(j, n, tone.attack_s, tone.release_s, tone.decay_s);
        out[size_t(first + j)] += level * sum;
        phase = std::fmod(phase + hz / kSoundRate, 1.0);
    }
}

// White noise: xorshift32, so the same seed gives the same noise everywhere.
struct Noise {
    uint32_t state;

    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

// A band-pass of unit gain at its centre: the state-variable filter in its trapezoidal form,
// which stays stable while the centre moves.
struct BandPass {
    double ic1 = 0, ic2 = 0;

    double step(double in, double centre_hz, double q)
    {
        double g = std::tan(std::numbers::pi * centre_hz / kSoundRate), k = 1 / q;
        double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = in - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return k * v1;
    }
};

void add_hiss(std::vector<double>& out, const Hiss& hiss, uint32_t seed)
{
    long first = frame_of(hiss.at_s), n = frame_of(hiss.length_s);
    Noise noise{seed};
    BandPass band;
    for (long j = 0; j < n; ++j) {
        double t_s = double(j) / kSoundRate;
        double centre_hz = std::min(glided_hz(hiss.from_hz, hiss.to_hz, hiss.length_s, t_s), kHighestBand_hz);
        // Uniform noise has an RMS of 1/√3; the band passes (π/2)·centre/q of the rate/2 Hz.
        double unit_rms = std::sqrt(3.0 * kSoundRate / (std::numbers::pi * centre_hz / hiss.q));
        double sample = band.step(noise.next(), centre_hz, hiss.q) * unit_rms;
        out[size_t(first + j)] += hiss.level * envelope(j, n, hiss.attack_s, hiss.release_s, hiss.decay_s) * sample;
    }
}

}  // namespace

std::vector<float> render_score(const Score& score, uint32_t seed)
{
    std::vector<double> mix(size_t(frame_of(end_of(score) + kTailSilence_s)) + 1, 0.0);
    for (const Tone& tone : score.tones)
        add_tone(mix, tone);
    for (size_t k = 0; k < score.hisses.size(); ++k)
        add_hiss(mix, score.hisses[k], (seed ^ uint32_t(0x9E3779B9u * (k + 1))) | 1u);
    double loudest = 0, energy = 0;
    for (double s : mix) {
        loudest = std::max(loudest, std::fabs(s));
        energy += s * s;
    }
    double rms = std::sqrt(energy / double(mix.size()));
    double gain = loudest > 0 ? std::min(score.peak / loudest, kLoudestRms / rms) : 0;
    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [gain](double s) { return float(s * gain); });
    return samples;
}

std::string wave_file(std::span<const float> samples)
{
    constexpr int kBytesPerSample = 2;
    int32_t data_bytes = int32_t(samples.size() * kBytesPerSample);
    std::string out = "RIFF";
    put_le32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_le32(out, 16);  // the format chunk's size
    put_le16(out, 1);   // PCM
    put_le16(out, 1);   // mono
    put_le32(out, kSoundRate);
    put_le32(out, kSoundRate * kBytesPerSample);
    put_le16(out, kBytesPerSample);
    put_le16(out, 8 * kBytesPerSample);
    out += "data";
    put_le32(out, data_bytes);
    for (float s : samples)
        put_le16(out, int(std::lround(std::clamp(double(s), -1.0, 1.0) * 32767)));
    return out;
}
