// The authored skies (see Skies.h).
#include "Skies.h"

#include "SmallBodies.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The program's defaults, seen from Greenwich on the first night of 2025.  A load of either
// file keeps the user's own date and time; the place only matters to a user who opens the file
// from the events folder.
State_str default_sky()
{
    State_str sky{};
    init_state_values(&sky);
    sky.latitude = 51.4769 * Deg_to_rad;
    sky.longitude = 0;
    sky.time_zone = 0;
    set_date(&sky, 2025, 1, 1, 22, 0);
    return sky;
}

std::string file_of(const State_str& sky)
{
    const auto head = state_file_head(sky);
    return std::string(head.begin(), head.end());
}

void switch_on(State_str& sky, std::initializer_list<Flag_bit> bits)
{
    for (Flag_bit bit : bits)
        set_flag(sky.flags, bit);
}

}  // namespace

// The sky above a new user: looking south across the landscape, 90 degrees across, with the
// constellation figures and names and the planets' names.  The centre stands 22 degrees up:
// the foot of a window of the desktop's proportions lies some 26 degrees below it, so that the
// low hills of the landscape show across the whole width above the status bar.
std::string first_sky_file()
{
    State_str sky = default_sky();
    switch_on(sky, {flag::landscape, flag::horizon_line, flag::const_lines, flag::const_names, flag::labels});
    sky.frame_mode = sky_frame::horizon;
    sky.center_az = 180 * Deg_to_rad;
    sky.center_alt = 22 * Deg_to_rad;
    sky.field_of_view = sky.saved_fov = 90 * Deg_to_rad;
    return file_of(sky);
}

// The standard display: stars, planets with their names, constellation figures and names,
// the deep-sky classes with the Messier objects, and the horizon line; no grids.
std::string reset_sky_file()
{
    State_str sky = default_sky();
    switch_on(sky, {flag::messier, flag::horizon_line});
    return file_of(sky);
}

// Looking along the horizon: the landscape and the horizon line, the constellations with the
// bright stars' names and the Messier objects, across a 90-degree field.
std::string quick_view_sky_file()
{
    State_str sky = default_sky();
    switch_on(sky, {flag::landscape, flag::horizon_line, flag::star_names, flag::messier});
    sky.field_of_view = sky.saved_fov = 90 * Deg_to_rad;
    sky.frame_mode = sky_frame::horizon;
    sky.center_alt = 15 * Deg_to_rad;
    return file_of(sky);
}

// Jupiter and its four large moons: the view locked on Jupiter across 0.4 degrees (Callisto
// strays at most about 10 minutes of arc from it), with the names of the bodies.
std::string galilean_moons_sky_file()
{
    State_str sky = default_sky();
    switch_on(sky, {flag::locked, flag::labels, flag::planets});
    std::copy_n("Jupiter", 8, sky.lock_name);
    sky.lock_index = 0;
    sky.field_of_view = 0.4 * Deg_to_rad;
    return file_of(sky);
}

namespace {

// An evening sky seen towards the south from 40 degrees north, 74 degrees west (New York's
// latitude and longitude), local time five hours behind universal time.
State_str evening_sky(int year, int month, int day, int hour, double azimuth_deg, double altitude_deg, double field_deg)
{
    State_str sky = default_sky();
    sky.latitude = 40 * Deg_to_rad;
    sky.longitude = 74 * Deg_to_rad;
    sky.time_zone = 5;
    set_date(&sky, year, month, day, hour, 0);
    switch_on(sky, {flag::landscape, flag::horizon_line, flag::star_names, flag::messier, flag::labels});
    sky.frame_mode = sky_frame::horizon;
    sky.center_az = azimuth_deg * Deg_to_rad;
    sky.center_alt = altitude_deg * Deg_to_rad;
    sky.field_of_view = sky.saved_fov = field_deg * Deg_to_rad;
    return sky;
}

}  // namespace

// The help's prepared skies, loaded by its links from the grab-bag folder.
// Orion and the winter stars in the south on a January evening.
std::string winter_sky_file()
{
    return file_of(evening_sky(2027, 1, 15, 21, 180, 35, 100));
}

// The Summer Triangle high in the east and the Milky Way down to Sagittarius in July.
std::string summer_sky_file()
{
    return file_of(evening_sky(2027, 7, 15, 22, 150, 45, 110));
}

// The inner planets seen from above the plane of their orbits, 3 AU from the Sun at 60 degrees
// ecliptic latitude, looking back at the Sun, with the orbits drawn.
std::string inner_planets_sky_file()
{
    State_str sky = default_sky();
    constexpr double kLatitude = 60 * Deg_to_rad, kObliquity = 23.4393 * Deg_to_rad;
    sky.view_mode = viewing::off_earth;
    sky.vp_l = 0;
    sky.vp_b = kLatitude;
    sky.vp_r = 3.0;
    switch_on(sky, {flag::orbits, flag::labels, flag::planets});
    // The direction back to the Sun: ecliptic longitude 180 degrees, latitude -60, in right
    // ascension and declination.
    const double lambda = 180 * Deg_to_rad, beta = -kLatitude;
    sky.center_ra =
        std::atan2(std::sin(lambda) * std::cos(kObliquity) - std::tan(beta) * std::sin(kObliquity), std::cos(lambda));
    if (sky.center_ra < 0)
        sky.center_ra += 2 * M_PI;
    sky.center_dec =
        std::asin(std::sin(beta) * std::cos(kObliquity) + std::cos(beta) * std::sin(kObliquity) * std::sin(lambda));
    sky.field_of_view = sky.saved_fov = 60 * Deg_to_rad;
    return file_of(sky);
}

// Saturn through a telescope: the view locked on Saturn across a twentieth of a degree.
std::string saturn_sky_file()
{
    State_str sky = default_sky();
    switch_on(sky, {flag::locked, flag::labels, flag::planets});
    std::copy_n("Saturn", 7, sky.lock_name);
    sky.lock_index = 0;
    sky.field_of_view = 0.05 * Deg_to_rad;
    return file_of(sky);
}

namespace {

// The total eclipse of the Sun seen from Luxor (25.70 degrees north, 32.64 east, two hours
// ahead of universal time) near its greatest, at 10:08 universal time: the view locked on the
// Sun across 3 degrees.
std::string eclipse_2027_sky_file()
{
    State_str sky = default_sky();
    sky.latitude = 25.70 * Deg_to_rad;
    sky.longitude = -32.64 * Deg_to_rad;
    sky.time_zone = -2;
    set_date(&sky, 2027, 8, 2, 12, 8);
    switch_on(sky, {flag::locked, flag::labels, flag::planets});
    std::copy_n("Sun", 4, sky.lock_name);
    sky.lock_index = 0;
    sky.field_of_view = sky.saved_fov = 3 * Deg_to_rad;
    return file_of(sky);
}

// The Perseids' radiant in Perseus high in the north-east before midnight at their peak.
std::string perseids_2027_sky_file()
{
    return file_of(evening_sky(2027, 8, 12, 23, 45, 50, 100));
}

}  // namespace

void build_skies(DataTree& tree, Report& report)
{
    static const struct {
        const char* name;
        std::string (*file)();
    } kPrepared[] = {{"winter.sta", winter_sky_file},
                     {"summer.sta", summer_sky_file},
                     {"inner.sta", inner_planets_sky_file},
                     {"saturn.sta", saturn_sky_file}};
    for (const auto& prepared : kPrepared) {
        OutputFile sky = binary_file(std::string("data3/grabbag/") + prepared.name, prepared.file());
        sky.contents = "a sky the help's links load: our own";
        add_file(tree, sky, report);
    }
    static const struct {
        const char* stub;
        const char* title;
        std::string (*file)();
    } kEvents[] = {{"eclip27", "Total solar eclipse, 2 Aug 2027", eclipse_2027_sky_file},
                   {"perseid", "Perseid meteors, 12 Aug 2027", perseids_2027_sky_file}};
    Xref_entries event_list = {{"gal_jup", "Jupiter and its large moons"}};
    for (const auto& event : kEvents) {
        OutputFile sky = binary_file(std::string("data2/events/") + event.stub + ".sta", event.file());
        sky.contents = std::string("a saved event of the events list: ") + event.title + ": our own";
        add_file(tree, sky, report);
        event_list.push_back({event.stub, event.title});
    }
    OutputFile list = xref_list_file("data2/events/eventsxr.txt", event_list);
    list.contents = "the saved events with their titles: our own";
    add_file(tree, list, report);
    OutputFile moons = binary_file("data2/events/gal_jup.sta", galilean_moons_sky_file());
    moons.contents = "the toolbox's view of Jupiter and its large moons: our own";
    add_file(tree, moons, report);
    OutputFile first = binary_file("data2/events/default.sta", first_sky_file());
    first.contents = "the sky of a start without a saved sky, looking south over the landscape: our own";
    add_file(tree, first, report);
    OutputFile reset = binary_file("data2/events/reset.sta", reset_sky_file());
    reset.contents = "the display the reset command brings back: our own";
    add_file(tree, reset, report);
    // The navigator's markers switch brings back the standard display when it turns them off.
    OutputFile markers_off = binary_file("data2/events/navmark.sta", reset_sky_file());
    markers_off.contents = "the display the navigator's markers switch brings back: our own";
    add_file(tree, markers_off, report);
    OutputFile quick_view = binary_file("data2/events/qv.sta", quick_view_sky_file());
    quick_view.contents = "the switches and field of view of the quick views: our own";
    add_file(tree, quick_view, report);
}
