// The sky-tonight windows: the start-up controls (window 73), a strip of picture buttons along
// the bottom of the screen, and the start-up sky (window 74), a full-screen panorama of the sky
// over the observer's horizon with the stars to magnitude 5, the planets and loaded comets and
// asteroids, the Moon and the Sun, the compass points, the landscape, a caption, the next event
// and the decorations of SKY2NITE_EGGS.  The landscape can be drawn with the pointer.  Owns
// Direction, ShowPoem, ShowSkyEggs and Vp_location.  Called by the start-up, the View menu, the
// host's item handlers of the two windows and the main loop.
#pragma once

#include "Toolbox/QuickDraw.h"

#include <cstdint>

struct Ic_cell_str;
struct Message_str;
struct State_str;

extern std::int32_t Direction;    // 2: south in the middle of the panorama; 1: north
extern std::uint8_t ShowPoem;     // the caption, the event line and the verse
extern std::uint8_t ShowSkyEggs;  // the surprise pictures and the date verses
extern std::int32_t Vp_location;  // view_mode at the panorama's last drawing

inline constexpr std::int32_t kFaceNorth = 1;
inline constexpr std::int32_t kFaceSouth = 2;

// Hides the menu bar, opens windows 73 and 74 (initialised from a copy of the state) and draws
// the panorama.
void sky_tonightX(State_str* state);

void init_sky_tonight_control_window(State_str* state, long window);
void init_startup_sky_window(State_str* state, long window);
// Puts back the off-Earth view when the panorama was drawn from it, shows the navigator and
// planet-centre windows when they are open and the menu bar.
void close_startup_sky_window(State_str* state, long window);
void build_startup_controls_window(State_str* state, long window);
void build_startup_sky_window(State_str* state, long window);
long process_startup_controls_window(State_str* state, Message_str* message, long window);
long process_startup_sky_window(State_str* state, Message_str* message, long window);

// The panorama's mapping: azimuth across the whole width (one turn), altitude from 90 degrees
// at the top to 0 at the bottom of `rect`; angles in radians.
void coords_to_xy_skywin(double azimuth, double altitude, const Rect* rect, long* x, long* y, long direction);
void xy_to_coords_skywin(long x, long y, const Rect* rect, double* azimuth, double* altitude, long direction);

// The layers of the panorama, each in the panorama's mapping on `surface`.
long draw_startup_window_stars(State_str* state, Ic_cell_str** cells, long surface, const Rect* rect, long frame,
                               long faintest, long direction);
void draw_startup_window_planets(State_str* state, long surface, const Rect* rect, long direction);
void draw_startup_sun_moon(State_str* state, long surface, const Rect* rect, long direction);
void draw_startup_idents(State_str* state, long surface, const Rect* rect, long direction);
void draw_startup_landscape(State_str* state, long surface, const Rect* rect, long direction);

// Sets the landscape's altitude at azimuth `azimuth` (thousandths of a radian) to `altitude`,
// after removing the points swept over since `previous` (negative: none).  A profile of 179
// points or more takes no new point (a beep).
void ReplaceLandscapeCoord(std::int16_t azimuth, std::int16_t previous, std::int16_t altitude);

// The buttons of window 73, 1 to 9: start the sky, today's help page, the month calendar, quit,
// now, sunrise, sunset, face north, face south.
void startup_controls_action(State_str* state, short item);
// (ShowPoem, ShowSkyEggs) one step on: (1, 1), (0, 1), (0, 0), (1, 0), and round again.
void cycle_startup_sky_switches();
