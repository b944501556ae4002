// The star catalogue of the program: selection of the brightest stars, ic_stars.bin (cells
// and 12-byte stars), the 68-byte star data records of ic_stars.txt in the same order, the
// faint-star data files sod0.txt .. sod23.txt of the stars beyond the catalogue, and the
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
constexpr int kFaintStarFiles = 24;  // one an hour of right ascension

struct CatalogueStar {
    StarInput input;
    double ra = 0, dec = 0;  // radians, at the catalogue equinox and epoch
    SphereVector vector;
    int magnitude_tenths = 0;
    int hip = 0, sao = 0;
    std::string designation;  // Bayer or Flamsteed, Greek letters as bytes 0x84..0x9B, at most 9 bytes
    std::string name;         // proper name in Mac Roman, empty when none
    // The star data record's coded fields; each keeps its "not known" value without a source.
    int luminosity = 50;          // the luminosity class value + 50
    int peculiarity = 0;          // 1 to 49 by the last digit (see peculiarity_code), 0 none
    int variable_type = 0;        // 0: not known to vary
    int variable_amplitude = -9;  // hundredths of a magnitude
    int variable_period = 0;      // hundredths of a day (periods of 327 days and longer do not fit)
    int double_separation = 0;    // 1/500 arcminute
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

// Variable-type code of the star data record for a GCVS type ("EA/RS" -> 262, eclipsing of
// the Algol type); 0 for a type the record's codes do not name.
int variable_type_code(const std::string& gcvs_type);
// Luminosity byte of the record (class value + 50: "K0III" -> 80, "B8Ia" -> 61, "dM2" -> 0) of a
// spectral type; 50 when it names no class.
int luminosity_byte(const std::string& spectrum);
// Peculiarity code of a spectral type, by its last digit: 1 emission lines, 2 metallic lines, 3
// silicon, strontium or chromium, 4 mercury and manganese, 7 barium, 10 other peculiar; 0 none.
int peculiarity_code(const std::string& spectrum);

// Luminosity and peculiarity from the Hipparcos spectral types, variable type, amplitude and
// period from the variable-star list, separation from the double-star list, each by HIP number.
void add_star_details(std::vector<CatalogueStar>& stars, const std::map<int, std::string>& spectra,
                      const std::map<int, VariableStar>& variables, const std::map<int, double>& doubles);

// The cell of a star-sphere vector in the 10 × 10 × 10 grid.
int star_cell(const SphereVector& v);

std::string ic_stars_bin(const std::vector<CatalogueStar>& stars);
std::string star_data_record(const CatalogueStar& star);  // 68 bytes, little-endian
std::string ic_stars_txt(const std::vector<CatalogueStar>& stars);
// The faint-star files: file n holds the stars of right ascension n h to n + 1 h, south to
// north, in the record layout of ic_stars.txt (star r of file n has the id (r + 200) x 1000 + n).
std::vector<std::string> faint_star_files(const std::vector<CatalogueStar>& faint);
// starnmes.dat; `count` receives the number of names written.
std::string star_names_file(const std::vector<CatalogueStar>& stars, size_t* count, Report& report);

// The candidate stars of the two kstars-data star files of `tree`, in file order; false (with
// the problem reported) when a file cannot be read.
bool read_star_candidates(const DataTree& tree, std::vector<StarInput>* candidates, Report& report);

// The spectral types, variable stars and double stars of the sources of `tree`, by HIP number;
// false (with the problem reported) when one cannot be read.
bool read_star_details(const DataTree& tree, std::map<int, std::string>* spectra,
                       std::map<int, VariableStar>* variables, std::map<int, double>* doubles, Report& report);

// Reads the star sources of `tree` and adds ic_stars.bin, ic_stars.txt, the faint-star files
// and starnmes.dat.
void build_stars(DataTree& tree, Report& report);
