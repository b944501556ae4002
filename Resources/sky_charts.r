// Window 37, the all-sky chart: the layer check boxes (4 to 9) in the left column, grouped by
// engraved lines 10 and 12 (across) and set off from the chart by line 11 (down; 13 is not
// used); the chart is drawn over user item 3, ten pixels inside the window on three sides and a
// hundred on the left, at two pixels a degree.
DLOG 165 "CHART" {
    rect 130 40 510 870
    kind nogrow
    closebox
    title "All-sky chart"
}
DITL 165 {
    1 button rect 340 12 360 88 "Close"
    2 button rect 312 12 332 88 "Help"
    3 user rect 10 100 370 820
    4 checkbox rect 14 10 32 94 "Stars"
    5 checkbox rect 36 10 54 94 "Grid"
    6 checkbox rect 70 10 88 94 "Names"
    7 checkbox rect 92 10 110 94 "Figures"
    8 checkbox rect 126 10 144 94 "Messier"
    9 checkbox rect 148 10 166 94 "NGC"
    10 user rect 61 10 63 90 disabled
    11 user rect 10 95 370 97 disabled
    12 user rect 117 10 119 90 disabled
    13 user rect 0 0 0 0 disabled
}

// Window 18, the aim panel: the whole sky drawn over user item 26 (360 by 180 pixels, one a
// degree) with its scale below; right of it the frame (radio buttons 5, 6), the view centre's
// label (8) and its two angles, each a label (7, 10), a whole field (13, 15) and a minutes field
// (14, 16) with their arrows (18 to 25), and Aim (3); engraved lines at 27, 28 (across) and 29
// (down; 30 is not used).
DLOG 146 "AIM_PANEL" {
    rect 130 100 374 712
    kind nogrow
    closebox
    title "Aim panel"
}
DITL 146 {
    1 button rect 208 516 228 596 "Close"
    2 button rect 208 424 228 504 "Help"
    3 button rect 152 516 172 596 "Aim"
    4 checkbox rect 214 20 232 240 "Constellation figures"
    5 radio rect 12 424 30 596 "Equatorial"
    6 radio rect 34 424 52 596 "Horizon"
    7 static rect 94 424 110 480 "" disabled
    8 static rect 68 424 84 596 "" disabled
    10 static rect 122 424 138 480 "" disabled
    13 edit rect 94 484 110 516 ""
    14 edit rect 94 544 110 576 ""
    15 edit rect 122 484 138 516 ""
    16 edit rect 122 544 138 576 ""
    18 user rect 92 520 102 536
    19 user rect 102 520 112 536
    20 user rect 102 580 112 596
    21 user rect 92 580 102 596
    22 user rect 120 520 130 536
    23 user rect 130 520 140 536
    24 user rect 130 580 140 596
    25 user rect 120 580 130 596
    26 user rect 10 20 190 380
    27 user rect 59 424 61 596 disabled
    28 user rect 145 424 147 596 disabled
    29 user rect 10 410 232 412 disabled
    30 user rect 0 0 0 0 disabled
}

// The picture buttons of window 18: the arrows beside its four fields (up above down, the
// minutes' arrows numbered down first).
Pic# 146 {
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
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 502 503 0
    int16 0 500 501 0
}
