// Readers of the star sources: the binary star files of kstars-data (positions, motions,
// parallaxes, magnitudes, B-V, spectral classes, HD numbers), the HIP-SAO-HD-HR
// cross-identification of stellarium-data and the names and designations of d3-celestial.
// Used by the star builder.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct StarInput {
    double ra_deg = 0, dec_deg = 0;               // J2000
    double pm_ra_cosdec_mas = 0, pm_dec_mas = 0;  // per year
    double parallax_mas = 0;
    double magnitude = 0;  // visual
    double b_v = 0;
    char spectral[2] = {' ', ' '};  // class letter and tenths digit, as the source gives them
    int hd = 0;                     // 0 when none
};

// Reads one star file of the kstars-data binary form (header, field table, trixel index and
// 32-byte records).  A file whose field table is not the one this reader knows is refused.
bool read_kstars_star_file(std::string_view bytes, std::vector<StarInput>* stars, std::string* error);

struct CrossId {
    int hip = 0, sao = 0;
};
// cross-id.dat: lines "HIP <tab> component <tab> SAO <tab> HD <tab> HR"; keyed by HD (the lowest
// HIP number wins when several share one HD).
bool read_cross_ids(std::string_view text, std::map<int, CrossId>* by_hd, std::string* error);

struct StarName {
    std::string name;           // proper name (UTF-8), may be empty
    std::string bayer;          // Greek or Latin letter with an optional digit (UTF-8)
    std::string flamsteed;      // number text
    std::string constellation;  // three-letter abbreviation
    int hip = 0;
};
// starnames.json, keyed by HD number (entries without an HD number are keyed by HIP in
// `by_hip`).
bool read_star_names(std::string_view json, std::map<int, StarName>* by_hd, std::map<int, StarName>* by_hip,
                     std::string* error);
