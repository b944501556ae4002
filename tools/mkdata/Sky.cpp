// Precession, vectors, magnitude codes, calendar and orbital-element reduction for mkdata.
#include "Sky.h"

#include <cmath>

namespace {

constexpr double kArcsecToRad = kDegToRad / 3600.0;

// The product applies b first and a second, so a chain of rotations reads from right to left.
Mat3 multiply(const Mat3& a, const Mat3& b)
{
    // The empty braces zero the elements, which the += below sums into.
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Rotations of the coordinate frame (not of the vector) about the x and z axes.
Mat3 frame_rotation_x(double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return Mat3{{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}

Mat3 frame_rotation_y(double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return Mat3{{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}

Mat3 frame_rotation_z(double angle)
{
    double c = std::cos(angle), s = std::sin(angle);
    return Mat3{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

double dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(const Vec3& a, const Vec3& b)
{
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// fmod keeps the sign of its argument, so a negative remainder gets a full turn added: -30 becomes
// 330, and 725 becomes 5.
double wrap_degrees(double degrees)
{
    double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

}  // namespace

Vec3 apply(const Mat3& m, const Vec3& v)
{
    return Vec3{m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Vec3 unit_vector(double ra, double dec)
{
    return Vec3{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

// Dividing by the length lets v have any length except zero. atan2 gives -π to π, so negative
// right ascensions get a full turn added.
void vector_to_angles(const Vec3& v, double* ra, double* dec)
{
    double r = std::sqrt(dot(v, v));
    *dec = std::asin(v.z / r);
    double a = std::atan2(v.y, v.x);
    *ra = a < 0 ? a + 2 * kPi : a;
}

// Three frame rotations in turn: -zeta about z, theta about y, -z about z. The angles are
// polynomials in Julian centuries from J2000, in arcseconds, so at J2000 itself all three are 0
// and the matrix is the identity.
Mat3 precession_from_j2000(double jd)
{
    double t = (jd - kJdJ2000) / 36525.0;
    double zeta = (2306.2181 * t + 0.30188 * t * t + 0.017998 * t * t * t) * kArcsecToRad;
    double z = (2306.2181 * t + 1.09468 * t * t + 0.018203 * t * t * t) * kArcsecToRad;
    double theta = (2004.3109 * t - 0.42665 * t * t - 0.041833 * t * t * t) * kArcsecToRad;
    return multiply(frame_rotation_z(-z), multiply(frame_rotation_y(theta), frame_rotation_z(-zeta)));
}

// The proper motion is added first, while the place is still on the J2000 axes its components
// refer to; only then is the direction precessed.
void catalogue_place(double ra_deg, double dec_deg, double pm_ra_cosdec_mas, double pm_dec_mas, double* ra, double* dec)
{
    // 365 days over 365.25, about 0.9993 of a year.
    double years = (kJdCatalogue - kJdJ2000) / 365.25;
    double dec0 = dec_deg * kDegToRad;
    double cos_dec = std::cos(dec0);
    // Dividing by cos dec turns the motion along the parallel into a change of right ascension. At
    // the pole that quotient blows up, so the change is taken as 0 there.
    double ra_rate = cos_dec > 1e-9 ? pm_ra_cosdec_mas / cos_dec : 0.0;
    // 3.6e6 milliarcseconds make a degree.
    double ra_epoch = ra_deg * kDegToRad + ra_rate * years / 3.6e6 * kDegToRad;
    double dec_epoch = dec0 + pm_dec_mas * years / 3.6e6 * kDegToRad;
    vector_to_angles(apply(precession_from_j2000(kJdCatalogue), unit_vector(ra_epoch, dec_epoch)), ra, dec);
}

SphereVector sphere_vector(double ra, double dec)
{
    // Components run from -23936 to 23936, which fits 16 bits.
    Vec3 v = unit_vector(ra, dec);
    return SphereVector{int16_t(std::lround(v.x * kSphereRadius)), int16_t(std::lround(v.y * kSphereRadius)),
                        int16_t(std::lround(v.z * kSphereRadius))};
}

// Works on whole fifths of tenths: a remainder above 2 steps away from zero, and the division
// truncates toward it. Magnitude 1.3 is 13, becomes 18, then 3, code 35; magnitude 1.2 stays 12,
// then 2, code 34.
int magnitude_code(int tenths)
{
    int rest = tenths % 5;
    int value = tenths;
    if (rest > 2 || rest < -2)
        value += tenths > 0 ? 5 : -5;
    int code = value / 5 + 32;
    return code < 28 ? 28 : code > 63 ? 63 : code;
}

// January and February count as months 13 and 14 of the year before, which puts the leap day at
// the end of the counted year. 2000 January 1.5 becomes year 1999, month 13, with b = -13: 2452653
// + 428 + 1.5 - 13 - 1524.5 = 2451545.0.
double julian_date(int year, int month, double day)
{
    int y = year, m = month;
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    bool gregorian = year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
    int b = 0;
    if (gregorian) {
        int a = int(std::floor(y / 100.0));
        b = 2 - a + int(std::floor(a / 4.0));
    }
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + b - 1524.5;
}

// The inverse of julian_date. For 2451545.0, z = 2451545, f = 0.5, a = 2451558, c = 6715 and e =
// 14, which gives 2000 January 1.5.
void calendar_date(double jd, int* year, int* month, double* day)
{
    // Julian dates change at noon; the half day moves the change to midnight, so f is the fraction
    // of the civil day.
    double z = std::floor(jd + 0.5);
    double f = jd + 0.5 - z;
    double a = z;
    if (z >= 2299161) {
        double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    double b = a + 1524;
    double c = std::floor((b - 122.1) / 365.25);
    double d = std::floor(365.25 * c);
    double e = std::floor((b - d) / 30.6001);
    *day = b - d - std::floor(30.6001 * e) + f;
    *month = int(e < 14 ? e - 1 : e - 13);
    *year = int(*month > 2 ? c - 4716 : c - 4715);
}

// Day 0.0 of January is the start of December 31, so January 1.0 of 2000 gives 2000 + 1/365.
double decimal_year(double jd)
{
    int year = 0, month = 0;
    double day = 0;
    calendar_date(jd, &year, &month, &day);
    return year + (jd - julian_date(year, 1, 0.0)) / 365.0;
}

double mean_obliquity(double jd)
{
    double t = (jd - kJdJ2000) / 36525.0;
    return (84381.448 - 46.8150 * t - 0.00059 * t * t + 0.001813 * t * t * t) * kArcsecToRad;
}

// Turns the orbit's angles into two directions, rotates those, and reads the angles back, so no
// case is needed for small inclinations or for angles passing 360.
OrbitAngles precess_orbit_angles(const OrbitAngles& j2000, double jd)
{
    double i = j2000.incl_deg * kDegToRad, node = j2000.node_deg * kDegToRad, w = j2000.arg_peri_deg * kDegToRad;
    // Orbit pole and perihelion direction in the J2000 ecliptic frame.
    Vec3 pole{std::sin(i) * std::sin(node), -std::sin(i) * std::cos(node), std::cos(i)};
    Vec3 peri{std::cos(w) * std::cos(node) - std::sin(w) * std::sin(node) * std::cos(i),
              std::cos(w) * std::sin(node) + std::sin(w) * std::cos(node) * std::cos(i), std::sin(w) * std::sin(i)};
    // Ecliptic J2000 -> equator J2000 -> equator of date -> ecliptic of date.
    Mat3 to_date = multiply(frame_rotation_x(mean_obliquity(jd)),
                            multiply(precession_from_j2000(jd), frame_rotation_x(-mean_obliquity(kJdJ2000))));
    Vec3 p = apply(to_date, pole), q = apply(to_date, peri);
    OrbitAngles out;
    // Rounding can push p.z just past 1, where acos would return NaN; the clamp prevents it.
    out.incl_deg = std::acos(std::fmax(-1.0, std::fmin(1.0, p.z))) / kDegToRad;
    // Undoes the pole's form above, whose x and -y are sin i times the sine and cosine of the
    // node.
    double new_node = std::atan2(p.x, -p.y);
    out.node_deg = wrap_degrees(new_node / kDegToRad);
    Vec3 node_dir{std::cos(new_node), std::sin(new_node), 0};
    // The cross product points 90 degrees ahead of the node in the orbit plane, so atan2 measures
    // the perihelion from the node in the direction of motion.
    out.arg_peri_deg = wrap_degrees(std::atan2(dot(q, cross(p, node_dir)), dot(q, node_dir)) / kDegToRad);
    return out;
}
