// The Sun and Moon data window (window 47): the place, rise and set, distance, light time or
// phase and angular diameter of the Sun or of the Moon.  Owns Sun_moon_name and the statics of
// its build (re-entry guard, the body shown).  Opened by the identification; its host handlers
// are DoSunMoonDataContent and DoSunMoonDataItem.
#pragma once

struct State_str;
struct Message_str;

// The English name of the body shown ("Sun" or "Moon").
extern char Sun_moon_name[16];

// The whole distance shown for a distance in AU: kilometres with the units switch, else miles,
// truncated.
long shown_distance(const State_str* state, double au);
// The light time of a distance in AU as "h:mm:ss" (0.1386 hours to the AU).
void light_time_text(double au, char* out);
// The Moon's phase as a percentage: 0 at new Moon, 100 at full Moon (phase 0.5).
int moon_phase_percent(double phase);

// Builds window 47 for body `id` (1 the Sun, 2 the Moon; -1 keeps the body shown).
void build_sun_moon_data_window(State_str* state, long window, long id);
// The build procedure the window layer calls: the body stays the same.
void rebuild_sun_moon_data_window(State_str* state, long window);
void sun_moon_data_item(State_str* state, short item);
long process_sun_moon_data_window(State_str* state, Message_str* message, long window);
