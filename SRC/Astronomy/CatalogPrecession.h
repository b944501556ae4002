// Precession of the catalogues: the star, deep-sky, constellation and label lists are held as
// integer vectors of the star sphere (radius 23936) referred to an equinox; these routines turn
// them in place to the state's date with the rigorous angles zeta, z, theta of Newcomb's
// polynomials (tropical centuries from an arbitrary start), and keep each list's equinox in
// Epochs.  Owns Epochs and Ic_prec.  Called by the sky redraw and the Precession commands.
#pragma once

#include <array>
#include <cstdint>

#include "Catalogues/LISTS.h"

struct Date_str;
struct State_str;

// The precession angles between two dates (radians) with the sine and cosine of theta.
struct Prec_str {
    double zeta;
    double z;
    double theta;
    double cos_theta;
    double sin_theta;
};

// Per list slot of Vt_lists, the jd100 of the equinox its coordinates refer to.
inline constexpr std::int32_t Catalogue_equinox_jd100 = 245191000;  // JD 2451910.0
extern std::array<std::int32_t, kListSlots> Epochs;
// The angles last used for the catalogue stars, reused for the bright-star copies; null before.
extern Prec_str* Ic_prec;

// A star-data record of list 1: coordinates on the star sphere; `used` 0 ends its buffer.
struct Sod_str {
    std::int32_t id;
    std::int16_t x, y, z;
    std::int16_t spare;
    std::uint8_t used;
};
inline constexpr int kSodRecords = 50;
struct Sod_buff {
    Sod_buff* next;
    Sod_str records[kSodRecords];
};

// The angles from the start jd100 (signed, any date) to the target date's jd100.
void get_prec_values(Date_str* target, std::int32_t start_jd100, Prec_str* prec);
// Precesses one direction ra, dec (radians; ra back in 0..2pi) in place.
void calc_precession(Prec_str* prec, double* ra, double* dec);
// Precesses one star-sphere vector in place, rounded to whole units.
void precess_point(std::int32_t* x, std::int32_t* y, std::int32_t* z, Prec_str* prec);
// The rotation of a precession (v' = m v), for callers that turn many vectors by one.
void precession_matrix(const Prec_str* prec, double m[3][3]);
// Each list routine precesses its list to gmt_date and sets the list's epoch; a list without a
// head is left as it is.  Every precession starts from the list's records as first seen (taken
// anew when the records no longer hold what was last written), so repeated precession does not
// compound the 16-bit rounding.  The catalogue stars (list 0) also set Ic_prec, the angles from
// their base equinox.
void precess_ic_stars(State_str* state, std::int32_t list);
// The bright-star copies, with Ic_prec.
void precess_bright_stars(State_str* state);
// Text lists (12, 14, 16): the records of the head's buffers.
void precess_skytext(State_str* state, std::int32_t list);
// Constellation figures (13): the point chain of every node, the head's too.
void precess_lines(State_str* state, std::int32_t list);
// Deep-sky lists (3, 4): the buffers of every node after the head.
void precess_dso(State_str* state, std::int32_t list);
// Star-data records (1): the buffers of every node after the head.
void precess_sod(State_str* state, std::int32_t list);
// Group 1 or 3: constellation figures, names and user objects; group 1 or 2: the stars, bright
// stars, star names, NGC and Messier objects and star-data records.
void precess_stuff(State_str* state, std::uint16_t group);
// 1 when gmt_date lies more than a year from the equinox of the catalogue stars (list 0), so that
// the sky redraw precesses the catalogues (group 1) to keep the stars in the frame of date of
// the Sun, the Moon and the planets; else 0.
std::int32_t catalogues_out_of_date(const State_str* state);
