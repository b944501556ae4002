// Double-precision vectors and 3x3 rotation matrices on Julian dates (J2000 = JD 2451545.0):
// elementary and composed rotations, the ecliptic matrix, IAU 1976 precession, mean obliquity,
// a four-term nutation, and the fixed or slowly moving frames of the satellite theories.
// Matrices are row by row and act on column vectors (v' = M v); axes 0, 1, 2 are x, y, z.
#pragma once

#include <array>
#include <span>

inline constexpr double kJ2000Jd = 2451545.0;
inline constexpr double kTwoPi = 6.283185307;
inline constexpr double kRadPerDeg = 0.01745329252;
inline constexpr double kArcsecPerRad = 206264.8062;

// Angle in radians reduced to 0..2 pi.
double Mod2Pi(double angle_rad);

// Euclidean length of v, in the units of v.
double VectorMagnitude(const double v[3]);

// Scalar product of a and b.
double DotProduct(const double a[3], const double b[3]);

// v replaced by m v.
void RotateVector(double v[3], const double m[3][3]);

// b replaced by a x b: the rotation a applied after b.
void OVRotateMatrix(const double a[3][3], double b[3][3]);

// m = R_count x ... x R_1, from pairs of axis (0, 1, 2) and angle (radians), flattened; the first
// pair is applied first. A pair with another axis number is no rotation.
void SetRotationMatrixFromPairs(double m[3][3], int count, std::span<const double> axes_and_angles);

// m = R_n x ... x R_1 for the n pairs (axis, angle in radians) that follow the count; the first
// pair is applied first. Count 0 gives the identity; pairs beyond the count are ignored.
template <typename... AxesAndAngles>
void SetRotationMatrix(double m[3][3], int count, AxesAndAngles... axes_and_angles)
{
    static_assert(sizeof...(axes_and_angles) % 2 == 0, "rotations come as pairs of axis and angle");
    const std::array<double, sizeof...(axes_and_angles)> flat{static_cast<double>(axes_and_angles)...};
    SetRotationMatrixFromPairs(m, count, flat);
}

// Rotation about x by the obliquity (radians): ecliptic to equatorial when direction <= 0,
// equatorial to ecliptic when direction > 0.
void SetEclipticMatrix(double m[3][3], double obliquity_rad, long direction);

// Mean obliquity of the ecliptic at a Julian date, radians.
double Obliquity(double jd);

// Four-term nutation in longitude and obliquity at a Julian date, radians; a null output is skipped.
void Nutation(double jd, double* dpsi_rad, double* deps_rad);

// IAU 1976 precession angles from jd0 to jd1, radians: equatorial zeta, z, theta; ecliptic pi, Pi
// and the general precession in longitude p. Each output is written only when it is not null.
void Precession(double jd0, double jd1, double* zeta, double* z, double* theta, double* pi_angle, double* Pi_angle,
                double* p);

// m takes equatorial coordinates of jd0 to the mean (nutation 0) or true (nutation != 0) equator
// and equinox of jd1.
void SetPrecessionMatrix(double m[3][3], double jd0, double jd1, long nutation);

// Frames of the satellite theories: each m (unitless rotation) turns a moon's planet-centred
// coordinates from its theory's own frame into the theory's reference frame.
// Jupiter's moons (IoXYZ ...) to equatorial B1950.
void SetJupiterMoonMatrix(double m[3][3]);
// Saturn's equator to equatorial B1950, for Mimas, Enceladus, Tethys and Dione.
void SetSaturnMoonMatrix(double m[3][3]);
// Uranus's equator to equatorial B1950, for Miranda to Oberon.
void SetUranusMoonMatrix(double m[3][3]);
// Nereid's fixed frame.
void SetNereidMatrix(double m[3][3]);
// Triton's frame at a Julian date; its pole precesses about Neptune's.
void SetTritonMatrix(double m[3][3], double jd);
// The Laplace-plane frames of Phobos and Deimos at a Julian date.
void SetPhobosMatrix(double m[3][3], double jd);
void SetDeimosMatrix(double m[3][3], double jd);
