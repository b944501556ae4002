// The guide-star catalogue of the program (data3/GSC): the region layout (large.idx, small.idx),
// the stars of the Tycho-2 index precessed to the catalogue equinox, each star of the program's
// star catalogue kept once, the band files and filemap.idx.  Stars go to their regions through
// the program's own region formula (gsc_region).  Called by the data build; the tests drive the
// parts.
#pragma once

#include "Catalogues/GSC.h"
#include "Output.h"
#include "Sky.h"
#include "TychoIndex.h"

#include <array>
#include <string>
#include <vector>

struct GscLayout {
    std::array<Lrg_reg_str, kGscBands> large{};
    std::array<Sm_reg_str, kGscLargeRegions> small{};
};

struct GuideStar {
    SphereVector vector;
    int code = 0;  // 32 + 2 x magnitude
};

// Large regions per band of one hemisphere (band 0 at the equator): in proportion to the band's
// area, 366 in all, rounded by largest remainders.
std::array<int, kGscBandsPerHemisphere> large_regions_per_band();
// The layout whose large regions are cut by the number of stars they hold, `stars[l]` for large
// region l + 1: the richest 4 x 4, the next 3 x 3, the poorest one 2 x 2, which makes 9537.
GscLayout gsc_layout(const std::vector<long>& stars_per_large_region);
// The large regions alone (each its own one small region): what counts stars for gsc_layout.
GscLayout large_region_layout();

// A star of the program's catalogue as ic_stars.bin holds it.
struct CatalogueEntry {
    SphereVector vector;
    int code = 0;
    int magnitude_tenths = 0;
};
// The stars of an ic_stars.bin image; false when it breaks its format.
bool catalogue_entries(const std::string& ic_stars_bin, std::vector<CatalogueEntry>* stars);

// What the merge did.
struct MergeCounts {
    size_t index_stars = 0;
    size_t matched = 0;   // index stars that are catalogue stars
    size_t added = 0;     // catalogue stars the index lacks
    size_t repeated = 0;  // catalogue stars listed twice
};
// Index stars within this angle and magnitude difference of a catalogue star are that star.  The
// angle allows for the index's brightest stars, which stand where they were at epoch 1991.25:
// a star moving 5 arcseconds a year is still found.
constexpr double kMatchRadius = 60.0 / 3600 * kDegToRad;
constexpr double kMatchMagnitudes = 1.0;
// The guide stars: the index stars at the catalogue equinox, where an index star is a
// catalogue star (the nearest one within the match radius and magnitudes, each catalogue
// star taken once, the brightest first) it takes the catalogue's place and magnitude, and
// the catalogue stars the index lacks are added; so every star of the sky is there once (a
// star the catalogue lists twice at one place and magnitude, once).
std::vector<GuideStar> merge_guide_stars(const std::vector<IndexStar>& index,
                                         const std::vector<CatalogueEntry>& catalogue, MergeCounts* counts);

// The region of a guide star in the layout (from its stored 16-bit vector).
std::int32_t guide_star_region(const GscLayout& layout, const SphereVector& v);

// large.idx, small.idx, filemap.idx and the 24 band files under data3/GSC; the band files'
// `contents` name their stars and regions.
std::vector<OutputFile> gsc_files(const GscLayout& layout, const std::vector<GuideStar>& stars, Report& report);

// Reads the index of `tree`, merges the catalogue stars of its ic_stars.bin and adds data3/GSC.
void build_guide_stars(DataTree& tree, Report& report);
