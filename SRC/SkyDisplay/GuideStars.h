// The guide-star layer of narrow fields: the stars Catalogues/GSC streams from the band files,
// put on the sky window or the printed page.
#pragma once

struct State_str;

// Draws the guide stars of the view into `window` (and `second` when it is 0 or more), in the
// frame of the catalogue stars; 1, or 0 when the field is wider than 5 degrees, the index or the
// file map cannot be loaded, or a band file cannot be opened.
long display_gsc(State_str* state, long window, long second);
// Draws the stars of one region whose sample declination is `dec` (radians); 1, or 0 when its
// band file cannot be opened or the print that runs was stopped.  A band file that breaks its
// format is told once, and its stars from the fault on are not drawn.
long display_gsc_bin_mox(State_str* state, long window, long second, long region, double dec);
