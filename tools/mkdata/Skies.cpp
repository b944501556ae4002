// The authored skies (see Skies.h).
#include "Skies.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"

#include <algorithm>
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
    sky.frame_mode = 2;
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

void build_skies(DataTree& tree, Report& report)
{
    OutputFile moons = binary_file("data2/events/gal_jup.sta", galilean_moons_sky_file());
    moons.contents = "the toolbox's view of Jupiter and its large moons: our own";
    add_file(tree, moons, report);
    OutputFile reset = binary_file("data2/events/reset.sta", reset_sky_file());
    reset.contents = "the display the reset command brings back: our own";
    add_file(tree, reset, report);
    OutputFile quick_view = binary_file("data2/events/qv.sta", quick_view_sky_file());
    quick_view.contents = "the switches and field of view of the quick views: our own";
    add_file(tree, quick_view, report);
}
