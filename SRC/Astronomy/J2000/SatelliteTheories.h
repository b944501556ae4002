// Satellite theories of the planets' moons at a Julian date. The element routines give, in this
// order, the semi-major axis a (AU), eccentricity e, inclination i, longitude of pericentre w
// (node plus argument of pericentre), longitude of the ascending node and mean anomaly M, angles
// in radians, in the frame of the moon's theory. Frames (Frames.h): Mars SetPhobosMatrix and
// SetDeimosMatrix, Saturn's inner four SetSaturnMoonMatrix (Rhea to Phoebe are ecliptic B1950),
// Uranus SetUranusMoonMatrix, Triton SetTritonMatrix, Nereid SetNereidMatrix. Jupiter's four give
// planet-centred x, y, z in AU in the frame that SetJupiterMoonMatrix turns into equatorial B1950.
#pragma once

void PhobosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void DeimosOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

void IoXYZ(double jd, double* x, double* y, double* z);
void EuropaXYZ(double jd, double* x, double* y, double* z);
void GanymedeXYZ(double jd, double* x, double* y, double* z);
void CallistoXYZ(double jd, double* x, double* y, double* z);

void MimasOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void EnceladusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TethysOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void DioneOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void RheaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TitanOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void HyperionOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void IapetusOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void PhoebeOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

void MirandaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void ArielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void UmbrielOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void TitaniaOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void OberonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

void TritonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
void NereidOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);

void CharonOrbit(double jd, double* a, double* e, double* i, double* w, double* node, double* M);
