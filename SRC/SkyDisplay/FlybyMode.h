// Fly-by mode: a spacecraft's passage by a planet replayed from a record of flybys.dat (its
// planet-centred elements, the time of closest approach, the planet and the craft's name).
// The view hovers by the planet, the clock starts a day before closest approach and steps a
// minute at a time, and the craft's trail from a day before to a day after is drawn behind and
// in front of the planet's globe, each hour labelled, with the craft marked by its name.  With
// the ride-along option the viewpoint travels with the craft.  Near the planet the craft's
// offsets are magnified five times, as the moons' are beside the globes drawn five times their
// size.  The fly-by window (86) chooses the encounter.  Owns Fb_data, Fb_points and the hover
// angles of the fly-by.  Called by the sky redraw, the viewpoint update, the state loader, hover
// mode, the look-angle setting and the menus.
#pragma once

#include "Astronomy/Dates.h"

#include <cstdint>

struct Message_str;
struct State_str;

// One fly-by: the record read and the places last worked out.
struct Flyby_str {
    double q = 0;  // pericentre distance, AU
    double e = 0;
    double a = 0;                           // as read: a negative value is -q
    double i = 0, w = 0, node = 0, M0 = 0;  // radians, planet-centred ecliptic elements
    double n = 0;                           // mean motion, radians a day
    double ref_jd = 0;                      // closest approach, universal time
    double extra[4] = {};                   // kept as read
    double mass = 0;                        // of the planet, solar masses
    std::int16_t planet = 0;                // 101-109
    std::int32_t year = 0;
    std::int16_t month = 0;
    double day = 0;
    double shown_jd = 0;        // the instant last shown
    Long_point_str planet_pos;  // heliocentric, 20-mile units
    Long_point_str craft_pos;   // the planet plus the magnified offset
    std::int16_t count = 0;     // trail points
    char name[20] = {};
};

// One point of the trail: the magnified planet-centred offset, its screen place when drawn, its
// hours from closest approach, its colour (67 after closest approach, 17 up to it) and its date.
struct Flyby_point_str {
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t sx = 0, sy = 0;
    float hours = 0;
    std::int16_t colour = 0;
    double jd = 0;
};

inline constexpr int kFlybyPointsMax = 125;
inline constexpr double Flyby_units_per_au = 23238907.5;  // five times the heliocentric scale
inline constexpr double kFlybyTrailStep = 0.5;            // hours

extern Flyby_str Fb_data;
extern Flyby_point_str* Fb_points;  // kFlybyPointsMax points, kept until shut-down
extern float Fb_hlongt, Fb_hlat;    // the hover angles of the fly-by view
extern double Delta_hours;          // how long before closest approach the clock starts

// Reads record `number` (from 1) of the fly-by file `name` in the general-orbits folder into
// `out` (null: Fb_data); 1, or 0 when the file cannot be opened (reported), is of another kind
// or holds no such record (then `out` is unchanged).
long load_flyby_data(const char* name, long number, Flyby_str* out);
// The craft's place `hours` from closest approach into `point` (its x, y, z and jd): the
// magnified planet-centred offset, plus the planet's heliocentric place (kept in the record) with
// flag bit 1.  Returns the Julian date.
double get_flyby_position(double hours, Flyby_str* record, Flyby_point_str* point, long flag);
// The trail from `first` to below `end` hours in steps of `step` into `points` (null: Fb_points,
// allocated on first use); the 125th and later steps share the last point.
void generate_flyby_trail(Flyby_point_str* points, double first, double end, double step, long unused);
// The viewing state of a fly-by: hovering by planet `body` (Pnames order) at the angles and
// distance (radii), the view locked on it.
void go_into_flyby_mode(State_str* state, long body, double lon, double lat, double distance);
// Shows fly-by `number` of flybys.dat: the view by its planet, the clock a day before closest
// approach, the trail built and the sky drawn.  Nothing changes when the record cannot be read.
void process_show_flyby(State_str* state, long window, long number);
// Leaves fly-by mode, closes the fly-by window and gives back the switches the fly-by took.
void exit_flyby(State_str* state);
// Keeps the user's constellation figures and names, orbits and AU grid, and turns them off for
// the fly-by (the fly-by menu command, before its window opens).
void take_switches_for_flyby(State_str* state);
// The switches take_switches_for_flyby kept are set again as they were; nothing when none are kept.
void give_back_flyby_switches(State_str* state);
// The fly-by window closes: without a fly-by shown the switches are given back at once.
void close_flyby_window(State_str* state, long win);
// The viewpoint on the craft at the current date (the ride-along option).
void update_flyby_vp(State_str* state);
// The trail and the craft on `window`: mode 4 the points beyond the planet, 8 those before it.
void display_flyby_trail(long window, long mode);
// The craft at the current date, marked with its name, and the window's two text lines.
void show_flyby_object(State_str* state, long window, Flyby_str* record);
// The distance from the planet and the time to or since closest approach, on the back buffer.
void display_flyby_data(State_str* state, long window, Flyby_str* record);
// The true distance (km) of the craft from the planet, the magnification taken off.
double flyby_distance_km(const Flyby_str& record);

// The fly-by window.
enum Flyby_item : short {
    kFlybyClose = 1,
    kFlybyShow = 2,
    kFlybyHelp = 3,
    kFlybyRide = 4,
    kFlybyChoice = 5,
};
void init_flyby_window(State_str* state, long win);
void build_flyby_window(State_str* state, long win);
long process_flyby_window(State_str* state, Message_str* message, long win);
// The ride-along check box set to `on`: the viewpoint follows the craft or the hover place.
void set_flyby_ride(State_str* state, bool on);
