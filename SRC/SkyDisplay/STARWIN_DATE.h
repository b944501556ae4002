// The sky window after a change of date or time: the bodies moved, a viewpoint riding on one of
// them carried along, then the whole sky or the front stage redrawn.  Owns no globals.  Called
// by the clock, the date windows, the menu commands, time-lapse tracking and fly-by mode.
#pragma once

struct State_str;

// After a change of date or time: moves the bodies (and a viewpoint riding on one of them) and
// redraws all or the front stage only.
void update_display_to_new_date(State_str* state);
// A viewpoint riding on a body takes the body's heliocentric place (the Sun's: just above its
// surface); a craft without an orbit for the date leaves it where it was, detached and looking
// at the Sun.  The result of that centring, else 1.
long update_vp_location(State_str* state);
