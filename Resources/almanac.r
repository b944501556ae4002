// The almanac windows' dialogs (dialog 128 + n is window n), in the look of windows.r.

// Window 24, what's up: the date (5), the computer's clock (6), the column headings (7), one
// line per planet (8, 9, 11 to 16), the Sun (17), the Moon (18) and the next meteor shower
// (10), whose notes item 4 opens; rules are drawn between the groups.  Item 111 lists the
// constellations for the rise and set of the one chosen (window 26).
DLOG 152 "WU_SUMMARY" {
    rect 130 60 470 920
    kind nogrow
    closebox
    title "What's up"
}
DITL 152 {
    1 button rect 304 764 324 844 "Close"
    2 button rect 304 672 324 752 "Help"
    3 button rect 304 580 324 660 "Print…"
    4 button rect 304 16 324 156 "Meteor shower…"
    5 static rect 8 16 24 844 "" disabled
    6 static rect 28 16 44 844 "" disabled
    7 static rect 62 16 78 844 "" disabled
    8 static rect 80 16 96 844 "" disabled
    9 static rect 96 16 112 844 "" disabled
    10 static rect 270 16 286 844 "" disabled
    11 static rect 112 16 128 844 "" disabled
    12 static rect 128 16 144 844 "" disabled
    13 static rect 144 16 160 844 "" disabled
    14 static rect 160 16 176 844 "" disabled
    15 static rect 176 16 192 844 "" disabled
    16 static rect 192 16 208 844 "" disabled
    17 static rect 212 16 228 844 "" disabled
    18 static rect 232 16 248 844 "" disabled
    111 button rect 304 168 324 388 "Constellation rise and set…"
}

// Window 26, the rise and set of a constellation's centre, titled with its name: the two lines
// are drawn in the box at the top when the window opens.
DLOG 154 {
    rect 140 160 216 420
    kind nogrow
    closebox
    title "Constellation"
}
DITL 154 {
    1 button rect 46 168 66 248 "OK"
}

// Window 36, the ephemeris: the first month (6) and year (7) and the last month (9) and year
// (10), each with its arrows (11 to 18: up, down), and the step in days (8); the body is
// chosen from a list (2) and the table saved as a text file (4).  Engraved lines at 23, 25
// (across) and 24, 26 (down); labels at 19 to 22.
DLOG 164 "EPHEMERIS" {
    rect 130 140 322 572
    kind nogrow
    closebox
    title "Ephemeris"
}
DITL 164 {
    1 button rect 156 336 176 416 "Close"
    2 button rect 16 320 36 416 "Body…"
    3 button rect 80 320 100 416 "Print…"
    4 button rect 48 320 68 416 "Save…"
    5 button rect 156 16 176 96 "Help"
    6 edit rect 38 112 54 150 ""
    7 edit rect 38 184 54 240 ""
    8 edit rect 106 112 122 150 ""
    9 edit rect 70 112 86 150 ""
    10 edit rect 70 184 86 240 ""
    11 user rect 36 154 46 170
    12 user rect 46 154 56 170
    13 user rect 36 244 46 260
    14 user rect 46 244 56 260
    15 user rect 68 154 78 170
    16 user rect 78 154 88 170
    17 user rect 68 244 78 260
    18 user rect 78 244 88 260
    19 static rect 38 16 54 104 "From" disabled
    20 static rect 70 16 86 104 "To" disabled
    21 static rect 106 16 122 104 "Step (days)" disabled
    22 static rect 14 112 30 272 "Month    Year" disabled
    23 user rect 96 16 98 284 disabled
    24 user rect 16 300 132 302 disabled
    25 user rect 140 16 142 416 disabled
    26 user rect 36 176 90 178 disabled
}
Pic# 164 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
}

// Window 53, the lunar phase chart: the chart is drawn over user item 3, the month names under
// it, the phase names right of it, today's value above it and today's Moon below.
DLOG 181 "LUNAR_PHASE_CHART" {
    rect 130 60 486 940
    kind nogrow
    closebox
    title "Moon phases"
}
DITL 181 {
    1 button rect 320 784 340 864 "Close"
    2 button rect 320 692 340 772 "Help"
    3 user rect 24 40 264 770 disabled
}

// Window 52, the planet guide: the horizon map is drawn over the window above the buttons.
DLOG 180 "PLANET_GUIDE" {
    rect 130 80 510 800
    kind nogrow
    closebox
    title "Planet guide"
}
DITL 180 {
    1 button rect 344 624 364 704 "Close"
    2 button rect 344 532 364 612 "Help"
}

// Window 56, the planet rise and set chart: the rows and the 24 hours from noon to noon are
// drawn over the window above the buttons.
DLOG 184 "PLT_RISE_SET" {
    rect 130 100 370 700
    kind nogrow
    closebox
    title "Planet rise and set"
}
DITL 184 {
    1 button rect 204 504 224 584 "Close"
    2 button rect 204 412 224 492 "Help"
}

// Window 75, the month calendar: the grid of day boxes is drawn over the window below the
// weekday names; items 5 and 6 cover it for clicks on a day.  Item 2 shows the present month,
// 3 and 4 step to the previous and next (with the option key: year).  The window is 640 by
// 480; the buttons sit in the last row's free cells.
DLOG 203 "CALENDAR" {
    rect 130 60 610 700
    kind nogrow
    closebox
    title "Calendar"
}
DITL 203 {
    1 button rect 446 548 466 628 "Close"
    2 button rect 446 436 466 536 "This month"
    3 user rect 446 292 466 312
    4 user rect 446 320 466 340
    5 user rect 20 0 400 640
    6 user rect 400 0 476 273
}
Pic# 203 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 2 1101 1101 0
    int16 2 1102 1102 0
}

// Window 76, the day: the Sun's and the Moon's rise and set, the Moon in the day's phase and
// the day's events (each a line that can be clicked) are drawn over the window.
DLOG 204 "DAY_DATA" {
    rect 130 200 350 700
    kind nogrow
    closebox
    title "Day"
}
DITL 204 {
    1 button rect 184 404 204 484 "Close"
    2 button rect 184 312 204 392 "Help"
    3 button rect 184 16 204 156 "Go to this day"
}

// Window 70, the event alert: the event's title and up to ten lines of its text are drawn
// over the window.
DLOG 198 "EVENT_ALERT" {
    rect 140 200 380 780
    kind nogrow
    closebox
    title "Coming event"
}
DITL 198 {
    1 button rect 204 484 224 564 "OK"
}

// Window 59, the planning guide: the date (9) with its arrows (13, 14), the span of local time
// from (10, arrows 15, 16) to (11, arrows 17, 18), the faintest magnitude (12, arrows 19, 20),
// the kinds of object (5 to 8), the plan saved as a text file (3); item 25 says what is being
// looked at.  Engraved lines at 26, 28 (across) and 27, 29 (down).
DLOG 187 "PLANNING_GUIDE" {
    rect 130 140 434 600
    kind nogrow
    closebox
    title "Planning guide"
}
DITL 187 {
    1 button rect 268 364 288 444 "Close"
    2 button rect 268 16 288 96 "Help"
    3 button rect 268 272 288 352 "Save…"
    4 button rect 268 180 288 260 "Print…"
    5 checkbox rect 132 16 150 200 "Planets"
    6 checkbox rect 156 16 174 200 "Nebulae"
    7 checkbox rect 132 224 150 444 "Galaxies"
    8 checkbox rect 156 224 174 444 "Star clusters"
    9 edit rect 18 120 34 270 ""
    10 edit rect 50 120 66 200 ""
    11 edit rect 50 300 66 380 ""
    12 edit rect 82 120 98 160 ""
    13 user rect 16 274 26 290
    14 user rect 26 274 36 290
    15 user rect 48 204 58 220
    16 user rect 58 204 68 220
    17 user rect 48 384 58 400
    18 user rect 58 384 68 400
    19 user rect 80 164 90 180
    20 user rect 90 164 100 180
    21 static rect 18 16 34 112 "Date" disabled
    22 static rect 50 16 66 112 "From" disabled
    23 static rect 50 240 66 296 "to" disabled
    24 static rect 82 16 98 112 "Faintest" disabled
    25 static rect 220 16 236 444 "" disabled
    26 user rect 116 16 118 444 disabled
    27 user rect 132 212 174 214 disabled
    28 user rect 190 16 192 444 disabled
    29 user rect 268 180 288 182 disabled
}
Pic# 187 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
}
