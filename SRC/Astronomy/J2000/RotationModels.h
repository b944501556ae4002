// Rotation models of the Sun, the Moon and the planets (no model for Uranus) at a Julian date:
// right ascension and declination of the north pole and the prime meridian's angle W, radians,
// W reduced to 0..2 pi (negated for the Sun, Venus, the Earth, Pluto and the Moon). An output
// whose pointer is null is not computed.
#pragma once

void SunRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void MercuryRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void VenusRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void EarthRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void MarsRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
// system 1, 2 or 3; another system leaves the meridian unwritten.
void JupiterRotation(double jd, double* pole_ra, double* pole_dec, double* meridian, long system);
// system 1 or 3; another system leaves the meridian unwritten.
void SaturnRotation(double jd, double* pole_ra, double* pole_dec, double* meridian, long system);
void NeptuneRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void PlutoRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
void MoonRotation(double jd, double* pole_ra, double* pole_dec, double* meridian);
