// The description files of the planets' moons in data2/pmoons, one per moon named by its object
// id (200.txt for Io): the moon's name on the first line, then the five fields of its
// information window, each "label: value".  Our own short texts of published values.  Called by
// the build; the tests read the table.
#pragma once

#include "Output.h"

#include <span>
#include <string>

struct PlanetMoonFacts {
    int id;  // the moon's object id, 200 to 298
    const char* name;
    const char* planet;
    const char* discovered;  // year and discoverer
    double diameter_km;      // mean diameter
    double orbit_km;         // semi-major axis of the orbit
    double period_days;      // sidereal period of the orbit
};

std::span<const PlanetMoonFacts> planet_moon_facts();
// The description file of one moon.
std::string planet_moon_text(const PlanetMoonFacts& moon);

void build_planet_moons(DataTree& tree, Report& report);
