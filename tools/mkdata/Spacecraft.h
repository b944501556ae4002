// The spacecraft element files data2/genorbs/spccrft/*.orb and their traces data2/orbits/*.trc:
// eight missions, each a chain of heliocentric conics between the published events of its
// flight (launch, flybys, arrivals, a published place far out).  Each cruise arc is the conic
// that joins the places of the bodies met at the published dates (Lambert's problem); a stay
// with a body follows the body's own orbit; the Ulysses polar orbit takes its published size,
// shape and tilt, its node and perihelion from the Jupiter flyby.  Called by the build.
#pragma once

#include "Output.h"

#include <array>
#include <string>
#include <vector>

// A heliocentric conic segment as the program's spacecraft files give it (angles in degrees, a
// negative a for a hyperbola), valid from first_day to last_day (whole Julian days).
struct CraftSegment {
    double epoch_jd = 0;
    long first_day = 0, last_day = 0;
    double a = 0, e = 0, i = 0, node = 0, peri = 0, mean_anomaly = 0;
};

struct CraftFile {
    std::string stub;  // "voyager1"
    std::string name;  // "Voyager 1"
    std::vector<CraftSegment> segments;
};

// A body the craft met on a date, with its heliocentric place there (AU, ecliptic of J2000).
struct CraftEvent {
    std::string what;  // "Jupiter"
    double jd = 0;
    std::array<double, 3> place{};
    bool end_of_arc = true;  // false: met on an arc aimed elsewhere
    // The craft's heliocentric velocity (AU a day) on the arc arriving here and on the arc
    // leaving, as the arcs give them; zero where there is no such arc.
    std::array<double, 3> v_in{}, v_out{};
};

// The eight missions with the events their arcs were built from.
struct CraftMission {
    CraftFile file;
    std::vector<CraftEvent> events;
};
std::vector<CraftMission> craft_missions(Report& report);

// A planet passed on the way: the craft's velocity relative to the planet before and after (AU
// a day, ecliptic and equinox of the date), from the cruise arcs on either side.
struct CraftEncounter {
    std::string craft;   // "Voyager 1"
    std::string planet;  // "Jupiter"
    int planet_id = 0;   // 105
    double jd = 0;       // the date of the arcs' meeting (0h UT)
    std::array<double, 3> v_in{}, v_out{};
};
std::vector<CraftEncounter> craft_encounters(Report& report);

// The element file's text (after its header line) and the trace's (up to 200 points over the
// whole flight).
std::string craft_orbit_text(const CraftFile& craft);
std::string craft_trace_text(const CraftFile& craft);

void build_spacecraft(DataTree& tree, Report& report);
