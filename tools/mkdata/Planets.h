// The planet element files: plt_orbs.dat (Mercury 101 to Pluto 109, elements at the epoch
// 1980 January 0.0, of the equinox of that date) and orbeltab.dat (the cubic mean elements of
// date in Julian centuries from 1900 January 0.5).  Called by the build; tests read the tables.
#pragma once

#include "Output.h"

#include <array>
#include <string>

// One element as a cubic c0 + c1 T + c2 T² + c3 T³.
using Cubic = std::array<double, 4>;

struct MeanElements {
    const char* name;
    int id;
    // Mean elements referred to the mean ecliptic and equinox of date, T in Julian centuries
    // from J2000: mean longitude L, semi-major axis a, eccentricity e, inclination i,
    // longitude of the node Ω, longitude of perihelion ϖ (degrees, AU).
    Cubic L, a, e, i, node, peri;
};

// The eight planets Mercury to Neptune (Earth included).
const std::array<MeanElements, 8>& planet_mean_elements();

// Pluto's elements at J2000 and their rates per Julian century, J2000 ecliptic and equinox.
MeanElements pluto_mean_elements();

// A cubic in T from J2000 rewritten in T from 1900 January 0.5 (T1900 = T2000 + 1).
Cubic cubic_from_1900(const Cubic& from_2000);
double evaluate(const Cubic& c, double t);

constexpr double kJdEpoch1980 = 2444238.5;  // 1980 January 0.0

std::string orbeltab_file();
std::string plt_orbs_file();

void build_planets(DataTree& tree, Report& report);
