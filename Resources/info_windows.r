// The information windows that a click on the sky opens, the windows that choose which objects
// are shown, and the magnitude legends.  They follow the look at the top of windows.r: labels
// at the left of each row, the values right of them in the items the program fills, groups
// parted by engraved lines, the push buttons in one row along the bottom with Close (item 1)
// at the right.  Separator items a layout has no use for lie outside the window.

// Window 63, a star: its place now (61 to 68: RA, Dec, altitude, azimuth, rise and set time
// and azimuth), variable-star data (69 to 71), double-star data (72, 73), catalogue numbers (74
// HIP, 75 SAO, 76 HD) and physical data (77 to 84).  Labels at the free items 37 to 60.
DLOG 191 "STAR_PI" {
    rect 70 660 462 1236
    kind nogrow
    closebox
    title "Star"
}
DITL 191 {
    1 button rect 360 480 380 560 "Close"
    2 button rect 360 16 380 96 "Help"
    3 button rect 360 108 380 188 "Notes"
    4 button rect 360 200 380 280 "Centre"
    5 button rect 360 296 380 376 "Previous"
    6 button rect 360 388 380 468 "Next"
    7 user rect 136 16 138 280 disabled
    8 user rect 16 288 336 290 disabled
    9 user rect 1000 1000 1010 1002 disabled
    10 user rect 210 16 212 280 disabled
    11 user rect 264 16 266 280 disabled
    18 user rect 184 296 186 560 disabled
    19 user rect 1000 1000 1010 1002 disabled
    20 user rect 136 296 138 560 disabled
    21 user rect 1000 1000 1002 1010 disabled
    22 user rect 1000 1000 1010 1002 disabled
    23 user rect 1000 1000 1010 1002 disabled
    24 user rect 1000 1000 1002 1010 disabled
    25 user rect 1000 1000 1002 1010 disabled
    26 user rect 1000 1000 1010 1002 disabled
    27 user rect 1000 1000 1010 1002 disabled
    28 user rect 1000 1000 1002 1010 disabled
    29 user rect 1000 1000 1002 1010 disabled
    30 user rect 1000 1000 1010 1002 disabled
    31 user rect 1000 1000 1002 1010 disabled
    32 user rect 1000 1000 1010 1002 disabled
    33 user rect 1000 1000 1002 1010 disabled
    34 user rect 1000 1000 1010 1002 disabled
    35 user rect 346 16 348 560 disabled
    36 user rect 1000 1000 1010 1002 disabled
    37 static rect 16 16 32 116 "Right ascension" disabled
    38 static rect 36 16 52 116 "Declination" disabled
    39 static rect 56 16 72 116 "Altitude" disabled
    40 static rect 76 16 92 116 "Azimuth" disabled
    41 static rect 96 16 112 116 "Rises" disabled
    42 static rect 116 16 132 116 "Sets" disabled
    43 static rect 146 16 162 116 "Variable" disabled
    44 static rect 166 16 182 116 "Amplitude" disabled
    45 static rect 186 16 202 116 "Period (days)" disabled
    46 static rect 220 16 236 116 "Double star" disabled
    47 static rect 240 16 256 116 "Companion" disabled
    48 static rect 274 16 290 116 "HD" disabled
    49 static rect 294 16 310 116 "SAO" disabled
    50 static rect 314 16 330 116 "HIP" disabled
    51 static rect 16 296 32 404 "Distance" disabled
    52 static rect 36 296 52 404 "Spectrum" disabled
    53 static rect 56 296 72 404 "Peculiarity" disabled
    54 static rect 76 296 92 404 "Colour B-V" disabled
    55 static rect 96 296 112 404 "Blue magnitude" disabled
    56 static rect 116 296 132 404 "Absolute mag." disabled
    57 static rect 146 296 162 404 "Motion in RA" disabled
    58 static rect 166 296 182 404 "Motion in Dec" disabled
    59 static rect 194 296 334 560 "Motions in degrees a year; distances from the parallax; magnitudes visual unless named." disabled
    61 static rect 16 120 32 280 "" disabled
    62 static rect 36 120 52 280 "" disabled
    63 static rect 56 120 72 280 "" disabled
    64 static rect 76 120 92 280 "" disabled
    65 static rect 96 120 112 196 "" disabled
    66 static rect 116 120 132 196 "" disabled
    67 static rect 96 200 112 280 "" disabled
    68 static rect 116 200 132 280 "" disabled
    69 static rect 146 120 162 280 "" disabled
    70 static rect 166 120 182 280 "" disabled
    71 static rect 186 120 202 280 "" disabled
    72 static rect 220 120 236 280 "" disabled
    73 static rect 240 120 256 280 "" disabled
    74 static rect 314 120 330 280 "" disabled
    75 static rect 294 120 310 280 "" disabled
    76 static rect 274 120 290 280 "" disabled
    77 static rect 146 408 162 560 "" disabled
    78 static rect 166 408 182 560 "" disabled
    79 static rect 16 408 32 560 "" disabled
    80 static rect 36 408 52 560 "" disabled
    81 static rect 76 408 92 560 "" disabled
    82 static rect 116 408 132 560 "" disabled
    83 static rect 96 408 112 560 "" disabled
    84 static rect 56 408 72 560 "" disabled
    85 user rect 1000 1000 1010 1002 disabled
}

// Window 20, a deep-sky object: its small picture (10; the large one, when there is one, by
// 15), its place now (35 to 42; the rise and set rows 25 to 28 and 39 to 42 only when it rises
// and sets today, else the line 34), and its data (43 magnitude, 44 size, 45 type, 46 seen
// with the naked eye, 47 surface brightness).  Labels at the free items 20 to 24 and 29 to 33.
DLOG 148 "DSO_PIDAT" {
    rect 90 640 352 1220
    kind nogrow
    closebox
    title "Deep-sky object"
}
DITL 148 {
    1 button rect 224 484 244 564 "Close"
    2 button rect 224 16 244 96 "Help"
    3 button rect 224 108 244 188 "Notes"
    4 button rect 224 200 244 280 "Centre"
    5 button rect 224 300 244 380 "Previous"
    6 button rect 224 392 244 472 "Next"
    7 user rect 16 184 200 186 disabled
    10 user rect 16 16 176 176 disabled
    11 user rect 96 192 98 380 disabled
    12 user rect 16 388 200 390 disabled
    13 user rect 1000 1000 1002 1010 disabled
    14 user rect 1000 1000 1010 1002 disabled
    15 button rect 184 16 204 176 "Large picture"
    16 user rect 1000 1000 1010 1002 disabled
    17 user rect 1000 1000 1010 1002 disabled
    18 user rect 210 16 212 564 disabled
    19 user rect 1000 1000 1002 1010 disabled
    20 static rect 16 192 32 282 "RA" disabled
    21 static rect 36 192 52 282 "Declination" disabled
    22 static rect 56 192 72 282 "Altitude" disabled
    23 static rect 76 192 92 282 "Azimuth" disabled
    25 static rect 104 192 120 282 "Rises" disabled
    26 static rect 144 192 160 282 "Sets" disabled
    27 static rect 124 192 140 282 "toward" disabled
    28 static rect 164 192 180 282 "toward" disabled
    29 static rect 16 396 32 476 "Magnitude" disabled
    30 static rect 36 396 52 476 "Size" disabled
    31 static rect 56 396 72 476 "Type" disabled
    32 static rect 76 396 92 476 "Naked eye" disabled
    33 static rect 96 396 112 476 "Surface br." disabled
    34 static rect 104 192 140 380 "It does not rise or set today." disabled
    35 static rect 16 286 32 380 "" disabled
    36 static rect 36 286 52 380 "" disabled
    37 static rect 56 286 72 380 "" disabled
    38 static rect 76 286 92 380 "" disabled
    39 static rect 104 286 120 380 "" disabled
    40 static rect 144 286 160 380 "" disabled
    41 static rect 124 286 140 380 "" disabled
    42 static rect 164 286 180 380 "" disabled
    43 static rect 16 480 32 564 "" disabled
    44 static rect 36 480 52 564 "" disabled
    45 static rect 56 480 72 564 "" disabled
    46 static rect 76 480 92 564 "" disabled
    47 static rect 96 480 112 564 "" disabled
}

// Window 45, a planet, comet, asteroid or spacecraft: its place now (33 to 36) with rise and set
// (37 to 40), its place seen from the Sun (41 to 43) and from here (46 distance, 44 light time,
// 45 apparent diameter).  Item 3 opens its info packet.  Labels at the free items 10 to 18 and
// 23 to 25, 30 to 32.
DLOG 173 "PLANET_PIDAT" {
    rect 100 660 336 1196
    kind nogrow
    closebox
    title "Planet"
}
DITL 173 {
    1 button rect 196 440 216 520 "Close"
    2 button rect 196 16 216 96 "Help"
    3 button rect 196 108 216 188 "Explore"
    4 button rect 196 200 216 280 "Centre"
    6 user rect 184 16 186 520 disabled
    7 user rect 16 264 156 266 disabled
    8 user rect 1000 1000 1002 1010 disabled
    9 user rect 1000 1000 1010 1002 disabled
    10 static rect 16 16 32 116 "Right ascension" disabled
    11 static rect 36 16 52 116 "Declination" disabled
    12 static rect 56 16 72 116 "Altitude" disabled
    13 static rect 76 16 92 116 "Azimuth" disabled
    14 static rect 104 16 120 116 "Rises" disabled
    15 static rect 124 16 140 116 "Sets" disabled
    16 static rect 16 276 32 380 "From the Sun" disabled
    17 static rect 36 276 52 380 "Longitude" disabled
    18 static rect 56 276 72 380 "Latitude" disabled
    19 user rect 96 16 98 256 disabled
    20 user rect 1000 1000 1010 1002 disabled
    21 user rect 1000 1000 1010 1002 disabled
    22 user rect 96 276 98 520 disabled
    23 static rect 76 276 92 380 "Distance" disabled
    24 static rect 104 276 120 380 "Distance" disabled
    25 static rect 124 276 140 380 "Light time" disabled
    26 user rect 1000 1000 1010 1002 disabled
    27 user rect 1000 1000 1002 1010 disabled
    28 user rect 1000 1000 1010 1002 disabled
    29 user rect 1000 1000 1002 1010 disabled
    30 static rect 144 276 160 380 "Diameter" disabled
    33 static rect 16 120 32 256 "" disabled
    34 static rect 36 120 52 256 "" disabled
    35 static rect 56 120 72 256 "" disabled
    36 static rect 76 120 92 256 "" disabled
    37 static rect 104 120 120 180 "" disabled
    38 static rect 124 120 140 180 "" disabled
    39 static rect 104 184 120 256 "" disabled
    40 static rect 124 184 140 256 "" disabled
    41 static rect 36 384 52 520 "" disabled
    42 static rect 56 384 72 520 "" disabled
    43 static rect 76 384 92 520 "" disabled
    44 static rect 124 384 140 520 "" disabled
    45 static rect 144 384 160 520 "" disabled
    46 static rect 104 384 120 520 "" disabled
    47 static rect 164 16 180 520 "In the sky its globe, rings and moons' distances are drawn 5 times life size" disabled
}

// Window 47, the Sun or the Moon: its place now (20 to 23), rise and set (24, 25), distance
// (27), light time of the Sun or phase of the Moon (28, labelled by 29 or 18) and angular
// diameter (26).  Item 3 opens its info packet.  Labels at the free items 10 to 17.
DLOG 175 "SUN_MOON_DATA_WINDOW" {
    rect 110 640 346 1240
    kind nogrow
    closebox
    title "Sun and Moon"
}
DITL 175 {
    1 button rect 196 504 216 584 "Close"
    2 button rect 196 16 216 96 "Help"
    3 button rect 196 108 216 188 "Explore"
    4 button rect 196 200 216 280 "Centre"
    5 user rect 184 16 186 584 disabled
    6 user rect 1000 1000 1002 1010 disabled
    7 user rect 16 254 148 256 disabled
    8 user rect 1000 1000 1002 1010 disabled
    9 user rect 1000 1000 1010 1002 disabled
    10 static rect 16 16 32 116 "Right ascension" disabled
    11 static rect 36 16 52 116 "Declination" disabled
    12 static rect 56 16 72 116 "Altitude" disabled
    13 static rect 76 16 92 116 "Azimuth" disabled
    14 static rect 104 16 120 116 "Rises" disabled
    15 static rect 124 16 140 116 "Sets" disabled
    16 static rect 16 266 32 362 "Distance" disabled
    17 static rect 56 266 72 362 "Diameter" disabled
    18 static rect 36 266 52 362 "Phase" disabled
    20 static rect 16 120 32 246 "" disabled
    21 static rect 36 120 52 246 "" disabled
    22 static rect 56 120 72 246 "" disabled
    23 static rect 76 120 92 246 "" disabled
    24 static rect 104 120 120 246 "" disabled
    25 static rect 124 120 140 246 "" disabled
    26 static rect 56 366 72 584 "" disabled
    27 static rect 16 366 32 584 "" disabled
    28 static rect 36 366 52 584 "" disabled
    29 static rect 36 266 52 362 "Light time" disabled
    30 static rect 156 16 172 584 "Seen from off the Earth its globe is drawn 5 times life size" disabled
}

// Window 85, a moon of a planet: the five fields of its description (12 to 16).  Labels at the
// free items 7 to 11.
DLOG 213 "PMOON_DATA" {
    rect 120 700 310 1140
    kind nogrow
    closebox
    title "Moon"
}
DITL 213 {
    1 button rect 150 344 170 424 "Close"
    2 button rect 150 16 170 96 "Help"
    3 user rect 138 16 140 424 disabled
    4 user rect 16 132 124 134 disabled
    5 user rect 1000 1000 1002 1010 disabled
    6 user rect 1000 1000 1010 1002 disabled
    7 static rect 16 16 32 124 "Planet" disabled
    8 static rect 36 16 52 124 "Discovered" disabled
    9 static rect 56 16 72 124 "Diameter" disabled
    10 static rect 76 16 92 124 "Orbit radius" disabled
    11 static rect 96 16 112 124 "Period" disabled
    12 static rect 16 142 32 424 "" disabled
    13 static rect 36 142 52 424 "" disabled
    14 static rect 56 142 72 424 "" disabled
    15 static rect 76 142 92 424 "" disabled
    16 static rect 96 142 112 424 "" disabled
}

// Window 46, the view window of the information windows' view lists.
DLOG 174 "VIEW_WINDOW" {
    rect 130 720 226 1040
    kind nogrow
    closebox
    title "Views"
}
DITL 174 {
    1 button rect 60 224 80 304 "Close"
    2 static rect 16 16 48 304 "The views of the object shown." disabled
}

// Window 28, other objects: stars and the deep-sky classes (check boxes 3 to 6) and the detail
// of deep-sky symbols (radio buttons 8, 9, under the label 7); engraved lines at 10, 11, 13
// (across) and 12, 14 (down).
DLOG 156 "SHOW_OTHER_V11" {
    rect 130 200 364 560
    kind nogrow
    closebox
    title "Show other objects"
}
DITL 156 {
    1 button rect 198 264 218 344 "OK"
    2 button rect 198 16 218 96 "Help"
    3 checkbox rect 16 16 34 168 "Stars"
    4 checkbox rect 42 16 60 168 "Nebulae"
    5 checkbox rect 16 192 34 344 "Galaxies"
    6 checkbox rect 42 192 60 344 "Star clusters"
    7 static rect 86 16 102 344 "Deep-sky symbols" disabled
    8 radio rect 110 16 128 344 "In detail as the field narrows"
    9 radio rect 136 16 154 344 "Always in full detail"
    10 user rect 72 16 74 344 disabled
    11 user rect 186 16 188 344 disabled
    12 user rect 16 180 60 182 disabled
    13 user rect 1000 1000 1002 1010 disabled
    14 user rect 1000 1000 1010 1002 disabled
}

// Window 35, planets: each planet with its orbit trace (check boxes 3 to 11), the Sun (12), the
// Moon (13), comets, asteroids and spacecraft (14) and the moons of the planets (15); Apply (2)
// shows the choice and keeps the window open.  Engraved lines at 16, 18 (across) and 17, 19
// (down).
DLOG 163 "SHOW_PLANETS" {
    rect 130 200 392 600
    kind nogrow
    closebox
    title "Show planets"
}
DITL 163 {
    1 button rect 226 304 246 384 "OK"
    2 button rect 226 212 246 292 "Apply"
    3 checkbox rect 16 16 34 132 "Mercury"
    4 checkbox rect 42 16 60 132 "Venus"
    5 checkbox rect 68 16 86 132 "Earth"
    6 checkbox rect 94 16 112 132 "Mars"
    7 checkbox rect 120 16 138 132 "Jupiter"
    8 checkbox rect 16 148 34 264 "Saturn"
    9 checkbox rect 42 148 60 264 "Uranus"
    10 checkbox rect 68 148 86 264 "Neptune"
    11 checkbox rect 94 148 112 264 "Pluto"
    12 checkbox rect 16 280 34 384 "Sun"
    13 checkbox rect 42 280 60 384 "Moon"
    14 checkbox rect 160 16 178 384 "Comets, asteroids and spacecraft"
    15 checkbox rect 186 16 204 384 "Moons of the planets"
    16 user rect 148 16 150 384 disabled
    17 user rect 16 272 138 274 disabled
    18 user rect 214 16 216 384 disabled
    19 user rect 16 140 138 142 disabled
}

// Windows 23 and 97, the magnitude legends: the glyph of each magnitude with its label, drawn
// into the bevelled frame of item 1, one column or (while the guide stars are shown) two.
DLOG 151 "MAG_LEGEND_WINDOW" {
    rect 80 1160 264 1252
    kind nogrow
    closebox
    title "Magnitudes"
}
DITL 151 {
    1 user rect 6 6 178 86 disabled
}
DLOG 225 "GSC_LEGEND_WINDOW" {
    rect 80 1100 264 1252
    kind nogrow
    closebox
    title "Magnitudes"
}
DITL 225 {
    1 user rect 6 6 178 146 disabled
}
