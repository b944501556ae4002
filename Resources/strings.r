// The program's numbered strings: string n of list 140 (LoadString, QorGetString).  Entries
// keep their numbers: the code asks for them by number.  Start-up fills its label tables from
// these: the orbit colours, the element types, the deep-sky classes, the weekdays, the month
// names, the AU grid steps, the display names of the Sun, Moon and planets, the render
// qualities, the fly-bys, the hover-orbit shapes, rates and steps.
STR# 140 "Strings" {
    // The program's title and build date.
    1 "Vantrel X"
    2 "December 2026"
    // The element type of a new orbit.
    51 "Semi-major axis"
    52 "Mean daily motion"
    53 "Perihelion distance"
    // The question before a drag or a click moves a view that is locked on an object (the
    // object's name in place of %s).
    85 "The view is locked on %s."
    // Deep-sky classes.
    89 "Star cluster"
    91 "Bright nebula"
    92 "Planetary nebula"
    93 "Galaxy"
    // Units of a clock step, the clock window's unit pop-up (its choice less one is the unit).
    108 "seconds"
    109 "minutes"
    110 "hours"
    111 "days"
    112 "weeks"
    113 "months"
    114 "years"
    // Month names, short and in lower case: dates typed as text are matched against their first
    // three letters, and writers of dates capitalise them and put a full stop after each but May
    // ("Dec. 24, 2026").
    179 "jan"
    180 "feb"
    181 "mar"
    182 "apr"
    183 "may"
    184 "jun"
    185 "jul"
    186 "aug"
    187 "sep"
    188 "oct"
    189 "nov"
    190 "dec"
    // Steps of the AU grid: the number at the start of each is the step in AU.
    242 "0.5 AU"
    243 "1 AU"
    244 "2 AU"
    245 "5 AU"
    246 "10 AU"
    247 "20 AU"
    // Display names of the Sun, the Moon and the planets Mercury to Pluto.
    354 "Sun"
    355 "Moon"
    356 "Mercury"
    357 "Venus"
    358 "Earth"
    359 "Mars"
    360 "Jupiter"
    361 "Saturn"
    362 "Uranus"
    363 "Neptune"
    364 "Pluto"
    // Weekdays, Sunday first.
    401 "Sunday"
    402 "Monday"
    403 "Tuesday"
    404 "Wednesday"
    405 "Thursday"
    406 "Friday"
    407 "Saturday"
    // Step amounts of the clock window's amount pop-up: the number each begins with is the amount.
    418 "1"
    419 "2"
    420 "5"
    421 "10"
    422 "15"
    423 "30"
    424 "60"
    // Colours of a new orbit, in the order of the orbit window's colour table.
    425 "Red"
    426 "Green"
    427 "Yellow"
    428 "Blue"
    429 "Grey"
    430 "Cyan"
    // Render qualities.
    431 "Low"
    432 "Medium"
    433 "High"
    // Fly-bys, in the order of the fly-by file (the pop-up's first entry, "none", is a message).
    434 "Voyager 1 at Jupiter"
    435 "Voyager 1 at Saturn"
    436 "Voyager 2 at Jupiter"
    437 "Voyager 2 at Saturn"
    438 "Voyager 2 at Uranus"
    439 "Voyager 2 at Neptune"
    // Hover orbits: shape, update rate and step.
    441 "Circle"
    442 "Ellipse"
    443 "Long ellipse"
    444 "Every 30 seconds"
    445 "Every 10 seconds"
    446 "Every 5 seconds"
    447 "1 degree"
    448 "2 degrees"
    449 "5 degrees"
    // The what's-up report: the date, Julian date and day of the year; the computer's clock; the
    // column headings; the columns of every body's line, each as wide as its heading (name up
    // or down, what stands for the rise and set of a body that does not rise or set, rise and
    // set, the planets' angular diameter, place in degrees and minutes, distance in AU and
    // light time); the Moon's distance and its age as a fraction of the month.
    450 "%s: %s"
    451 "     %s: %.2f"
    452 "     %s: %d"
    453 "%s: %s"
    454 "%s: %d"
    455 "%-10s%7s%8s%9s%9s %8s %8s  %5s %5s  %s"
    456 "*%-7s  "
    457 " %-7s  "
    458 " never rises"
    459 " up all day"
    460 " %8s %8s"
    461 "  %5.2f\""
    462 "%7s%8s%9s%9s"
    463 "  %5.2f %5s"
    465 "  %ld %s"
    466 ", age %.2f of the month"
    // The information windows' lines: each is "label: value", the value after the colon going
    // into a window item; \xA1 is the degree sign, and an angle reads as every degrees-and-minutes
    // text of the program does, "52\xA107'" (its degrees given as that text writes them).  468 a
    // place (right ascension, declination, altitude and azimuth), 469/470 rise and set, 471 the
    // Sun's distance and light time, 472 an angular diameter, 473 the Moon's distance, 474 its
    // phase, 475 to 478 places and distances of a body, 480 to 496 the star window's lines and
    // titles, 497 to 504 the deep-sky window's.
    468 "%s: %ldh %02ldm\r\n%s: %s\xA1%02ld'\r\n%s: %s\xA1%02ld'\r\n%s: %s\xA1%02ld'\r\n"
    469 "%s: %s\r\n"
    470 "%s: %s\r\n"
    471 "Distance: %2$ld %1$s\r\n%3$s: %4$s\r\n"
    472 "%s: %.2f %s\r\n"
    473 "%s: %ld %s\r\n"
    474 "%1$s: %3$d%% (%2$.3f of the month)\r\n"
    475 "%s: %s\xA1%02ld'\r\n"
    476 "%s: %s\xA1%02ld'\r\n"
    477 "%s: %.3f %s\r\n"
    478 "%s: %.4f %s\r\n"
    480 "%s: %s %s\r\n"
    481 "%s: %.1f arcsec\r\n"
    482 "%s %.2f"
    483 "%s, %s"
    484 "%.0s%s (%s), %s"
    485 "%.0s%s, %s"
    486 "%s: %s\r\n"
    487 "%s: %.2f mag\r\n"
    488 "%s: %.2f\r\n"
    490 "%s: %.3f %s\r\n"
    491 "%s: %.2f %s\r\n"
    492 "%s: %ld %s\r\n"
    493 "%s: %.2f\r\n"
    494 "%s: %.7f\xA1 a year\r\n"
    495 "%s: %.1f\r\n"
    496 "%s: %ld\r\n"
    497 "%s%s"
    498 "%s"
    499 "%s: %s\r\n"
    500 "%s: %.1f\r\n"
    501 "%s: %s\r\n"
    502 "%s: yes\r\n"
    503 "%s: \xD1\r\n"
    504 "%s: %.1f\r\n"
    // The narrowest field of a hover view, said once a run (text, title).
    509 "A hover view is at least one degree wide: the field is widened to one degree."
    510 "Hover mode"
    // The days the calendar reform of 1582 left out.
    563 "The days from 5 to 14 October 1582 do not exist: the Gregorian calendar follows 4 October with 15 October."
}

// The program's further strings: string n of list 141 (LoadExtraString).  18: the explore
// window's flashing hint; 19, 20: the name of the unit of distances shown beside every
// distance, chosen by the kilometres switch; 51, 52: the markers of the 12-hour clock in the
// date and time window (matched as they are written); 29, 30: the arrival text of hover mode; 53: the title of a meteor shower's
// notes; 54: the sky window's title after a help
// link loaded a sky; 55: the month calendar of a year without a calendar file.
STR# 141 "Extra strings" {
    // The aim panel: the declinations or altitudes of its grid lines, the scale under it in
    // right ascension (6 to 10) and in azimuth (11 to 15), the view centre's label.
    1 "60"
    2 "30"
    3 "0"
    4 "-30"
    5 "-60"
    6 "12h"
    7 "6h"
    8 "0h"
    9 "18h"
    10 "12h"
    11 "S"
    12 "W"
    13 "N"
    14 "E"
    15 "S"
    16 "View centre (RA, Dec)"
    17 "View centre (Az, Alt)"
    18 "Use the arrows to page through"
    19 "km"
    20 "miles"
    // The arrival text of hover mode: the body's name, the distance, the unit; the distance from
    // the Sun, the Sun's name, the unit.
    29 "Distance from %s: %ld %s"
    30 "%.0f from the %s (%s)"
    // The navigator's celestial globe: hours of right ascension on its equator.
    31 "0h"
    32 "6h"
    33 "12h"
    34 "18h"
    // Spectral peculiarities of the star data records' codes 1 to 49, by the code's last digit.
    35 "peculiar"
    36 "emission lines"
    37 "metallic lines"
    38 "strong silicon, strontium or chromium lines"
    39 "strong mercury and manganese lines"
    40 "weak helium lines"
    41 "strong helium lines"
    42 "strong barium lines"
    43 "strong carbon lines"
    44 "nebular lines"
    // The nearby-star map's directions: right ascension on its rings and the celestial poles.
    45 "0h"
    46 "6h"
    47 "12h"
    48 "18h"
    49 "North"
    50 "South"
    51 "pm"
    52 "am"
    53 "Meteor shower"
    54 "Vantrel X – a sky from the help (the help window keeps your page)"
    55 "The sky of"
    56 "No events are listed for this year."
}
