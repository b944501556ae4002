// A guide-star folder for the tests, in the form of the GSC folder: a small layout of its own
// (24 large regions a band, each cut 4 x 4: 9216 regions of 3.75 x 1.875 degrees, as fine in
// declination as the catalogue's finest), large.idx,
// small.idx, filemap.idx and the 24 band files, holding the stars given, each in the region the
// program's formula gives it.
#pragma once

#include "Astronomy/Frames.h"
#include "Catalogues/GSC.h"
#include "Support/Bytes.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

struct Gsc_star {
    double ra_deg, dec_deg;
    int code;
};

struct Gsc_layout_fixture {
    Lrg_reg_str large[kGscBands];
    Sm_reg_str small[kGscLargeRegions];
};

inline constexpr int kFixtureLargePerBand = 24;
inline constexpr int kFixtureCut = 4;

inline Gsc_layout_fixture fixture_layout()
{
    Gsc_layout_fixture layout{};
    for (int b = 0; b < kGscBands; ++b)
        layout.large[b] = {std::int16_t(kFixtureLargePerBand), std::int16_t(1 + kFixtureLargePerBand * b)};
    for (int l = 0; l < kGscLargeRegions; ++l)
        layout.small[l] = {std::int16_t(1 + kFixtureCut * kFixtureCut * l), std::int16_t(kFixtureCut)};
    for (int l = kGscBands * kFixtureLargePerBand; l < kGscLargeRegions; ++l)
        layout.small[l] = {1, 1};  // beyond the bands, never reached
    return layout;
}

inline std::string large_idx(const Gsc_layout_fixture& layout, bool little = false)
{
    Bytes file{little};
    file.header(21, 1);
    for (const Lrg_reg_str& band : layout.large)
        file.i16(band.count).i16(band.start);
    return file.data;
}

inline std::string small_idx(const Gsc_layout_fixture& layout, bool little = false)
{
    Bytes file{little};
    file.header(22, 1);
    for (const Sm_reg_str& cell : layout.small)
        file.i16(cell.first).i16(cell.n);
    return file.data;
}

// The star-sphere vector of a place, as a band file holds it.
inline void gsc_vector(double ra_deg, double dec_deg, std::int32_t v[3])
{
    sphere_to_rect(ra_deg * M_PI / 180, dec_deg * M_PI / 180, Sphere_radius, &v[0], &v[1], &v[2]);
}

inline std::int32_t fixture_region(const Gsc_layout_fixture& layout, const std::int32_t v[3])
{
    const double ra = std::atan2(double(v[1]), double(v[0])) * 180 / M_PI;
    const double dec = std::atan2(double(v[2]), std::hypot(double(v[0]), double(v[1]))) * 180 / M_PI;
    return gsc_region(layout.large, layout.small, ra, dec);
}

// Every file of the folder by name.
inline std::map<std::string, std::string> gsc_folder(const std::vector<Gsc_star>& stars, bool little = false)
{
    const Gsc_layout_fixture layout = fixture_layout();
    std::map<std::int32_t, std::vector<Gsc_star>> by_region;
    for (const Gsc_star& star : stars) {
        std::int32_t v[3];
        gsc_vector(star.ra_deg, star.dec_deg, v);
        by_region[fixture_region(layout, v)].push_back(star);
    }
    std::map<std::string, std::string> files{{"large.idx", large_idx(layout, little)},
                                             {"small.idx", small_idx(layout, little)}};
    Bytes filemap{true};
    std::vector<std::uint32_t> offsets(kGscRegions, 0);
    for (int band = 0; band < kGscBands; ++band) {
        Bytes file{little};
        file.header(15, 1);
        const int first_large = layout.large[band].start;
        const int low = layout.small[first_large - 1].first;
        const int high = low + kFixtureLargePerBand * kFixtureCut * kFixtureCut - 1;
        for (int r = low; r <= high; ++r) {
            offsets[size_t(r - 1)] = std::uint32_t(file.data.size());
            const std::vector<Gsc_star>& in_region = by_region[r];
            file.i16(r).i16(int(in_region.size()));
            for (const Gsc_star& star : in_region) {
                std::int32_t v[3];
                gsc_vector(star.ra_deg, star.dec_deg, v);
                file.i16(v[0]).i16(v[1]).i16(v[2]).u8(star.code);
            }
        }
        char name[16];
        gsc_band_file_name(band, name);
        files[name] = file.data;
    }
    for (std::uint32_t offset : offsets)
        filemap.i32(long(offset));
    files["filemap.idx"] = filemap.data;
    return files;
}
