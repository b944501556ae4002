// Planet orbit traces.  The plt_orbs.dat text is read back through the program's loader (from
// a temporary file, the loader reads files only), so each trace follows exactly the elements the
// program will use; the points come from calc_hcoords at 100 instants a period apart / 100,
// starting at the elements' epoch, 1980 January 0.0.
#include "Traces.h"

#include "Format.h"
#include "Planets.h"
#include "Sky.h"
#include "Sources.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Orbits.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kFirstPlanet = 101;
constexpr int kPlanetCount = 9;
// The files the program loads for planets 101 to 109.
const char* const kTraceFiles[kPlanetCount] = {"mercury.orb", "venus.orb",  "earth.orb",   "mars.orb", "jupiter.orb",
                                               "saturn.orb",  "uranus.orb", "neptune.orb", "pluto.orb"};

// The universal-time date of a Julian date, its derived fields filled by the program's calendar.
Date_str date_at(double jd)
{
    Date_str date;
    jd_to_calender(jd, &date);
    date.ut_hours = calc_gmt(&date);
    date.day_number = calc_day_number(&date);
    return date;
}

// The days in which calc_hcoords turns the planet's mean anomaly once: 2π at 0.017202791 a day
// over the period in years, the Earth's in one year whatever its period.
double period_days(const Orbit_str& planet)
{
    double years = planet.id == Earth_id ? 1.0 : planet.period;
    return years * 2 * kPi / Mean_motion_per_year_rad;
}

std::string trace_bytes(Orbit_str* planet)
{
    std::array<std::array<int32_t, kTracePoints>, 3> axes{};
    double step_days = period_days(*planet) / kTracePoints;
    for (int k = 0; k < kTracePoints; ++k) {
        Date_str date = date_at(kJdEpoch1980 + k * step_days);
        calc_hcoords(&date, planet, 0);
        convert_hcoords_to_rect(-planet->helio_l, planet->helio_b, trunc_to_i32(planet->helio_r * Units_per_au),
                                &axes[0][size_t(k)], &axes[1][size_t(k)], &axes[2][size_t(k)]);
    }
    std::string out = binary_header(11, 1);
    for (const auto& axis : axes)
        for (int32_t value : axis)
            put_be32(out, value);
    return out;
}

// The loaded planets by identifier - 101; a body outside 101..109, given twice or with a period
// that is not positive is reported.
std::array<Orbit_str*, kPlanetCount> planets_by_id(dNode* first, Report& report)
{
    std::array<Orbit_str*, kPlanetCount> planets{};
    for (dNode* node = first; node; node = node->next) {
        auto* planet = static_cast<Orbit_str*>(node);
        int slot = planet->full_id - kFirstPlanet;
        if (slot < 0 || slot >= kPlanetCount || planets[size_t(slot)]) {
            report.fail(strf("plt_orbs.dat: body %d has no trace file of its own", planet->full_id));
            continue;
        }
        if (!(planet->period > 0) || !std::isfinite(planet->period))
            report.fail(strf("plt_orbs.dat: body %d has no period to trace", planet->full_id));
        planets[size_t(slot)] = planet;
    }
    return planets;
}

}  // namespace

std::vector<TraceFile> planet_trace_files(const std::string& plt_orbs, Report& report)
{
    std::vector<TraceFile> files;
    TemporaryFile text(plt_orbs);
    dNode head{};
    if (text.path().empty() || build_orb_el_list(&head, text.path().c_str()) != 1) {
        report.fail("plt_orbs.dat: the program's loader cannot read it back for the orbit traces");
        return files;
    }
    size_t problems = report.errors.size();
    std::array<Orbit_str*, kPlanetCount> planets = planets_by_id(head.next, report);
    for (int k = 0; k < kPlanetCount; ++k)
        if (!planets[size_t(k)])
            report.fail(strf("plt_orbs.dat: no body %d for %s", kFirstPlanet + k, kTraceFiles[k]));
    for (int k = 0; k < kPlanetCount && report.errors.size() == problems; ++k)
        files.push_back(
            {std::string("data2/orbits/") + kTraceFiles[k], planets[size_t(k)]->name, trace_bytes(planets[size_t(k)])});
    for (dNode* node = head.next; node;) {
        dNode* next = node->next;
        free_orbit_str(static_cast<Orbit_str*>(node));
        node = next;
    }
    return files;
}

void build_traces(DataTree& tree, Report& report)
{
    const OutputFile* orbs = find_file(tree, "data2/pltorbel/plt_orbs.dat");
    if (!orbs) {
        report.fail("the orbit traces need plt_orbs.dat");
        return;
    }
    for (TraceFile& trace : planet_trace_files(orbs->bytes, report)) {
        OutputFile file = binary_file(trace.path, std::move(trace.bytes));
        file.sources = {kPlanetElements};
        file.contents = "orbit trace of " + trace.planet +
                        ": 100 points over one period from 1980 January 0.0, computed from plt_orbs.dat";
        add_file(tree, file, report);
    }
}
