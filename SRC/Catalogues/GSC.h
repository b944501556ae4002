// The guide-star catalogue: the faint stars drawn in fields of 5 degrees or less, streamed
// region by region from the 24 band files of the GSC folder, never held in memory.  The sky is
// cut into 24 declination bands of 7.5 degrees, each band into large regions along right
// ascension, each large region into n x n small regions (9537 in all), numbered from 1.  Owns
// Lrg_reg, Sm_reg, Filemap and Segs.  Read by the guide-star layer (SkyDisplay/GuideStars);
// mkdata builds the files with the same region formula (gsc_region).
#pragma once

#include <cstdint>
#include <vector>

struct State_str;

inline constexpr int kGscBands = 24;  // 0-11 north from 0 upward, 12-23 south from 0 downward
inline constexpr int kGscBandsPerHemisphere = 12;
inline constexpr int kGscLargeRegions = 732;
inline constexpr int kGscRegions = 9537;
inline constexpr double kGscBandDeg = 7.5;
// Fields of view wider than this (5 degrees, radians) draw no guide stars.
inline constexpr double kGscMaxField = 0.08726646260441112;
// The band files' star record: i16 x, y, z on the star sphere, u8 magnitude code.
inline constexpr long kGscStarBytes = 7;
inline constexpr long kGscRegionHeaderBytes = 4;  // i16 (not used), i16 number of stars

// Per band: the number of large regions along right ascension and the number (from 1) of the
// band's first large region in Sm_reg.
struct Lrg_reg_str {
    std::int16_t count;
    std::int16_t start;
};
// Per large region: the number of its first small region and n, its rows and columns.
struct Sm_reg_str {
    std::int16_t first;
    std::int16_t n;
};
// A region in view and the declination of the sample point that found it (radians).
struct Seg_str {
    std::int32_t region;
    double dec;
};

extern Lrg_reg_str* Lrg_reg;    // kGscBands entries once the index is loaded, else null
extern Sm_reg_str* Sm_reg;      // kGscLargeRegions entries
extern std::uint32_t* Filemap;  // kGscRegions offsets: region r starts at entry r - 1 of its band file
// Lower edge of each band as DDMM, the four digits of the band file names.
extern const std::int16_t Dec_strip_index[kGscBandsPerHemisphere];
// The regions of the last view, each once, in the order the sampling found them.
extern std::vector<Seg_str> Segs;

// The band (0..23) of a declination in degrees; the poles belong to the last band of their
// hemisphere.
int gsc_band(double dec_deg);
// The band file name of a band: "N" or "S", its lower edge as DDMM, ".gsc" ("S0730.gsc").
void gsc_band_file_name(int band, char name[16]);
// The region (1..9537) holding the point ra_deg, dec_deg (any right ascension, declination
// -90..90) in the layout `large`, `small`; -1 for a point that is not a number or a layout
// that does not hold it.
std::int32_t gsc_region(const Lrg_reg_str* large, const Sm_reg_str* small, double ra_deg, double dec_deg);
// What makes an index unusable, or null when it is sound: every band's large regions lie in
// Sm_reg, every large region's small regions among the 9537.
const char* gsc_large_index_problem(const Lrg_reg_str* large);
const char* gsc_small_index_problem(const Sm_reg_str* small);

// The region of the loaded index that holds ra, dec (radians); -1 without an index.
std::int32_t find_gsc_segment(double ra, double dec);
// Loads large.idx and small.idx; 1, or 0 after telling the user (once a run) what is wrong.
long load_gsc_index();
// Fills Segs with every region the view touches; 1, or 0 when the index cannot be loaded.
long build_segment_array(State_str* state);
// Loads filemap.idx; 1, or 0 after telling the user (once a run) that it cannot be read.
long load_filemap();
// One star of a band file handed to a reader's caller: its vector on the star sphere, turned
// from the band files' equinox by the precession the catalogue stars were given, so that both
// share one frame, and its magnitude code.
using Gsc_star_visit = void (*)(void* context, const std::int32_t v[3], long code);
// Streams to `visit` the stars of one region whose sample declination is `dec` (radians) that lie
// within the state's magnitude limits, in file order; 1, or 0 when its band file cannot be opened
// or the print that runs was stopped.  A band file that breaks its format is told once, and its
// stars from the fault on are not streamed.
long stream_gsc_region(State_str* state, long region, double dec, Gsc_star_visit visit, void* context);
// Frees the index and the file map and forgets which problems were told (shut-down, tests).
void free_gsc();
