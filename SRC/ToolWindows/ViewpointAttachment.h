// The viewpoint riding on a body of the solar system: the observer stands on a planet, the Sun,
// the Moon or a loaded comet, asteroid or spacecraft, and the off-Earth view follows it through
// time (the sky redraw takes its place as the viewpoint at every date change).  No globals.
// Called by the planet-centre window, the list window of the bodies, help links and the state
// loader.
#pragma once

struct State_str;

// Puts the observer on the body `name` and redraws; with flag 1 the view then looks at the Sun.
// "Earth" brings the observer home instead.  1 when the observer stands on the body; 0, after
// saying so, for a name that is no body (nothing then changes).  `window` is not used.
long attach_viewpoint(State_str* state, long window, char* name, long flags);
// The action of the list window of the bodies: attach_viewpoint without turning the view.
long attach_viewpoint_userproc(State_str* state, long window, char* name, long flags = 0);
// The body the viewpoint rides on is hidden while it does: shown again as the view leaves it.
void show_attached_body(State_str* state);
// The viewpoint stays where it is and no longer follows the body it rode on, which is shown again.
void detach_viewpoint(State_str* state);
// The body buttons of the planet-centre window agree with the viewpoint: all enabled, but for
// the Earth's on the Earth, or off it the button of the body ridden on (`attached` non-zero).
// Nothing while that window is closed.
void consistify_planet_lists(const char* name, long view_mode, long attached);
