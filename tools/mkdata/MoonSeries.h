// The Moon's geocentric ecliptic place from the main terms of the ELP-2000/82 lunar theory as
// J. Meeus truncates it (Astronomical Algorithms, 2nd ed., 1998, chapter 47): about 10
// arcseconds, for the instants of the almanac's eclipses, where the program's own Moon, an
// abridged series of 19 longitude terms, is up to two arcminutes off and its instants minutes
// off.  Called by the calendar files.
#pragma once

struct Moon_ecliptic_place {
    double longitude;  // radians, 0..2 pi, the mean equinox of date
    double latitude;   // radians
};

// The place at `t`, Julian centuries of dynamical time (TT) from J2000.0, without the nutation.
Moon_ecliptic_place moon_ecliptic_of_date(double t);
