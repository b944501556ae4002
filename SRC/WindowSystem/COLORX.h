// Palette and colours of the portable layer.  For now: the star-colour index of a magnitude,
// which the star loaders and the 3D object files store with each star.  Owns the one-entry
// cache of mag_to_color_indexX.
#pragma once

// The star-colour index (magnitude code) of a magnitude in tenths: 32 + 2 x the magnitude
// rounded to the nearest half, held within 28..63.
long mag_to_color_indexX(long magnitude_tenths);
