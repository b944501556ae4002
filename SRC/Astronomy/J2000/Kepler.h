// Conic orbits in double precision: mean motion, Kepler's equation for the ellipse, parabola and
// hyperbola, position from orbital elements, and the Julian date of a calendar date and time.
// Angles are radians; distances are in the caller's unit of q (AU for orbits about the Sun).
#pragma once

// Mean motion in radians per day for the gravity constant gm (AU^3/day^2) and the pericentre
// distance q (AU): ellipse, parabola (so that n (t - T) = s^3 + 3 s, s = tan(v/2)) or hyperbola;
// 0 when q <= 0.
double MeanMotion(double gm, double q, double e);

// Eccentric anomaly E (radians, 0..2 pi) of Kepler's equation E - e sin E = M for the mean anomaly
// M (radians, any value) and 0 <= e < 1.
double EccentricAnomaly(double M, double e);

// True anomaly v (radians; 0..2 pi for an ellipse) and radius r (units of q) for the mean anomaly M
// (radians; for e = 1 the parabolic W = s^3 + 3 s). Converges for every eccentricity.
void SolveKeplersEqn(double M, double e, double q, double* v, double* r);

// Longitude l (0..2 pi), latitude b (radians) and radius r (units of q) from the elements q, e,
// inclination i, argument of pericentre w, node and mean anomaly M (radians).
void OrbitToSpherical(double q, double e, double i, double w, double node, double M, double* l, double* b, double* r);

// Rectangular x, y, z (units of q) from the same elements as OrbitToSpherical.
void OrbitToXYZ(double q, double e, double i, double w, double node, double M, double* x, double* y, double* z);

// Julian date of a calendar date and time; offset_days is subtracted; gregorian != 0 applies the
// Gregorian calendar's correction.
double DateTimeToJD(long year, long month, double day, long hour, long minute, double seconds, double offset_days,
                    long gregorian);
