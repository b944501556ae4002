// The planets' events of the major-events table: the oppositions of Mars, Jupiter and Saturn
// and the close conjunctions of two of the five bright planets away from the Sun's glare, found
// with the program's own planet code on the element files the build wrote (plt_orbs.dat and
// orbeltab.dat).  Called by the calendar files.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

// Two bright planets closer than this (degrees) make a conjunction worth the table...
inline constexpr double kConjunctionDeg = 1.0;
// ...when both stand at least this far (degrees) from the Sun.
inline constexpr double kConjunctionSunDeg = 15.0;

struct Planet_event {
    double jd;  // the instant (Julian date, UT): the opposition, or the pair's least distance
    enum Kind { opposition, conjunction } kind;
    int planet, other;    // identifiers 101..106; `other` only for a conjunction
    double distance_deg;  // a conjunction's least distance
};

// The events from the start of `first_year` to the end of `last_year`, in time order, for the
// planets of the texts of plt_orbs.dat and orbeltab.dat; none when the program's loaders refuse
// them (reported).
std::vector<Planet_event> planet_events(const std::string& plt_orbs, const std::string& orbeltab, int first_year,
                                        int last_year, Report& report);
