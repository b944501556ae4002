// Sun and Moon theories (see SunMoon.h).  Owns Msun_global; reads the Earth of the planet list
// (slot 5) for the Sun's size and the Moon's heliocentric place and writes the Earth's
// eccentricity.  Called by the solar-system update, rise and set and the windows that show the
// Sun or the Moon.
#include "Astronomy/SunMoon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/J2000/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/PlanetPerturbations.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"

// Sums short trigonometric series in T, centuries from 1900, to turn a date into places of the Sun
// and the Moon. The Sun goes from mean elements through the equation of centre, perturbations,
// aberration and nutation to right ascension and declination, leaving its longitude and distance
// in sun_aux. The Moon's elements are worked out once per call and feed the longitude, latitude,
// parallax and phase; its place is then shifted to the observer and carried to heliocentric axes.
// The Earth's record must already be placed for the date, since the Sun's size and the Moon's
// heliocentric position read it.
double Msun_global = 0;

namespace {

constexpr double Days_per_century = 36525;
// 0.799958932 x 36525 = 29218.5 days, the gap between B1900_jd and Julian date 2444238.5.
constexpr double Centuries_1900_to_1980 = 0.799958932;
constexpr double Sun_diameter_at_1au_deg = 0.533128;
constexpr double Sun_distance_scale = 1.0000042112899066;
// Equals sun_size_at(1): 0.533128 degrees in radians times Sun_distance_scale.
constexpr double Sun_size_unknown_rad = 0.00930487812044719;
constexpr double Moon_distance_per_parallax_deg = 0.00244278;  // AU x degrees
constexpr double B1950_jd = 2433282.423;
constexpr double B1900_jd = 2415020.0;  // 1900 January 0.5, where T counts from
constexpr double Sun_aberration_rad = 0.00569 * Deg_to_rad;
constexpr double Miles_per_au = 92955630;
constexpr double Miles_per_unit = 20;
constexpr std::int16_t Low_precision_moon = 0x0008;

double rad(double degrees)
{
    return degrees * Deg_to_rad;
}

double sin_deg(double degrees)
{
    return std::sin(rad(degrees));
}

double cos_deg(double degrees)
{
    return std::cos(rad(degrees));
}

double reduced_deg(double degrees)
{
    adjust_angle(&degrees);
    return degrees;
}

// The Sun's mean anomaly of the 1900 theory (degrees), for T counted from 1900 as well.
double sun_mean_anomaly_deg(double t)
{
    // Not reduced to one turn; both callers do that. The Sun and Moon theories share this
    // polynomial, so a change moves both.
    return 358.475833 + 35999.0498 * t - 0.00015 * t * t - 0.0000033 * t * t * t;
}

// The longitude of the Moon's ascending node (degrees) of the Sun theory, which drives the
// nutation.
double moon_node_deg(double t)
{
    // The node runs backwards 1934.142 degrees a century, once round in about 18.6 years.
    return reduced_deg(259.18 - 1934.142 * t);
}

// The obliquity of the ecliptic of date with the nutation in obliquity (radians).
double true_obliquity(double t, double omega_deg)
{
    const double t2 = t * t;
    return rad(23.452294 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t2 * t + 0.00256 * cos_deg(omega_deg));
}

// The nutation in longitude (radians).
double nutation_in_longitude(double omega_deg)
{
    return -rad(0.00479 * sin_deg(omega_deg));
}

// The angular diameter (radians) of the Sun seen from distance_au; 0 stands for a distance
// never computed.
double sun_size_at(double distance_au)
{
    // calc_sun_pos passes exactly 0 when the planet list has no Earth; without this test the
    // division would give an infinite size.
    if (distance_au == 0)
        return Sun_size_unknown_rad;
    return Sun_distance_scale / distance_au * rad(Sun_diameter_at_1au_deg);
}

// The off-Earth view: the Sun's direction as seen from the viewpoint.
void sun_off_earth(State_str* s, double* ra, double* dec, double* size)
{
    // The zeros stand for the Sun at the origin of heliocentric coordinates. The result goes to
    // the state first and is copied out afterwards, so ra and dec may point at sun_ra and sun_dec
    // themselves, as the solar-system update passes them.
    get_oev_lookangle(s, 0, 0, 0, &s->sun_ra, &s->sun_dec);
    if (size != nullptr)
        *size = sun_size_at(s->vp_r);
    *ra = s->sun_ra;
    *dec = s->sun_dec;
}

// A periodic term of the Moon theory: coefficient (degrees) x sine or cosine of
// d D + m M + mp M' + f F, times e when e_factor is set.
struct Moon_term {
    double coefficient;
    int d, m, mp, f;
    // Set on exactly the rows whose m is not 0. Those have m of 1 or -1, so a single factor e is
    // enough; a row with m = 2 would need e squared.
    bool e_factor;
};

constexpr std::array<Moon_term, 19> Longitude_terms{{
    {6.28875, 0, 0, 1, 0, false},   {1.274018, 2, 0, -1, 0, false}, {0.658309, 2, 0, 0, 0, false},
    {0.213616, 0, 0, 2, 0, false},  {-0.185596, 0, 1, 0, 0, true},  {-0.114336, 0, 0, 0, 2, false},
    {0.058793, 2, 0, -2, 0, false}, {0.057212, 2, -1, -1, 0, true}, {0.05332, 2, 0, 1, 0, false},
    {0.045874, 2, -1, 0, 0, true},  {0.041024, 0, -1, 1, 0, true},  {-0.034718, 1, 0, 0, 0, false},
    {-0.030465, 0, 1, 1, 0, true},  {0.015326, 2, 0, 0, -2, false}, {-0.012528, 0, 0, 1, 2, false},
    {-0.01098, 0, 0, -1, 2, false}, {0.010674, 4, 0, -1, 0, false}, {0.010034, 0, 0, 3, 0, false},
    {0.008548, 4, 0, -2, 0, false},
}};

// The first 10 are the low-precision set.
constexpr std::array<Moon_term, 22> Latitude_terms{{
    {5.128189, 0, 0, 0, 1, false},   {0.280606, 0, 0, 1, 1, false},   {0.277693, 0, 0, 1, -1, false},
    {0.173238, 2, 0, 0, -1, false},  {0.055413, 2, 0, -1, 1, false},  {0.046272, 2, 0, -1, -1, false},
    {0.032573, 2, 0, 0, 1, false},   {0.017198, 0, 0, 2, 1, false},   {0.009267, 2, 0, 1, -1, false},
    {0.008823, 0, 0, 2, -1, false},  {0.008247, 2, -1, 0, -1, true},  {0.004323, 2, 0, -2, -1, false},
    {0.0042, 2, 0, 1, 1, false},     {0.003372, -2, -1, 0, 1, true},  {0.002472, 2, -1, -1, 1, true},
    {0.002222, 2, -1, 0, 1, true},   {0.002072, 2, -1, -1, -1, true}, {0.001877, 0, -1, 1, 1, true},
    {0.001828, 4, 0, -1, -1, false}, {0.001803, 0, 1, 0, 1, true},    {-0.00175, 0, 0, 0, 3, false},
    {0.00157, 0, -1, 1, -1, true},
}};
constexpr int Low_precision_latitude_terms = 10;

// Cosine terms; the first 3 are the low-precision set.
constexpr std::array<Moon_term, 7> Parallax_terms{{
    {0.051818, 0, 0, 1, 0, false},
    {0.009531, 2, 0, -1, 0, false},
    {0.007843, 2, 0, 0, 0, false},
    {0.002824, 0, 0, 2, 0, false},
    {0.000857, 2, 0, 1, 0, false},
    {0.000533, 2, -1, 0, 0, true},
    {0.000401, 2, -1, -1, 0, true},
}};
constexpr int Low_precision_parallax_terms = 3;

// The Moon's mean elements (degrees) after the additive terms, and the eccentricity factor.
struct Moon_elements {
    double l_prime, m, m_prime, d, f, omega, e, t;
};

Moon_elements moon_elements(double t)
{
    const double t2 = t * t, t3 = t2 * t;
    Moon_elements el{};
    el.t = t;
    el.l_prime = reduced_deg(270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3);
    el.m = reduced_deg(sun_mean_anomaly_deg(t));
    el.m_prime = reduced_deg(296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3);
    el.d = reduced_deg(350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3);
    el.f = reduced_deg(11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3);
    el.omega = reduced_deg(reduced_deg(259.183275 - 1934.142 * t) + 0.002078 * t2 + 0.0000022 * t3);

    // a is a bare sine, scaled wherever it is used, while b already holds its coefficient
    // 0.003964. The corrections below read a, b and omega but none of the other elements, so omega
    // must be final before them and their own order is free.
    const double a = sin_deg(51.2 + 20.2 * t);
    const double b = 0.003964 * sin_deg(346.56 + 132.87 * t - 0.0091731 * t2);
    const double sin_omega = sin_deg(el.omega);
    el.l_prime = reduced_deg(el.l_prime + 0.000233 * a + b + 0.001964 * sin_omega);
    el.m = reduced_deg(el.m - 0.001778 * a);
    el.m_prime = reduced_deg(el.m_prime + 0.000817 * a + b + 0.002541 * sin_omega);
    el.d = reduced_deg(el.d + 0.002011 * a + b + 0.001964 * sin_omega);
    el.f = reduced_deg(el.f + b - 0.024691 * sin_omega - 0.004328 * sin_deg(el.omega + 275.05 - 2.3 * t));
    el.e = 1 - 0.002495 * t - 0.00000752 * t2;
    return el;
}

double sum_terms(std::span<const Moon_term> terms, const Moon_elements& el, double (*trig)(double))
{
    double sum = 0;
    for (const Moon_term& term : terms) {
        // With d = 100 and m_prime = 50, the row {1.274018, 2, 0, -1, 0} has the argument 2 x 100
        // - 50 = 150 degrees and adds 1.274018 x 0.5 = 0.637 degrees to a sine sum.
        const double argument = term.d * el.d + term.m * el.m + term.mp * el.m_prime + term.f * el.f;
        sum += term.coefficient * (term.e_factor ? el.e : 1.0) * trig(argument);
    }
    return sum;
}

struct Moon_place {
    double ra, dec;  // radians
    double parallax_deg;
};

Moon_place geocentric_moon(const Moon_elements& el, bool low_precision)
{
    // The nutation is left out here because ecliptic_of_date_to_equ adds it; adding it here too
    // would count it twice. The longitude series is summed whole even at low precision.
    const double lambda = el.l_prime + sum_terms(Longitude_terms, el, sin_deg);
    const std::size_t latitude_count = low_precision ? Low_precision_latitude_terms : Latitude_terms.size();
    const double b = sum_terms(std::span(Latitude_terms).first(latitude_count), el, sin_deg);
    // moon_elongation repeats this correction for its latitude, so the two must be changed
    // together.
    const double beta = b * (1 - 0.0004664 * cos_deg(el.omega) - 0.0000754 * cos_deg(el.omega + 275.05 - 2.3 * el.t));
    Moon_place p{};
    ecliptic_of_date_to_equ(el.t, rad(lambda), rad(beta), &p.ra, &p.dec);
    const std::size_t parallax_count = low_precision ? Low_precision_parallax_terms : Parallax_terms.size();
    // The cosine coefficients add up to about 0.074, far below 0.950724, so the parallax stays
    // clear of 0 and calc_moon_pos_jm can divide by it.
    p.parallax_deg = 0.950724 + sum_terms(std::span(Parallax_terms).first(parallax_count), el, cos_deg);
    return p;
}

double moon_phase(const Moon_elements& el, bool low_precision)
{
    // An elongation in degrees, built from rounded longitude terms of the Moon less the Sun's. The
    // 2.1 joins the Moon's own 0.186 sin M with the Sun's equation of centre, 1.919 sin M. With d
    // = 180 and both anomalies 0, p is 180 and the phase 0.5.
    double p = el.d + 6.289 * sin_deg(el.m_prime) - 2.1 * sin_deg(el.m) + 1.274 * sin_deg(2 * el.d - el.m_prime);
    if (!low_precision)
        p += 0.658 * sin_deg(2 * el.d) + 0.214 * sin_deg(2 * el.m_prime);
    const double phase = p / 360;
    return phase < 0 ? phase + 1 : phase;
}

// The Moon's heliocentric position: its geocentric vector turned from equatorial into ecliptic
// axes, plus the Earth's position (whose y axis points toward decreasing longitude).
void moon_heliocentric(State_str* s, double ra, double dec)
{
    std::int32_t x = 0, y = 0, z = 0;
    // Reads moon_dist, which the caller must have set for the same date.
    sphere_to_rect(ra, dec, trunc_to_i32(s->moon_dist * Units_per_au), &x, &y, &z);
    double v[3] = {double(x), double(y), double(z)};
    double equatorial_to_ecliptic[3][3];
    SetEclipticMatrix(equatorial_to_ecliptic, Obliquity(B1950_jd), 1);
    RotateVector(v, equatorial_to_ecliptic);

    std::int32_t ex = 0, ey = 0, ez = 0;
    // With no Earth in the list ex, ey and ez stay 0, and the result is the Moon's vector from the
    // Earth alone.
    if (const Orbit_str* earth = find_planet(Earth_id))
        convert_hcoords_to_rect(-earth->helio_l, earth->helio_b, trunc_to_i32(earth->helio_r * Units_per_au), &ex, &ey,
                                &ez);
    s->moon_xyz_l.x = trunc_to_i32(ex + std::trunc(v[0]));
    // The rotated vector's y grows with longitude and the Earth's y falls with it, hence the minus
    // here and the sign change of lambda below.
    s->moon_xyz_l.y = trunc_to_i32(ey - std::trunc(v[1]));
    s->moon_xyz_l.z = trunc_to_i32(ez + std::trunc(v[2]));
    double r = 0, lambda = 0, beta = 0;
    rect_to_sphere2(s->moon_xyz_l.x, s->moon_xyz_l.y, s->moon_xyz_l.z, &r, &lambda, &beta);
    s->moon_helio_lon = -lambda;
    s->moon_helio_lat = beta;
    s->moon_helio_dist = r * Miles_per_unit / Miles_per_au;
}

}  // namespace

void topocentric_place(const State_str* state, Date_str* date, double ra, double dec, double parallax_deg,
                       double* ra_out, double* dec_out)
{
    const double h = ra_to_ha(date, ra);
    const double sin_parallax = sin_deg(parallax_deg);
    const double a = std::cos(dec) - state->turbo.rho_cos_phi * sin_parallax * std::cos(h);
    // West of the meridian sin h is positive and the right ascension drops, pushing the body
    // toward the horizon. On the equator, at declination 0, hour angle 90 degrees and parallax
    // 0.95, the shift is about -0.95 degrees. A parallax of 0 leaves the place as it was.
    const double dh = std::atan2(-state->turbo.rho_cos_phi * sin_parallax * std::sin(h), a);
    *dec_out = std::atan2((std::sin(dec) - state->turbo.rho_sin_phi * sin_parallax) * std::cos(dh), a);
    // The shift can carry the angle past 0h, so it is brought back into one turn.
    double r = ra + dh;
    adjust_angle_rads(&r);
    *ra_out = r;
}

double moon_parallax_deg(const State_str* state)
{
    // Undoes the division in calc_moon_pos_jm with the same constant. The 0 for an unset distance
    // makes topocentric_place apply no shift.
    return state->moon_dist > 0 ? Moon_distance_per_parallax_deg / state->moon_dist : 0;
}

double centuries_since_1900(const Date_str* date)
{
    // A day number of 7306.5 gives 0.200041 + 0.799959, so T = 1.
    return dynamical_day_number(date) / Days_per_century + Centuries_1900_to_1980;
}

double earth_eccentricity(double t)
{
    return 0.01675104 - 0.0000418 * t - 0.000000126 * t * t;
}

double geometric_sun_longitude(const State_str* state)
{
    // Reverses the last step of calc_sun_pos, so sun_aux must come from an on-Earth call for this
    // same gmt_date; otherwise the nutation removed is not the one put in.
    return state->sun_aux[0] + Sun_aberration_rad -
           nutation_in_longitude(moon_node_deg(centuries_since_1900(&state->gmt_date)));
}

void sun_mean_elements(double t, double* mean_long_deg, double* mean_anom_deg)
{
    *mean_long_deg = reduced_deg(279.69668 + 36000.76892 * t + 0.0003025 * t * t);
    *mean_anom_deg = reduced_deg(sun_mean_anomaly_deg(t));
}

void ecliptic_of_date_to_equ(double t, double lambda, double beta, double* ra, double* dec)
{
    // Node and obliquity are those calc_sun_pos uses, so the Sun and the Moon end up in one frame
    // and can be compared directly, as the eclipse test does.
    const double omega = moon_node_deg(t);
    const double obliquity = true_obliquity(t, omega);
    ecl_to_equ_tilted(lambda + nutation_in_longitude(omega), beta, std::sin(obliquity), std::cos(obliquity), ra, dec);
}

void calc_sun_pos(State_str* state, double* ra, double* dec, double* size, std::int32_t mode)
{
    // This path returns before sun_aux and the Earth's ecc are written below.
    if (mode == viewing::off_earth) {
        sun_off_earth(state, ra, dec, size);
        return;
    }
    const double t = centuries_since_1900(&state->gmt_date);
    const double t2 = t * t;
    double mean_long = 0, mean_anom = 0;
    sun_mean_elements(t, &mean_long, &mean_anom);
    // At T = 0 and a mean anomaly of 90 degrees the centre is 1.91946 - 0.000293 = 1.919167
    // degrees.
    const double centre = (1.91946 - 0.004789 * t - 0.000014 * t2) * sin_deg(mean_anom) +
                          (0.020094 - 0.0001 * t) * sin_deg(2 * mean_anom) + 0.000293 * sin_deg(3 * mean_anom);
    const double e = earth_eccentricity(t);
    Orbit_str* earth = find_planet(Earth_id);
    if (earth != nullptr)
        earth->ecc = e;

    // The Earth's periodic perturbations (by the planets and the Moon) move the Sun the same way.
    double true_long = rad(mean_long + centre), ignored_latitude = 0;
    // At a mean anomaly of 0 and T = 0 this is 1 - 0.01675104, about 0.98325 AU.
    double distance_au = 1.0000002 * (1 - e * std::cos(kepler(rad(mean_anom), e)));
    // Corrects longitude and distance in place, so it comes before the aberration and nutation.
    // The latitude is dropped: the Sun is treated as lying on the ecliptic.
    add_planet_perturbations(Earth_id, B1900_jd + t * Days_per_century, &true_long, &ignored_latitude, &distance_au);
    const double omega = moon_node_deg(t);
    const double lambda = true_long - Sun_aberration_rad + nutation_in_longitude(omega);
    state->sun_aux = {lambda, distance_au};

    const double obliquity = true_obliquity(t, omega);
    const double x = std::cos(lambda);
    const double y = std::cos(obliquity) * std::sin(lambda);
    double r = adjust_quadrant_rads(std::atan2(y, x), x, y);
    *ra = r < 0 ? r + Two_pi : r;
    *dec = std::asin(std::clamp(std::sin(obliquity) * std::sin(lambda), -1.0, 1.0));
    // The size comes from the Earth's stored helio_r, not from distance_au, so the Earth has to be
    // placed first, as place_earth_and_sun does.
    if (size != nullptr)
        *size = sun_size_at(earth != nullptr ? earth->helio_r : 0);
}

double moon_elongation(State_str* state, double* latitude)
{
    double ra = 0, dec = 0;
    // Called for the sun_aux it writes; ra and dec are thrown away. The on-Earth mode is forced
    // because the off-Earth path would leave without setting sun_aux.
    calc_sun_pos(state, &ra, &dec, nullptr, viewing::on_earth);
    const double t = centuries_since_1900(&state->gmt_date);
    const Moon_elements el = moon_elements(t);
    // The nutation is added by hand, since the Sun's longitude in sun_aux carries the same amount
    // and the two cancel in the difference.
    const double lambda =
        rad(el.l_prime + sum_terms(Longitude_terms, el, sin_deg)) + nutation_in_longitude(moon_node_deg(t));
    if (latitude) {
        const double b = sum_terms(Latitude_terms, el, sin_deg);
        *latitude = rad(b * (1 - 0.0004664 * cos_deg(el.omega) - 0.0000754 * cos_deg(el.omega + 275.05 - 2.3 * t)));
    }
    // fmod keeps the sign of its first argument: a Moon at 10 degrees and a Sun at 350 give -340,
    // which becomes 20.
    const double elongation = std::fmod(lambda - state->sun_aux[0], Two_pi);
    return elongation < 0 ? elongation + Two_pi : elongation;
}

void calc_moon_pos_jm(State_str* state, Date_str* date, double* ra, double* dec, double* phase)
{
    const bool low_precision = (state->math_flags & Low_precision_moon) != 0;
    const Moon_elements el = moon_elements(centuries_since_1900(date));
    const Moon_place p = geocentric_moon(el, low_precision);
    // Differs from the Sun theory's mean anomaly by up to 0.001778 degrees, the Moon theory's
    // additive term.
    Msun_global = el.m;
    // Must precede moon_heliocentric, which scales the Moon's vector by it.
    state->moon_dist = Moon_distance_per_parallax_deg / p.parallax_deg;
    topocentric_place(state, date, p.ra, p.dec, p.parallax_deg, ra, dec);
    *phase = moon_phase(el, low_precision);
    moon_heliocentric(state, *ra, *dec);
}
