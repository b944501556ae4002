// Vectors, rotation matrices, precession, obliquity, nutation and the satellite frames of the
// double-precision J2000 library. No globals, no state. Called by the satellite theories, the
// rotation models, the Kepler routines, the Moon's 3D place and the planet renderer.
#include "Astronomy/J2000/Frames.h"

#include <cmath>

namespace {

// Builds 3x3 rotations for column vectors, together with the slowly changing angles that feed
// them. A frame setter works out its angles in radians, the elementary rotations are multiplied up
// in the order listed, and RotateVector applies the finished matrix to a vector in place. Julian
// dates become centuries from J2000 before they enter the polynomials, except that the Mars moons
// count years from their own epoch.
double CenturiesSinceJ2000(double jd)
{
    return (jd - kJ2000Jd) / 36525.0;
}

void SetIdentity(double m[3][3])
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            m[row][col] = row == col ? 1.0 : 0.0;
}

// The elementary rotation of one axis; the axis-1 matrix has its sines the other way around.
void SetAxisMatrix(double m[3][3], int axis, double angle_rad)
{
    SetIdentity(m);
    const double c = std::cos(angle_rad);
    const double s = std::sin(angle_rad);
    // Only four cells are written, so the identity must be set first; an axis outside 0..2 leaves
    // it as the result. A positive angle turns x toward y for axis 2, y toward z for axis 0 and x
    // toward z for axis 1.
    switch (axis) {
    case 0: m[1][1] = c, m[1][2] = -s, m[2][1] = s, m[2][2] = c; break;
    case 1: m[0][0] = c, m[0][2] = -s, m[2][0] = s, m[2][2] = c; break;
    case 2: m[0][0] = c, m[0][1] = -s, m[1][0] = s, m[1][1] = c; break;
    default: break;
    }
}

// The Mars moons' frames tilt and turn slowly from the epoch JD 2441266.5.
void SetMarsMoonMatrix(double m[3][3], double jd, double tilt_deg, double turn_deg)
{
    const double years = (jd - 2441266.5) / 365.25;
    SetRotationMatrix(m, 2, 0, (tilt_deg + 0.0008 * years) * kRadPerDeg, 2, (turn_deg - 0.0014 * years) * kRadPerDeg);
}

}  // namespace

double Mod2Pi(double angle_rad)
{
    // Floor rather than truncation brings negative angles round: -pi/2 is -0.25 turns, less -1
    // gives 0.75, so 3pi/2.
    const double turns = angle_rad / kTwoPi;
    return (turns - std::floor(turns)) * kTwoPi;
}

double VectorMagnitude(const double v[3])
{
    return std::sqrt(DotProduct(v, v));
}

double DotProduct(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void RotateVector(double v[3], const double m[3][3])
{
    // Each output component needs all three old ones, so the input is copied before v is
    // overwritten.
    const double in[3] = {v[0], v[1], v[2]};
    for (int row = 0; row < 3; ++row)
        v[row] = DotProduct(m[row], in);
}

// Replaces b with a times b, so the rotation a takes effect after those already in b.
void OVRotateMatrix(const double a[3][3], double b[3][3])
{
    // The product is completed apart from b, whose old cells are still being read.
    double product[3][3];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            product[row][col] = a[row][0] * b[0][col] + a[row][1] * b[1][col] + a[row][2] * b[2][col];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            b[row][col] = product[row][col];
}

void SetRotationMatrixFromPairs(double m[3][3], int count, std::span<const double> axes_and_angles)
{
    SetIdentity(m);
    const std::size_t pairs = axes_and_angles.size() / 2;
    // The first pair acts on a vector first. The shorter of count and the span sets the limit, an
    // odd last value is ignored, and a count of 0 or less leaves the identity.
    for (std::size_t k = 0; k < pairs && static_cast<long>(k) < count; ++k) {
        double step[3][3];
        SetAxisMatrix(step, static_cast<int>(axes_and_angles[2 * k]), axes_and_angles[2 * k + 1]);
        OVRotateMatrix(step, m);
    }
}

// A positive direction takes equatorial vectors to ecliptic ones; zero or negative goes back.
void SetEclipticMatrix(double m[3][3], double obliquity_rad, long direction)
{
    SetAxisMatrix(m, 0, direction > 0 ? -obliquity_rad : obliquity_rad);
}

double Obliquity(double jd)
{
    const double t = CenturiesSinceJ2000(jd);
    // The polynomial is in degrees: t = 0 gives 23.439291, and one century later about 23.426287.
    const double degrees = 23.439291 - 0.0130042 * t - 1.6e-7 * t * t + 5.04e-7 * t * t * t;
    return degrees * kRadPerDeg;
}

void Nutation(double jd, double* dpsi_rad, double* deps_rad)
{
    const double t = CenturiesSinceJ2000(jd);
    // fmod keeps the sign, so the angle may be negative, which the sines and cosines below accept.
    const double node = std::fmod(125.0445 - 1934.1363 * t, 360.0) * kRadPerDeg;
    const double sun_lon = std::fmod(280.4665 + 36000.7698 * t, 360.0) * kRadPerDeg;
    const double moon_lon = std::fmod(218.3165 + 481267.8813 * t, 360.0) * kRadPerDeg;
    const double sin_node = std::sin(node);
    const double cos_node = std::cos(node);
    if (dpsi_rad) {
        const double arcsec = -17.2 * sin_node - 1.32 * std::sin(2 * sun_lon) - 0.23 * std::sin(2 * moon_lon) +
                              0.21 * (2 * sin_node * cos_node);
        *dpsi_rad = arcsec / kArcsecPerRad;
    }
    if (deps_rad) {
        const double arcsec = 9.2 * cos_node + 0.57 * std::cos(2 * sun_lon) + 0.1 * std::cos(2 * moon_lon) -
                              0.09 * (cos_node * cos_node - sin_node * sin_node);
        *deps_rad = arcsec / kArcsecPerRad;
    }
}

// T runs in centuries from J2000 to jd0 and t from jd0 to jd1. Null outputs are skipped. From
// J2000 over one century theta is 2004.3109 - 0.42665 - 0.041833 = 2003.8424 arcseconds.
void Precession(double jd0, double jd1, double* zeta, double* z, double* theta, double* pi_angle, double* Pi_angle,
                double* p)
{
    const double T = CenturiesSinceJ2000(jd0);
    const double t = (jd1 - jd0) / 36525.0;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double equatorial_rate = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
    if (zeta)
        *zeta = (equatorial_rate * t + (0.30188 - 0.000344 * T) * t2 + 0.017998 * t3) / kArcsecPerRad;
    if (z)
        *z = (equatorial_rate * t + (1.09468 + 0.000066 * T) * t2 + 0.018203 * t3) / kArcsecPerRad;
    if (theta)
        *theta = ((2004.3109 - 0.8533 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t2 - 0.041833 * t3) /
                 kArcsecPerRad;
    if (pi_angle)
        *pi_angle = ((47.0029 - 0.06603 * T + 0.000598 * T * T) * t + (-0.03302 + 0.000598 * T) * t2 + 0.00006 * t3) /
                    kArcsecPerRad;
    // The leading constant is already in radians, so it stays outside the arcsecond division.
    if (Pi_angle)
        *Pi_angle = 3.0521686847918477 +
                    (3289.4789 * T + 0.60622 * T * T - (869.8089 + 0.50491 * T) * t + 0.03536 * t2) / kArcsecPerRad;
    if (p)
        *p = ((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t + (1.11113 - 0.000042 * T) * t2 - 0.000006 * t3) /
             kArcsecPerRad;
}

void SetPrecessionMatrix(double m[3][3], double jd0, double jd1, long nutation)
{
    double zeta, z, theta;
    Precession(jd0, jd1, &zeta, &z, &theta, nullptr, nullptr, nullptr);
    if (!nutation) {
        SetRotationMatrix(m, 3, 2, zeta, 1, theta, 2, z);
        return;
    }
    const double obliquity = Obliquity(jd1);
    double dpsi, deps;
    Nutation(jd1, &dpsi, &deps);
    // After precession, the vector goes to the ecliptic of jd1, gains dpsi in longitude, and
    // returns to the equator with the obliquity raised by deps.
    SetRotationMatrix(m, 6, 2, zeta, 1, theta, 2, z, 0, -obliquity, 2, dpsi, 0, obliquity + deps);
}

void SetJupiterMoonMatrix(double m[3][3])
{
    SetRotationMatrix(m, 5, 0, 3.10401 * kRadPerDeg, 2, 216.502561 * kRadPerDeg, 0, 1.30691 * kRadPerDeg, 2,
                      99.99754 * kRadPerDeg, 0, 23.44578889 * kRadPerDeg);
}

void SetSaturnMoonMatrix(double m[3][3])
{
    // Tilting about x before turning about z puts the plane's ascending node at the second angle;
    // the reverse order would leave it on the x axis.
    SetRotationMatrix(m, 2, 0, 6.67 * kRadPerDeg, 2, 128.40 * kRadPerDeg);
}

void SetUranusMoonMatrix(double m[3][3])
{
    SetRotationMatrix(m, 2, 0, 74.96 * kRadPerDeg, 2, 166.72 * kRadPerDeg);
}

void SetNereidMatrix(double m[3][3])
{
    SetRotationMatrix(m, 2, 0, 22.313 * kRadPerDeg, 2, 3.522 * kRadPerDeg);
}

void SetTritonMatrix(double m[3][3], double jd)
{
    const double node = std::fmod(359.28 + 54.308 * CenturiesSinceJ2000(jd), 360.0) * kRadPerDeg;
    const double pole_ra = 298.72 + 2.58 * std::sin(node) - 0.04 * std::sin(2 * node);
    const double pole_dec = 42.63 - 1.90 * std::cos(node) + 0.01 * std::cos(2 * node);
    // Tilt 90 - dec and turn ra + 90 carry the z axis onto the pole at (ra, dec). At J2000 the
    // pole's declination is about 40.74, giving a tilt of 49.26 degrees.
    SetRotationMatrix(m, 2, 0, (90.0 - pole_dec) * kRadPerDeg, 2, (pole_ra + 90.0) * kRadPerDeg);
}

void SetPhobosMatrix(double m[3][3], double jd)
{
    SetMarsMoonMatrix(m, jd, 37.27, 47.39);
}

void SetDeimosMatrix(double m[3][3], double jd)
{
    SetMarsMoonMatrix(m, jd, 36.62, 46.37);
}
