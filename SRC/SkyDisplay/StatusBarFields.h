// The sky view's read-out: date and time, local sidereal time, the centre's coordinates, the
// horizon coordinates or the off-Earth viewpoint, and the field of view, written into the five
// fields of the status bar (surface 100) or as lines on a window.  No globals of its own.
// Called by the sky window's front stage, the main loop while the clock runs and the status
// bar's repaint.
#pragma once

struct State_str;

// Where a status text goes.
enum class Status_field { date_time, sidereal_time, centre, extra, field_of_view };

inline constexpr int Status_text_size = 160;
inline constexpr int Status_text_count = 5;

// The texts of show_infoX in their order, with the font-table entry they are written in.
struct Status_texts {
    long font = 0;
    int count = 0;
    struct {
        Status_field field;
        char text[Status_text_size];
    } texts[Status_text_count];
};

// The texts for `flags` (bit 0 date, time and sidereal time; bit 1 position and field) of the
// state; `extra_width` is the width in pixels of the status bar's extra field, which decides
// whether the off-Earth viewpoint's distance fits.
void status_texts(const State_str* state, long flags, long extra_width, Status_texts* out);
// Writes the texts of `flags` (bits as above; bit 2 writes them as lines 12 pixels apart on
// `window` from (x, y) downward instead of into the status bar's fields), each in the given
// text mode.  Nothing unless `window` is open.  The fifth and eighth arguments are not used.
void show_infoX(State_str* state, long window, long x, long y, long unused, long text_mode, long flags,
                long unused_too);
