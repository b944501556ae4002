// WAV files made in memory for the sound tests: 16-bit PCM or other sample widths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline void put_le(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// A WAV file of the given format whose data chunk holds `data` as it is.
inline std::string wave_file(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data)
{
    std::string fmt;
    put_le(fmt, format, 2);
    put_le(fmt, channels, 2);
    put_le(fmt, rate, 4);
    put_le(fmt, rate * channels * bits / 8, 4);
    put_le(fmt, channels * bits / 8, 2);
    put_le(fmt, bits, 2);
    std::string body = "WAVEfmt ";
    put_le(body, uint32_t(fmt.size()), 4);
    body += fmt + "data";
    put_le(body, uint32_t(data.size()), 4);
    body += data;
    std::string file = "RIFF";
    put_le(file, uint32_t(body.size()), 4);
    return file + body;
}

// Mono 16-bit PCM of the given samples.
inline std::string pcm16_mono(uint32_t rate, const std::vector<int16_t>& samples)
{
    std::string data;
    for (int16_t s : samples)
        put_le(data, uint16_t(s), 2);
    return wave_file(1, 1, rate, 16, data);
}

// A silent mono sound of `frames` frames.
inline std::string silence(uint32_t rate, size_t frames)
{
    return pcm16_mono(rate, std::vector<int16_t>(frames, 0));
}
