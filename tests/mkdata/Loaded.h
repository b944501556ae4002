// What the round-trip tests compare the program's loaded lists with: catalogue places from
// ERFA, the loaded stars by identifier, the star data records, and the chains of the lists.
#pragma once

#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "WindowSystem/COLORX.h"
#include "mkdata/Bytes.h"
#include "mkdata/Sky.h"
#include "mkdata/StarSources.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// One sphere unit, in radians.
constexpr double kSphereUnit = 1.0 / 23936;

// The unit vector of a J2000 place (degrees) at the catalogue equinox, by ERFA's IAU 1976
// precession; proper motions (mas a year, the right-ascension one times cos dec) are carried
// over the year from J2000 to the catalogue epoch first.
inline void catalogue_direction(double ra_deg, double dec_deg, double pm_ra_cosdec_mas, double pm_dec_mas, double p[3])
{
    double years = (kJdCatalogue - ERFA_DJ00) / ERFA_DJY;
    double dec = dec_deg * ERFA_DD2R;
    double ra = ra_deg * ERFA_DD2R + pm_ra_cosdec_mas * years * ERFA_DMAS2R / std::cos(dec);
    dec += pm_dec_mas * years * ERFA_DMAS2R;
    double rp[3][3], v[3];
    eraPmat76(ERFA_DJM0, kJdCatalogue - ERFA_DJM0, rp);
    eraS2c(ra, dec, v);
    eraRxp(rp, v, p);
}

// Angle between a direction and a star-sphere vector, radians.
inline double angle_to(const double p[3], int x, int y, int z)
{
    double u[3] = {p[0], p[1], p[2]}, v[3] = {double(x), double(y), double(z)};
    return eraSepp(u, v);
}

inline double angle_to_place(double ra_rad, double dec_rad, int x, int y, int z)
{
    double p[3];
    eraS2c(ra_rad, dec_rad, p);
    return angle_to(p, x, y, z);
}

// A loaded star and the cell it was found in.
struct Loaded_star {
    Ic_star_str star;
    int cell = -1;
};

// The loaded stars by their place in the file (identifier - 100000); a star found twice or
// outside 0..count-1 fails the test.
inline std::vector<Loaded_star> loaded_stars(size_t count)
{
    std::vector<Loaded_star> stars(count);
    for (int k = 0; Ic_stars && k < kStarCells; ++k) {
        const Ic_cell_str* cell = Ic_stars[k];
        for (int i = 0; cell && i < cell->count; ++i) {
            size_t n = cell->stars[i].id - kFirstStarId;
            EXPECT_LT(n, count) << "identifier " << cell->stars[i].id;
            if (n >= count)
                continue;
            EXPECT_EQ(stars[n].cell, -1) << "star " << n << " loaded twice";
            stars[n] = {cell->stars[i], k};
        }
    }
    return stars;
}

// The magnitude code a loaded star is drawn with: its own, or its copy's in Bright_stars.
inline int drawn_code(const Loaded_star& s)
{
    if (s.star.mag_code != kBrightStarCode)
        return s.star.mag_code;
    for (const Ic_star_str& bright : Bright_stars)
        if (bright.id == s.star.id)
            return bright.mag_code;
    return -1;
}

// Star n of the loaded catalogue is the selected input star n: in the cell of its vector,
// within one sphere unit of its ERFA place, with its magnitude code; and data record n (68
// bytes from byte 6 + 68 n of `records`) holds its HD number and magnitude.
inline void expect_star_round_trip(const std::vector<Loaded_star>& loaded, const std::vector<StarInput>& selected,
                                   const std::string& records)
{
    ASSERT_EQ(loaded.size(), selected.size());
    ASSERT_EQ(records.size(), 6 + 68 * selected.size());
    for (size_t n = 0; n < selected.size(); ++n) {
        const StarInput& in = selected[n];
        const Loaded_star& s = loaded[n];
        ASSERT_GE(s.cell, 0) << "star " << n << " not loaded";
        ASSERT_EQ(s.cell, ic_star_cell(s.star.x, s.star.y, s.star.z)) << n;
        double p[3];
        catalogue_direction(in.ra_deg, in.dec_deg, in.pm_ra_cosdec_mas, in.pm_dec_mas, p);
        ASSERT_LT(angle_to(p, s.star.x, s.star.y, s.star.z), kSphereUnit) << n;
        ASSERT_EQ(drawn_code(s), mag_to_color_indexX(std::lround(in.magnitude * 10))) << n;
        size_t at = 6 + 68 * n;
        ASSERT_EQ(le32(records, at), in.hd) << n;
        ASSERT_NEAR(le16(records, at + 42) / 100.0, in.magnitude, 0.005) << n;
    }
}

// The records of a chain of record buffers that end at an identifier of 0 (or a null name).
template <typename Buffer, typename Record, typename Ends>
std::vector<Record> buffer_records(const Buffer* buffer, Ends ends)
{
    std::vector<Record> out;
    for (; buffer; buffer = buffer->next)
        for (const Record& r : buffer->records) {
            if (ends(r))
                return out;
            out.push_back(r);
        }
    return out;
}

inline std::vector<Sky_text_str> text_records(const dNode* node)
{
    return buffer_records<Sky_text_buff, Sky_text_str>(static_cast<const Sky_text_buff*>(node->data),
                                                       [](const Sky_text_str& r) { return r.id == 0; });
}

inline std::vector<Dso_str> dso_records(const dNode* node)
{
    return buffer_records<Dso_buff, Dso_str>(static_cast<const Dso_buff*>(node->data),
                                             [](const Dso_str& r) { return r.id == 0; });
}

inline std::vector<City_str> city_records(const dNode* node)
{
    return buffer_records<City_buff, City_str>(static_cast<const City_buff*>(node->data),
                                               [](const City_str& r) { return r.name == nullptr; });
}

// The search records after a search list's empty first record.
inline std::vector<const Search_str*> search_records(const dNode* node)
{
    std::vector<const Search_str*> out;
    for (auto* r = node && node->data ? static_cast<const Search_str*>(node->data)->next : nullptr; r; r = r->next)
        out.push_back(r);
    return out;
}

inline std::vector<const Line_point_str*> figure_points(const dNode* figure)
{
    std::vector<const Line_point_str*> out;
    for (auto* p = static_cast<const Line_point_str*>(figure->data); p; p = p->next)
        out.push_back(p);
    return out;
}

inline const dNode* city_list(int id)
{
    return find_node_by_id(Vt_lists[kCitiesSlot], id);
}
