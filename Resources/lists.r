// The dialogs of the user's lists: the cross-reference chooser, the limiting magnitude and the
// constellation quiz.

// Window 93, a list of the user's files (comets, asteroids, spacecraft or saved skies): Open
// (1), Cancel (2), Help (3) and Delete (4) under the list (5); the opener gives the title.
DLOG 221 "FILE_XREF_LOADER" {
    rect 130 180 438 556
    kind movable
    title "Choose an entry"
}
DITL 221 {
    1 button rect 272 280 292 360 "Open"
    2 button rect 272 188 292 268 "Cancel"
    3 button rect 272 16 292 96 "Help"
    4 button rect 272 104 292 176 "Delete"
    5 user rect 16 16 256 360
}

// Window 22, the limiting magnitude: the faintest stars drawn (6) with its arrows (7, 8), the
// presets 16 (2) and 6 (4), Apply (5); engraved lines at 9, 11 (across) and 10, 12 (down:
// between the presets, between Help and the other buttons).
DLOG 150 "SHOW_MAG" {
    rect 130 160 292 476
    kind nogrow
    closebox
    title "Limiting magnitude"
}
DITL 150 {
    1 button rect 126 220 146 300 "OK"
    2 button rect 72 164 92 264 "Faintest (16)"
    3 button rect 126 16 146 96 "Help"
    4 button rect 72 52 92 152 "Naked eye (6)"
    5 button rect 126 128 146 208 "Apply"
    6 edit rect 24 168 40 214 ""
    7 user rect 20 220 30 236
    8 user rect 30 220 40 236
    9 user rect 56 16 58 300 disabled
    10 user rect 72 158 92 160 disabled
    11 user rect 110 16 112 300 disabled
    12 user rect 126 110 146 112 disabled
    13 static rect 24 16 40 160 "Faintest stars shown" disabled
    14 static rect 24 244 40 300 "mag." disabled
}

// Window 13, the constellation quiz: the sky turns to a random place with the figures hidden;
// Answer (4) writes where it points on the line below it (5) and draws the names and figures;
// New (1), Redraw (3), Done (2).
DLOG 141 "FLASHCARD" {
    rect 130 40 230 372
    kind movable
    title "Constellation quiz"
}
DITL 141 {
    1 button rect 60 236 80 316 "New sky"
    2 button rect 60 16 80 96 "Done"
    3 button rect 60 104 80 184 "Redraw"
    4 button rect 16 16 36 316 "Which constellation is this?"
    5 user rect 38 16 56 316 disabled
}
