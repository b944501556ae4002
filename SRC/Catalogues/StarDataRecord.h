// The 68-byte record of the star data files (ic_stars.txt and the faint-star files sod<n>.txt):
// Star_pi_txt_str, its one decoder, and the Greek letters of a designation (the table Greek and
// substitute_greek_char).  Owns Greek.  Read by the star information window, the star-data
// overlay, the proper-motion marks and the star search.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr long kStarRecordSize = 68;
constexpr long kStarFileHeader = 6;  // the readers skip it without looking at it
constexpr int kDesignationBytes = 10;

// One star.  Every number is little-endian in the file; "none" values as noted.
struct Star_pi_txt_str {
    std::uint32_t hd_number;              // 0: none; also names the star's notes file
    std::uint32_t hip_number;             // the further catalogue number, shown as it is; 0: none
    std::uint32_t sao_number;             // 0: none
    char designation[kDesignationBytes];  // blank-padded, Greek letters as 0x84..0x9B; [9] is 0
    std::int32_t ra_mdeg;                 // 1/1000 degree
    std::int32_t dec_mdeg;                // 1/1000 degree
    std::int32_t pm_ra;                   // 1e-8 degree a year; 0: none
    std::int32_t pm_dec;                  // 1e-8 degree a year; 0: none
    std::int16_t unused_38;
    std::int16_t unused_40;
    std::int16_t magnitude;           // visual magnitude x 100
    std::int16_t colour_index;        // B-V x 100; -99 or less: none
    std::uint16_t spectral_code;      // class x 100 + tenths x 10 + suffix; 0: none
    std::int8_t luminosity_code;      // luminosity class code + 50; 50 or less: none
    std::int8_t peculiarity_code;     // 0 or less: none
    std::int16_t blue_magnitude;      // x 100; -99 or less: none
    std::int16_t absolute_magnitude;  // x 100; -999 or less: none
    std::int32_t distance_mpc;        // 1/1000 parsec; 0 or less: none
    std::int16_t variable_type;       // 0 or less: not variable
    std::int16_t variable_amplitude;  // magnitudes x 100; -9 or less: none
    std::int16_t variable_period;     // days x 100; 0 or less: none
    std::int16_t double_separation;   // arc minutes x 500; 0 or less: not a double star
    std::int16_t double_magnitude;    // the companion's magnitude x 100; 0: none
};

// The record from its 68 file bytes: the numbers from little-endian, the designation and the
// two code bytes as they are, byte 21 (the designation's last) set to 0.
void decode_star_record(const unsigned char* bytes, Star_pi_txt_str* record);

constexpr int kGreekLetters = 24;
constexpr unsigned char kFirstGreekByte = 0x84;
// The three-letter names of the Greek letters, alpha first, each blank-padded to three.
extern const char* const Greek[kGreekLetters];

// Copies `in` into `out` (room for `out_size` bytes, three times the length of `in` plus one is
// always enough), each byte 0x84..0x9B written as its three letters and every other byte of
// 0x80 or above as a blank; the text is cut where `out` is full and always ends.  Returns the
// value less 0x84 of the last byte of 0x80 or above, 0 when there is none.
int substitute_greek_char(const char* in, char* out, std::size_t out_size);
