// The star catalogue of the program: selection of the brightest stars, ic_stars.bin (cells
// and 12-byte stars), the 68-byte star data records of ic_stars.txt in the same order, and the
// star-name list starnmes.dat keyed by HD number.  Called by main; the tests drive the parts.
#pragma once

#include "Output.h"
#include "Sky.h"
#include "StarSources.h"

#include <map>
#include <string>
#include <vector>

constexpr size_t kMaxCatalogueStars = 32767;  // the loaded count is a 16-bit number
constexpr int kBrightStarSlots = 135;

struct CatalogueStar {
    StarInput input;
    double ra = 0, dec = 0;  // radians, at the catalogue equinox and epoch
    SphereVector vector;
    int magnitude_tenths = 0;
    int hip = 0, sao = 0;
    std::string designation;  // Bayer or Flamsteed, Greek letters as bytes 0x84..0x9B, at most 9 bytes
    std::string name;         // proper name in Mac Roman, empty when none
};

// The stars the catalogue keeps: those whose magnitude the file can hold (-2.0 to 23.5), the
// brightest first (ties by right ascension, then declination), at most `limit`.
std::vector<CatalogueStar> select_stars(const std::vector<StarInput>& candidates, size_t limit);

// HIP and SAO numbers, designations and proper names; each name goes to the brightest star of
// its HD number only.
void identify_stars(std::vector<CatalogueStar>& stars, const std::map<int, CrossId>& ids,
                    const std::map<int, StarName>& names_by_hd, const std::map<int, StarName>& names_by_hip);

// Designation bytes of a d3-celestial entry ("α1" of "Cen" -> 0x84 '1' ' ' "Cen"; Flamsteed
// "58 Ori" when there is no Greek letter); "" when it has neither or would not fit 9 bytes.
std::string designation_bytes(const StarName& name);

// Spectral code of the star data record: class × 100 + tenths × 10 (class letter alone: + 77);
// 0 for an unknown class.
int spectral_code(const char spectral[2]);

// The cell of a star-sphere vector in the 10 × 10 × 10 grid.
int star_cell(const SphereVector& v);

std::string ic_stars_bin(const std::vector<CatalogueStar>& stars);
std::string star_data_record(const CatalogueStar& star);  // 68 bytes, little-endian
std::string ic_stars_txt(const std::vector<CatalogueStar>& stars);
// starnmes.dat; `count` receives the number of names written.
std::string star_names_file(const std::vector<CatalogueStar>& stars, size_t* count, Report& report);

// The candidate stars of the two kstars-data star files of `tree`, in file order; false (with
// the problem reported) when a file cannot be read.
bool read_star_candidates(const DataTree& tree, std::vector<StarInput>* candidates, Report& report);

// Reads the star sources of `tree` and adds ic_stars.bin, ic_stars.txt and starnmes.dat.
void build_stars(DataTree& tree, Report& report);
