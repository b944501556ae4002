// Satellite theories of the planets' moons at a Julian date (days). No state, no errors.
// The element routines give, in this order, the semi-major axis a (AU), eccentricity e,
// inclination i, longitude of pericentre w (node plus argument of pericentre), longitude of the
// ascending node and mean anomaly M (0..2 pi), angles in radians, in the frame of the theory;
// the moon's place is OrbitToXYZ(a (1 - e), e, i, w - node, node, M). The position routines
// give planet-centred x, y, z in AU.
#pragma once

// Mars: elements in the frames of SetPhobosMatrix and SetDeimosMatrix.
void PhobosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void DeimosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

// Jupiter: positions (AU) in the frame that SetJupiterMoonMatrix turns into equatorial B1950.
void IoXYZ(double jd, double* x, double* y, double* z);
void EuropaXYZ(double jd, double* x, double* y, double* z);
void GanymedeXYZ(double jd, double* x, double* y, double* z);
void CallistoXYZ(double jd, double* x, double* y, double* z);

// Saturn: Mimas to Dione in Saturn's equator (SetSaturnMoonMatrix turns it into equatorial
// B1950); Rhea to Phoebe on the ecliptic and equinox of B1950.
void MimasOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void EnceladusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TethysOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void DioneOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void RheaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TitanOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void HyperionOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void IapetusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void PhoebeOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

// Uranus: elements in Uranus's equator (SetUranusMoonMatrix turns it into equatorial B1950);
// w and the node lie in -pi..pi.
void MirandaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void ArielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void UmbrielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TitaniaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void OberonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

// Neptune: Triton in the frame of SetTritonMatrix (circular: w = node), Nereid in that of
// SetNereidMatrix.
void TritonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void NereidOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

// Pluto: Charon, circular (w = node); the planet renderer turns it with
// SetPrecessionMatrix(m, 2433282.423, 2451545.0, 0).
void CharonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
