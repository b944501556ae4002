// A record of the star-data files (data1:ic_stars:ic_stars.txt and the faint-star files): 68
// bytes, little-endian, the HD and SAO numbers, the designation and the place in thousandths of
// a degree; the file holds a 6-byte header before its records.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

inline std::string star_record(std::uint32_t hd, std::uint32_t sao, const char* designation, double ra_deg,
                               double dec_deg)
{
    std::string record(68, '\0');
    auto put32 = [&](size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            record[at + size_t(i)] = char(v >> (8 * i));
    };
    put32(0, hd);
    put32(8, sao);
    std::string text = designation;
    text.resize(10, ' ');
    record.replace(12, 10, text);
    put32(22, std::uint32_t(std::int32_t(std::lround(ra_deg * 1000))));
    put32(26, std::uint32_t(std::int32_t(std::lround(dec_deg * 1000))));
    return record;
}
