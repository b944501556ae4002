// The tool windows' dialogs: dialog 128 + n is window n.  The look every window follows:
// - a document window without grow box, with a close box; its rectangle is where it opens the
//   first time (afterwards it opens where the user left it);
// - 16 pixels of margin inside the window, 12 between neighbouring controls, 8 between rows;
// - push buttons 20 high and 80 wide in one row along the bottom; OK (item 1) at the right,
//   outlined as the default button; Cancel or Help (item 2) left of it;
// - check boxes and pop-up boxes 18 to 20 high, left-aligned in columns;
// - groups are parted by engraved lines drawn over user items 2 pixels thick; a line the layout
//   has no use for lies outside the window;
// - texts are short, in sentence case, without a closing full stop on labels.

// Window 15, the text viewer: a text file in a framed, scrolling area (item 2) with its
// scroll bar beside it (item 3, where the scroll bar control is made).
DLOG 143 "TEXT_VIEWER" {
    rect 130 60 530 580
    kind nogrow
    closebox
    title "Notes"
}
DITL 143 {
    1 button rect 364 424 384 504 "Close"
    2 user rect 16 16 352 489 disabled
    3 user rect 16 488 352 504
}

// Window 16, the deep-sky legend: the symbol of each kind of deep-sky object with its name,
// drawn in a sunken box by the window's build procedure; Close (item 1) under it.
DLOG 144 "DSO_LEGEND" {
    rect 130 120 268 262
    kind nogrow
    closebox
    title "Deep sky"
}
DITL 144 {
    1 button rect 106 31 126 111 "Close"
}

// The list windows: the pop-up (item 3) offers the entries of a list; OK hands the chosen one
// to the window's action.  19 the general list, 30 centre on another object, 32 lock the view
// on an object, 33 the viewpoint on another body; each opener gives the window its title.
DLOG 147 "LV_NOSORT" {
    rect 130 120 236 440
    kind nogrow
    closebox
    title "Choose"
}
DITL 147 {
    1 button rect 70 224 90 304 "OK"
    2 button rect 70 132 90 212 "Cancel"
    3 user rect 20 16 40 304
}

DLOG 158 "LV_NOSORT" {
    rect 130 120 236 440
    kind nogrow
    closebox
    title "Centre on"
}
DITL 158 {
    1 button rect 70 224 90 304 "Centre"
    2 button rect 70 132 90 212 "Cancel"
    3 user rect 20 16 40 304
}

DLOG 160 "LV_NOSORT" {
    rect 130 120 236 440
    kind nogrow
    closebox
    title "Lock the view on"
}
DITL 160 {
    1 button rect 70 224 90 304 "Lock"
    2 button rect 70 132 90 212 "Cancel"
    3 user rect 20 16 40 304
}

DLOG 161 "LV_NOSORT" {
    rect 130 120 236 440
    kind nogrow
    closebox
    title "View from"
}
DITL 161 {
    1 button rect 70 224 90 304 "View"
    2 button rect 70 132 90 212 "Cancel"
    3 user rect 20 16 40 304
}

// Window 90, the start-up preferences: the check boxes 4 to 12 in two columns under a note
// (item 3), engraved lines at items 13 and 15 (horizontal) and 14 (vertical, between the
// columns).  With only Help and OK in its button row the window has no group of buttons for the
// vertical line 16 to part from Help, so that line lies outside the window.
DLOG 218 "STARTUP_PREFS" {
    rect 130 120 378 600
    kind nogrow
    closebox
    title "Start-up preferences"
}
DITL 218 {
    1 button rect 212 384 232 464 "OK"
    2 button rect 212 16 232 96 "Help"
    3 static rect 16 16 48 464 "These choices take effect the next time Vantrel X starts." disabled
    4 checkbox rect 64 16 82 212 "Open the navigator"
    5 checkbox rect 64 232 82 464 "Expert menus"
    6 checkbox rect 90 16 108 212 "Open tonight's sky"
    7 checkbox rect 90 232 108 464 "Distances in kilometres"
    8 checkbox rect 116 16 134 212 "Open the planet selector"
    9 checkbox rect 170 16 188 464 "Save the settings on quitting"
    10 checkbox rect 116 232 134 464 "Use the quick-view profile"
    11 checkbox rect 142 232 160 464 "Play music with the splash screen"
    12 checkbox rect 142 16 160 212 "Maximise the sky window"
    13 user rect 54 16 56 464 disabled
    14 user rect 62 221 162 223 disabled
    15 user rect 164 16 166 464 disabled
    16 user rect 1000 1000 1010 1002 disabled
}

// Window 11, date and time: the local time (9) with its arrows (10 later, 11 earlier), daylight
// saving (12), the month pop-up (14), day (15) and year (18) with their arrows (16, 17 and 19,
// 20), BC (21), the zone (23), the Julian date, day of the year and universal time lines (24 to
// 26), the place lines (27, 28) and the place button (7).  Labels at the free items 8, 13 and
// 22; engraved lines at 29, 30 (down) and 31 to 34 (across).
DLOG 139 "WHEN_WHERE" {
    rect 130 120 418 600
    kind nogrow
    closebox
    title "Date and time"
}
DITL 139 {
    1 button rect 252 384 272 464 "OK"
    2 button rect 252 292 272 372 "Cancel"
    3 button rect 252 16 272 96 "Help"
    4 button rect 79 384 99 464 "Now"
    5 button rect 252 108 272 188 "Save place"
    6 button rect 252 200 272 280 "Apply"
    7 button rect 199 384 219 464 "Place…"
    8 static rect 17 16 33 96 "Local time" disabled
    9 edit rect 17 104 33 186 ""
    10 user rect 15 190 25 206
    11 user rect 25 190 35 206
    12 checkbox rect 16 232 34 464 "Daylight saving"
    13 static rect 51 16 67 96 "Date" disabled
    14 user rect 49 104 69 214
    15 edit rect 51 224 67 256 ""
    16 user rect 49 260 59 276
    17 user rect 59 260 69 276
    18 edit rect 51 288 67 340 ""
    19 user rect 49 344 59 360
    20 user rect 59 344 69 360
    21 checkbox rect 50 376 68 464 "BC"
    22 static rect 81 16 97 96 "Zone (h W)" disabled
    23 edit rect 81 104 97 160 ""
    24 static rect 120 16 136 364 "" disabled
    25 static rect 140 16 156 364 "" disabled
    26 static rect 160 16 176 364 "" disabled
    27 static rect 194 16 210 364 "" disabled
    28 static rect 214 16 230 364 "" disabled
    29 user rect 190 374 234 376 disabled
    30 user rect 76 374 102 376 disabled
    31 user rect 110 16 112 464 disabled
    32 user rect 184 16 186 464 disabled
    33 user rect 240 16 242 464 disabled
    34 user rect 42 16 44 464 disabled
}

// Window 68, location: the world map (28, a click sets the place), the latitude and longitude
// in degrees (12, 13) and minutes (14, 15) with their arrows (16 to 23) and hemispheres (26,
// 27), the button that shows the typed place on the map (11), the city lists (4 to 10).  Labels
// at the free items 24 and 25; engraved lines at 29, 31, 33, 35 (across) and 30, 32, 34, 36
// (down).
DLOG 196 "LOCATION" {
    rect 130 140 458 724
    kind nogrow
    closebox
    title "Place"
}
DITL 196 {
    1 button rect 292 488 312 568 "OK"
    2 button rect 292 396 312 476 "Cancel"
    3 button rect 292 16 312 96 "Help"
    4 button rect 216 16 236 148 "N. & C. America"
    5 button rect 216 156 236 288 "South America"
    6 button rect 244 16 264 148 "Asia"
    7 button rect 216 436 236 568 "Africa"
    8 button rect 216 296 236 428 "Europe"
    9 button rect 244 156 264 288 "Pacific"
    10 button rect 244 296 264 428 "Observatories"
    11 button rect 114 392 134 568 "Show on map"
    12 edit rect 36 392 52 432 ""
    13 edit rect 84 392 100 432 ""
    14 edit rect 36 462 52 490 ""
    15 edit rect 84 462 100 490 ""
    16 user rect 34 436 44 452
    17 user rect 44 436 54 452
    18 user rect 82 436 92 452
    19 user rect 92 436 102 452
    20 user rect 34 494 44 510
    21 user rect 44 494 54 510
    22 user rect 82 494 92 510
    23 user rect 92 494 102 510
    24 static rect 16 392 32 568 "Latitude" disabled
    25 static rect 64 392 80 568 "Longitude" disabled
    26 static rect 36 518 52 568 ""
    27 static rect 84 518 100 568 ""
    28 user rect 16 16 196 376
    29 user rect 58 392 60 568 disabled
    30 user rect 16 384 196 386 disabled
    31 user rect 146 392 148 568 disabled
    32 user rect 34 456 54 458 disabled
    33 user rect 204 16 206 568 disabled
    34 user rect 82 456 102 458 disabled
    35 user rect 280 16 282 568 disabled
    36 user rect 156 384 196 386 disabled
}

// Window 40, clock control: the step amount from the pop-up (3) or the slider (17, its amount
// shown at 20, one step slower or faster with 18 and 19), the unit (4), single steps back and
// forward (9, 11), tracking back and forward (8, 12) and item 10, which leaves the amount
// pop-up without a choice.  Labels at the free items 5 to 7; engraved lines at 13, 15 (across)
// and 14, 16 (down).
DLOG 168 "CLOCK_CONTROL" {
    rect 130 160 362 560
    kind nogrow
    closebox
    title "Clock step"
}
DITL 168 {
    1 button rect 196 304 216 384 "Close"
    2 button rect 196 16 216 96 "Help"
    3 user rect 16 120 36 200
    4 user rect 16 212 36 384
    5 static rect 18 16 34 112 "Step by" disabled
    6 static rect 58 16 74 112 "Or slide" disabled
    7 static rect 140 16 156 112 "Move the date" disabled
    8 user rect 134 120 162 148
    9 user rect 134 156 162 184
    10 user rect 134 192 162 220
    11 user rect 134 228 162 256
    12 user rect 134 264 162 292
    13 user rect 46 16 48 384 disabled
    14 user rect 54 112 116 114 disabled
    15 user rect 124 16 126 384 disabled
    16 user rect 130 300 166 302 disabled
    17 user rect 58 120 74 330
    18 button rect 84 120 104 150 "-"
    19 button rect 84 160 104 190 "+"
    20 static rect 86 200 102 330 "" disabled
}

// Window 57, find a star: the designation or number (4), searched by name, HD or SAO number
// (radio buttons 5 to 7); engraved lines at 8, 11 (across) and 9, 10 (down).
DLOG 185 "CENTER_STAR" {
    rect 130 160 310 520
    kind nogrow
    closebox
    title "Find a star"
}
DITL 185 {
    1 button rect 144 264 164 344 "Find"
    2 button rect 144 172 164 252 "Cancel"
    3 button rect 144 16 164 96 "Help"
    4 edit rect 18 16 34 344 ""
    5 radio rect 56 16 74 120 "Name"
    6 radio rect 56 128 74 232 "HD number"
    7 radio rect 56 240 74 344 "SAO number"
    8 user rect 44 16 46 344 disabled
    9 user rect 56 123 74 125 disabled
    10 user rect 56 235 74 237 disabled
    11 user rect 132 16 134 344 disabled
    12 static rect 90 16 126 344 "Names are designations such as alf CMa or 58 Ori." disabled
}

// The entry windows: one line of text (3), confirmed by item 1, cancelled by item 2; each
// opener gives the window its title.  21 centre on an object, 61 add the view to the search
// list, 65 the title of printed charts, 94 save the sky as an event, 95 install an event.
DLOG 149 "ENTER" {
    rect 140 160 236 520
    kind nogrow
    closebox
    title "Centre on an object"
}
DITL 149 {
    1 button rect 60 264 80 344 "Centre"
    2 button rect 60 172 80 252 "Cancel"
    3 edit rect 18 16 34 344 ""
}
DLOG 189 "ENTER" {
    rect 140 160 236 520
    kind nogrow
    closebox
    title "Add the view to the search list"
}
DITL 189 {
    1 button rect 60 264 80 344 "Add"
    2 button rect 60 172 80 252 "Cancel"
    3 edit rect 18 16 34 344 ""
}
DLOG 193 "ENTER" {
    rect 140 160 236 520
    kind nogrow
    closebox
    title "Title of printed charts"
}
DITL 193 {
    1 button rect 60 264 80 344 "OK"
    2 button rect 60 172 80 252 "Cancel"
    3 edit rect 18 16 34 344 ""
}
DLOG 222 "ENTER" {
    rect 140 160 236 520
    kind nogrow
    closebox
    title "Save the sky as an event"
}
DITL 222 {
    1 button rect 60 264 80 344 "Save"
    2 button rect 60 172 80 252 "Cancel"
    3 edit rect 18 16 34 344 ""
}
DLOG 223 "ENTER" {
    rect 140 160 236 520
    kind nogrow
    closebox
    title "Install an event"
}
DITL 223 {
    1 button rect 60 264 80 344 "Install"
    2 button rect 60 172 80 252 "Cancel"
    3 edit rect 18 16 34 344 ""
}

// Window 9, about: the program's title and date (2), more (4) opens window 10.
DLOG 137 "about_box" {
    rect 130 200 290 600
    kind nogrow
    closebox
    title "About Vantrel X"
}
DITL 137 {
    1 button rect 124 304 144 384 "OK"
    2 static rect 16 16 36 384 "" disabled
    3 static rect 44 16 112 384 "A planetarium for the desktop: the sky from any place and time, or from out in the solar system." disabled
    4 button rect 124 212 144 292 "More…"
}

// Window 10, the second about box: the sources of the data (3).
DLOG 138 "about_who_box" {
    rect 130 210 330 610
    kind nogrow
    closebox
    title "The data"
}
DITL 138 {
    1 button rect 164 304 184 384 "OK"
    2 static rect 16 16 36 384 "Built from public catalogues:" disabled
    3 static rect 44 16 152 384 "stars of the Hipparcos and Tycho catalogues, OpenNGC deep-sky objects, constellations of d3-celestial, cities of the KStars database, small bodies of the JPL Small-Body Database and the NASA Blue Marble Earth. See data/SOURCES for each file."
}

// Window 50, the message window: two lines of text drawn in a bevelled box; centred.
DLOG 178 "MESSAGE" {
    rect 200 200 280 600
    kind plain
}
DITL 178 {
    1 user rect 0 0 80 400 disabled
}

// Window 34, making a movie: a new movie file (4), recording (5), the clock window (6); how
// long each frame lasts (8, with its label 7) and the area recorded (10, label 9); what goes
// into the frames (11 to 13); Done (1) finishes the movie, Delete (2) finishes it and offers to
// remove the file.  Engraved lines at 14, 16, 18 (down) and 15, 17 (across).
DLOG 162 "ANIM_WINDOW" {
    rect 130 60 302 696
    kind nogrow
    closebox
    title "Movie"
}
DITL 162 {
    1 button rect 136 540 156 620 "Done"
    2 button rect 136 448 156 528 "Delete"
    3 button rect 136 16 156 96 "Help"
    4 button rect 16 16 36 136 "New Movie…"
    5 button rect 48 16 68 136 "Record"
    6 button rect 80 16 100 136 "Clock…"
    7 static rect 16 164 32 372 "Each frame lasts (1/60 s)" disabled
    8 user rect 34 164 54 372
    9 static rect 72 164 88 372 "Area recorded" disabled
    10 user rect 90 164 110 372
    11 checkbox rect 16 400 34 620 "Record the status read-out"
    12 checkbox rect 44 400 62 620 "Keep the planets from turning"
    13 checkbox rect 72 400 90 620 "Draw the planets as globes"
    14 user rect 16 148 110 150 disabled
    15 user rect 122 16 124 620 disabled
    16 user rect 16 384 110 386 disabled
    17 user rect 62 164 64 372 disabled
    18 user rect 132 108 160 110 disabled
}

// Window 81, stopping an animation run.
DLOG 209 "ANIM_STOP" {
    rect 140 200 212 400
    kind nogrow
    title "Animation"
}
DITL 209 {
    1 button rect 36 104 56 184 "Stop"
    2 static rect 12 16 28 184 "The sky is moving" disabled
}

// Window 83, the movie just recorded: its file (4) and its size (5); Play (3) shows it.
// Engraved lines at 6, 8 (across) and 7, 9 (down).
DLOG 211 "ANIM_TEST" {
    rect 130 120 286 576
    kind nogrow
    closebox
    title "The movie"
}
DITL 211 {
    1 button rect 120 360 140 440 "Close"
    2 button rect 120 16 140 96 "Help"
    3 button rect 120 256 140 336 "Play"
    4 static rect 20 16 68 440 "" disabled
    5 static rect 76 16 92 440 "" disabled
    6 user rect 104 16 106 440 disabled
    7 user rect 116 108 144 110 disabled
    8 user rect 10 16 12 440 disabled
    9 user rect 116 348 144 350 disabled
}

// Window 91, the splash screen: borderless, black; start-up covers the whole screen with it and
// draws the picture.
DLOG 219 "SPLASH_SCREEN" {
    rect 0 0 480 640
    kind plain
}
DITL 219 {
    1 user rect 0 0 1 1 disabled
}

// Window 31, orbit entry: comet or asteroid (6, 7), the name (10), the trace colour pop-up
// (12), the date with its arrows (14 to 20), the elements (24 to 37), the size element's pop-up
// (45) and value (46); engraved lines at 8, 47, 49, 51, 53 (across) and 48, 50, 52, 54 (down).
DLOG 159 "NEW_ORBIT" {
    rect 130 130 430 610
    kind nogrow
    closebox
    title "New orbit"
}
DITL 159 {
    1 button rect 262 392 282 464 "Close"
    2 button rect 262 16 282 96 "Help"
    3 button rect 262 108 282 188 "Load…"
    4 button rect 262 200 282 280 "Try"
    5 button rect 262 312 282 380 "Save"
    6 radio rect 16 16 34 110 "Comet"
    7 radio rect 16 116 34 210 "Asteroid"
    8 user rect 72 16 74 464 disabled
    9 static rect 51 16 67 96 "Name" disabled
    10 edit rect 51 104 67 464 ""
    11 static rect 17 246 33 300 "Colour" disabled
    12 user rect 15 304 35 464
    13 static rect 82 16 98 464 "Date of perihelion (comet) or of the elements (asteroid)" disabled
    14 edit rect 108 16 124 70 ""
    15 user rect 106 74 116 90
    16 user rect 116 74 126 90
    17 edit rect 108 104 124 160 ""
    18 user rect 106 164 116 180
    19 user rect 116 164 126 180
    20 edit rect 108 194 124 270 ""
    21 static rect 108 280 124 464 "year, month, day.fraction" disabled
    22 static rect 0 0 0 0 "" disabled
    23 static rect 150 16 166 160 "Eccentricity e" disabled
    24 edit rect 150 164 166 226 ""
    25 static rect 0 0 0 0 "" disabled
    26 static rect 176 16 192 160 "Long. of perihelion °" disabled
    27 edit rect 176 164 192 226 ""
    28 static rect 202 16 218 160 "Ascending node °" disabled
    29 edit rect 202 164 218 226 ""
    30 static rect 228 16 244 160 "Period, years" disabled
    31 edit rect 228 164 244 226 ""
    32 static rect 150 246 166 390 "Inclination °" disabled
    33 edit rect 150 394 166 464 ""
    34 static rect 176 246 192 390 "Mean anomaly °" disabled
    35 edit rect 176 394 192 464 ""
    36 static rect 202 246 218 390 "Arg. of perihelion °" disabled
    37 edit rect 202 394 218 464 ""
    38 static rect 0 0 0 0 "" disabled
    39 static rect 0 0 0 0 "" disabled
    40 static rect 0 0 0 0 "" disabled
    41 static rect 0 0 0 0 "" disabled
    42 static rect 0 0 0 0 "" disabled
    43 static rect 0 0 0 0 "" disabled
    44 static rect 0 0 0 0 "" disabled
    45 user rect 226 246 246 390
    46 edit rect 228 394 244 464 ""
    47 user rect 136 16 138 464 disabled
    48 user rect 146 236 248 238 disabled
    49 user rect 252 16 254 464 disabled
    50 user rect 106 96 126 98 disabled
    51 user rect 42 16 44 464 disabled
    52 user rect 106 186 126 188 disabled
    53 user rect 290 16 292 464 disabled
    54 user rect 262 296 282 298 disabled
}

// Window 3, set the viewpoint: the heliocentric latitude (8), longitude (9) and distance (10)
// beside their labels (5 to 7); engraved lines at 11, 12 (across) and 13, 14 (down: between the
// labels and the fields, between Help and the other buttons).
DLOG 131 "SET_VIEWPOINT" {
    rect 130 150 288 538
    kind nogrow
    closebox
    title "Set the viewpoint"
}
DITL 131 {
    1 button rect 122 292 142 372 "OK"
    2 button rect 122 200 142 280 "Cancel"
    3 button rect 122 108 142 188 "Apply"
    4 button rect 122 16 142 96 "Help"
    5 static rect 18 16 34 248 "Heliocentric latitude (degrees)" disabled
    6 static rect 46 16 62 248 "Heliocentric longitude (degrees)" disabled
    7 static rect 84 16 100 248 "Distance from the Sun (AU)" disabled
    8 edit rect 16 268 34 372 ""
    9 edit rect 44 268 62 372 ""
    10 edit rect 82 268 100 372 ""
    11 user rect 72 16 74 372 disabled
    12 user rect 110 16 112 372 disabled
    13 user rect 16 256 100 258 disabled
    14 user rect 122 101 142 103 disabled
}

// Window 4, viewpoint preferences: what the view from off the Earth draws (check boxes 4 to 7;
// 5 only while 4 is on) and the step of the AU grid (pop-up 9 beside its label 8); engraved
// lines at 10, 12 (across) and 11, 13 (down: between the grid and its step, between Help and
// the other buttons).
DLOG 132 "VP_PREFS" {
    rect 130 150 312 530
    kind nogrow
    closebox
    title "Viewpoint preferences"
}
DITL 132 {
    1 button rect 146 284 166 364 "OK"
    2 button rect 146 192 166 272 "Apply"
    3 button rect 146 16 166 96 "Help"
    4 checkbox rect 16 16 34 364 "Orbits"
    5 checkbox rect 42 36 60 364 "Lines from the orbits down to the ecliptic"
    6 checkbox rect 68 16 86 364 "Lines from the bodies down to the ecliptic"
    7 checkbox rect 106 16 124 180 "AU grid on the ecliptic"
    8 static rect 108 196 124 240 "Step" disabled
    9 user rect 105 244 125 364
    10 user rect 96 16 98 364 disabled
    11 user rect 104 186 126 188 disabled
    12 user rect 134 16 136 364 disabled
    13 user rect 146 101 166 103 disabled
}

// Window 82, the planet selector: what a click on a body does (radio buttons 3 to 5), one
// button per body in the program's order (6 to 16, titled with the bodies' names, which the
// window matches against the body stood on) and the loaded objects (17).
DLOG 210 "CENTER_PLANETS_V11" {
    rect 130 40 402 236
    kind nogrow
    closebox
    title "Planets"
}
DITL 210 {
    1 button rect 236 100 256 180 "Close"
    2 button rect 236 16 256 96 "Help"
    3 radio rect 12 16 30 180 "Centre on it"
    4 radio rect 32 16 50 180 "Hover around it"
    5 radio rect 52 16 70 180 "Stand on it"
    6 button rect 80 16 100 96 "Mercury"
    7 button rect 80 100 100 180 "Venus"
    8 button rect 104 16 124 96 "Earth"
    9 button rect 104 100 124 180 "Mars"
    10 button rect 128 16 148 96 "Jupiter"
    11 button rect 128 100 148 180 "Saturn"
    12 button rect 152 16 172 96 "Uranus"
    13 button rect 152 100 172 180 "Neptune"
    14 button rect 176 16 196 96 "Pluto"
    15 button rect 176 100 196 180 "Sun"
    16 button rect 200 16 220 96 "Moon"
    17 button rect 200 100 220 180 "Others…"
}

// Window 96, load spacecraft: one check box per craft (5 to 11), titled with the names the
// craft's orbit files give them (a box counts as loaded when a loaded craft's name begins with
// its title); the missions' page (4) beside Help (3); engraved lines at 12, 13 (across) and 14,
// 15 (down: between the two columns of boxes, between the help buttons and the others); a note
// on what OK does at 16.
DLOG 224 "LOAD_SPACECRAFT_WINDOW" {
    rect 130 160 328 560
    kind nogrow
    closebox
    title "Spacecraft"
}
DITL 224 {
    1 button rect 162 304 182 384 "OK"
    2 button rect 162 212 182 292 "Cancel"
    3 button rect 162 16 182 96 "Help"
    4 button rect 162 108 182 188 "Missions"
    5 checkbox rect 16 16 34 188 "Galileo"
    6 checkbox rect 42 16 60 188 "Voyager 1"
    7 checkbox rect 68 16 86 188 "Voyager 2"
    8 checkbox rect 94 16 112 188 "Pioneer 10"
    9 checkbox rect 16 212 34 384 "Pioneer 11"
    10 checkbox rect 42 212 60 384 "Ulysses"
    11 checkbox rect 68 212 86 384 "Giotto"
    12 user rect 122 16 124 384 disabled
    13 user rect 152 16 154 384 disabled
    14 user rect 16 199 112 201 disabled
    15 user rect 162 199 182 201 disabled
    16 static rect 128 16 146 384 "OK loads the ticked craft and unloads the others." disabled
}

// Window 66, hover: the body and the distance to hover at (pop-ups 8 and 9), the automatic
// orbit's shape, rate and step (10 to 12), whether the viewpoint follows the hover place (6)
// and the globes' surface labels (7, and the further ones at 5); engraved lines at 18, 19, 22,
// 24 (across) and 20, 21, 23, 25 (down).
DLOG 194 "HOVER" {
    rect 130 60 436 440
    kind nogrow
    closebox
    title "Hover"
}
DITL 194 {
    1 button rect 270 284 290 364 "Go"
    2 button rect 270 192 290 272 "Close"
    3 button rect 270 16 290 96 "Help"
    4 button rect 270 108 290 180 "Apply"
    5 checkbox rect 226 16 244 364 "More surface labels"
    6 checkbox rect 174 16 192 364 "Follow the body as time runs"
    7 checkbox rect 200 16 218 364 "Surface labels"
    8 user rect 13 140 33 364
    9 user rect 41 140 61 364
    10 user rect 85 140 105 364
    11 user rect 113 140 133 364
    12 user rect 141 140 161 364
    13 static rect 16 16 32 124 "Body" disabled
    14 static rect 44 16 60 124 "Distance (radii)" disabled
    15 static rect 88 16 104 124 "Orbit" disabled
    16 static rect 116 16 132 124 "Orbit step" disabled
    17 static rect 144 16 160 124 "Step size" disabled
    18 user rect 72 16 74 364 disabled
    19 user rect 166 16 168 364 disabled
    20 user rect 13 130 61 132 disabled
    21 user rect 85 130 161 132 disabled
    22 user rect 254 16 256 364 disabled
    23 user rect 270 101 290 103 disabled
    24 user rect 300 16 302 364 disabled
    25 user rect 270 186 290 188 disabled
}

// Window 86, fly-by: the encounter (pop-up 5, its entries in the order of the records of
// flybys.dat), riding along with the craft (4); engraved lines at 6, 7 (across) and 8, 9
// (down, between the buttons).
DLOG 214 "FLYBY" {
    rect 130 60 266 400
    kind nogrow
    closebox
    title "Fly-by"
}
DITL 214 {
    1 button rect 98 244 118 324 "Close"
    2 button rect 98 152 118 232 "Show"
    3 button rect 98 16 118 96 "Help"
    4 checkbox rect 54 16 72 324 "Ride along with the craft"
    5 user rect 13 100 33 324
    6 user rect 44 16 46 324 disabled
    7 user rect 84 16 86 324 disabled
    8 user rect 98 101 118 103 disabled
    9 user rect 98 238 118 240 disabled
    10 static rect 16 16 32 96 "Encounter" disabled
}

// Window 80, the navigator: the map (13, a drawn item that takes clicks and drags) with the
// choice of map beside it (10 the celestial sphere, 11 the solar system, 12 the horizon), the
// buttons that find an object (3), list the constellations (4), open the date window (5) and
// the planet selector (6) and switch the markers (7); the information box (9) below the map;
// engraved lines at 8, 15, 16 (across) and 14, 17 (down).
DLOG 208 "NAVIGATOR" {
    rect 60 820 420 1244
    kind nogrow
    closebox
    title "Navigator"
}
DITL 208 {
    1 button rect 328 328 348 408 "Close"
    2 button rect 328 16 348 96 "Help"
    3 button rect 96 272 116 408 "Find…"
    4 button rect 120 272 140 408 "Constellations…"
    5 button rect 144 272 164 408 "Date and Time…"
    6 button rect 168 272 188 408 "Planets…"
    7 button rect 192 272 212 408 "Markers"
    8 user rect 228 16 230 408 disabled
    9 user rect 238 16 314 408 disabled
    10 radio rect 16 272 34 408 "Sky"
    11 radio rect 38 272 56 408 "Solar system"
    12 radio rect 60 272 78 408 "Horizon"
    13 user rect 16 16 216 256
    14 user rect 16 263 216 265 disabled
    15 user rect 320 16 322 408 disabled
    16 user rect 86 272 88 408 disabled
    17 user rect 328 106 348 108 disabled
}

// Window 84, the nearby stars in 3D: the map (12, drawn off screen and copied inside a bevelled
// frame 5 pixels in; a drag changes the range, a command-drag turns it), the names shown (4 the
// designations, 5 the common names, 6 none), lines to the Sun (7) and the table of the stars
// (2); engraved lines at 8, 10 (across) and 9, 11 (down).
DLOG 212 "STARS_IN_3D" {
    rect 130 380 570 900
    kind nogrow
    closebox
    title "Nearby Stars"
}
DITL 212 {
    1 button rect 408 424 428 504 "Close"
    2 button rect 408 108 428 208 "Star Table…"
    3 button rect 408 16 428 96 "Help"
    4 radio rect 16 380 34 504 "Designations"
    5 radio rect 38 380 56 504 "Names"
    6 radio rect 60 380 78 504 "No names"
    7 checkbox rect 96 380 114 504 "Lines to the Sun"
    8 user rect 86 380 88 504 disabled
    9 user rect 16 371 380 373 disabled
    10 user rect 396 16 398 504 disabled
    11 user rect 408 220 428 222 disabled
    12 user rect 16 16 380 360
}

// Windows 39 and 41, a picture at its own size: framed with a close box (39), or plain for the
// full-size view (41).  The picture sets the size.
DLOG 167 "FSI_WINDOW" {
    rect 130 60 370 380
    kind nogrow
    closebox
    title "Picture"
}
DITL 167 {
    1 user rect 0 0 1 1 disabled
}
DLOG 169 "FSI_WINDOW" {
    rect 0 0 240 320
    kind plain
}
DITL 169 {
    1 user rect 0 0 1 1 disabled
}

// Window 87, the progress of the ray-traced view: what is being done (1) over its bar (2).
DLOG 215 "PROGRESS" {
    rect 130 160 214 480
    kind nogrow
    title "Ray-traced view"
}
DITL 215 {
    1 static rect 16 16 32 304 "" disabled
    2 user rect 44 16 60 304 disabled
}
