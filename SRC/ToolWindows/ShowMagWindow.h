// The limiting-magnitude window (window 22): the faintest stars the sky view draws, typed in,
// stepped with two arrows or set by the presets 6 and 16, applied to the live record at once.
// Owns Stars_mag (the magnitude last applied) and Stars_gsc_mag (the guide stars' limit code).
// Bound into the window table; its items are clicked through the host's item handler.
#pragma once

struct State_str;
struct Message_str;

// The items of window 22.
enum Show_mag_item : short {
    kMagOk = 1,
    kMagPreset16 = 2,
    kMagHelp = 3,
    kMagPreset6 = 4,
    kMagApply = 5,
    kMagField = 6,
    kMagUp = 7,
    kMagDown = 8,
};

extern double Stars_mag;
extern long Stars_gsc_mag;

// The limit code of a magnitude (32 + 2 m, to the nearest half magnitude, 28 to 63; 16 and
// fainter 63).
long show_mag_code(double magnitude);
// The magnitude a limit code stands for, to the half magnitude: (code - 32) / 2, and 16 for the
// faintest code, 63, which stands for 16 and fainter.
double show_mag_magnitude(long code);

void init_show_mag_window(State_str* state, long win);
void build_show_mag_window(State_str* state, long win);
long process_show_mag_window(State_str* state, Message_str* message, long win);
// The actions of items 1 to 5: apply (1 also closes), the presets 16 and 6; help opens by the
// help buttons' route.  A field that holds no number applies nothing (a beep, the limit shown
// again).
void show_mag_item_action(State_str* state, short item);
