// Time-lapse tracking: the clock runs on in fixed steps while the sky stays still, and the
// planets, comets, asteroids, spacecraft, the Sun and the Moon leave their tracks across it (as
// lines, dots, date labels, drop lines, and with their pictures redrawn at each step) until the
// user clicks in the sky window.  The tracks go both onto the window and into its back buffer,
// and every line, dot and label is entered in the pick lists of slots 25, 26 and 27.  In hover
// mode (but round the Sun), in a fly-by and while the view is locked the steps redraw the whole
// view instead.  No globals (the Sun's and Moon's places are Misc's).  Called by the clock
// window and the toolbox.
#pragma once

struct State_str;

// Tracks with steps of `amount` units (those of add_to_time) until a click in the sky window;
// the display switches come back as they were, the date stays where the steps left it.
void advance_track(State_str* state, long amount, long unit);
// The plain time-lapse: steps and whole redraws until the click.
void advance_track_hover(State_str* state, long amount, long unit);
// One step of the Sun's and the Moon's tracks on `window` (the date is not read: the labels
// take gmt_date).
void display_tracker_sun_moon(State_str* state, long window, long date);
// One step of the tracks of list `slot` (5 planets, 19 comets and asteroids, 28 spacecraft), in
// palette colour `colour` or, for -1, each body's own.
void erase_tracker_objects(State_str* state, long slot, long colour, long view_mode);
// Pick entries: a line (two entries, the new end first, never split between buffers), a dot, a
// date label (the month in the code, year x 100 + day in the identifier).  An entry for which
// no buffer can be had is dropped.
void put_line_into_buffer(long slot, long x1, long y1, long x2, long y2, long unused);
void put_dot_into_buffer(long slot, long x, long y);
void put_date_into_buffer(long slot, long x, long y, long unused, long day, long month, long year);
