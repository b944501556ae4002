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
    // Month names, kept in lower case: dates typed as text are matched against their first
    // three letters, and writers of dates capitalise them.
    179 "january"
    180 "february"
    181 "march"
    182 "april"
    183 "may"
    184 "june"
    185 "july"
    186 "august"
    187 "september"
    188 "october"
    189 "november"
    190 "december"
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
    440 "Cassini at Saturn"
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
    // The days the calendar reform of 1582 left out.
    563 "The days from 5 to 14 October 1582 do not exist: the Gregorian calendar follows 4 October with 15 October."
}

// The program's further strings: string n of list 141 (LoadExtraString).  18: the explore
// window's flashing hint; 19, 20: the name of the unit of distances shown beside every
// distance, chosen by the kilometres switch; 51, 52: the markers of the 12-hour clock in the
// date and time window (matched as they are written); 54: the sky window's title after a help
// link loaded a sky.
STR# 141 "Extra strings" {
    18 "Use the arrows to page through"
    19 "km"
    20 "miles"
    51 "pm"
    52 "am"
    54 "Vantrel X – a sky from the help (the help window keeps your page)"
}
