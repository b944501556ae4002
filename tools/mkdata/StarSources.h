// Readers of the star sources: the binary star files of kstars-data (positions, motions,
// parallaxes, magnitudes, B-V, spectral classes, HD numbers), the HIP-SAO-HD-HR
// cross-identification, variable-star list, double-star list and Hipparcos spectral types of
// stellarium-data and the names and designations of d3-celestial.
// Used by the star builder.
#pragma once

#include <map>
#include <span>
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

struct VariableStar {
    std::string type;        // GCVS type, e.g. "EA/RS", "SRB"
    double amplitude = -1;   // magnitudes; -1 when not known
    double period_days = 0;  // 0 when not known
};
// gcvs_hip_part.dat: lines "HIP <tab> name <tab> type <tab> max <tab> flag <tab> min <tab> min2
// <tab> band <tab> epoch <tab> period ..." (flag 1: the min field is the amplitude); keyed by
// HIP, the first line of a number kept.
bool read_variable_stars(std::string_view text, std::map<int, VariableStar>* by_hip, std::string* error);

// wds_hip_part.dat: lines "HIP <tab> WDS name <tab> year <tab> position angle <tab> separation
// in arcseconds"; keyed by HIP, the first pair of a number kept.  The list's 999.9, written for
// every wider pair, measures nothing and is left out.
bool read_double_stars(std::string_view text, std::map<int, double>* separation_by_hip, std::string* error);

// The Hipparcos spectral types of stellarium-data: the text list stars_hip_sp (one type a line)
// and the zone files stars_0 to stars_N, whose stars carry their HIP number and an index into
// the list.  Keyed by HIP; stars without a type are left out.
bool read_hip_spectra(std::string_view list, std::span<const std::string_view> zone_files,
                      std::map<int, std::string>* by_hip, std::string* error);
