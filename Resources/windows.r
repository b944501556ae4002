// The tool windows' dialogs: dialog 128 + n is window n.  The look every window follows:
// - a document window without grow box, with a close box; its rectangle is where it opens the
//   first time (afterwards it opens where the user left it);
// - 16 pixels of margin inside the window, 12 between neighbouring controls, 8 between rows;
// - push buttons 20 high and 80 wide in one row along the bottom; OK (item 1) at the right,
//   outlined as the default button; Cancel or Help (item 2) left of it;
// - check boxes and pop-up boxes 18 to 20 high, left-aligned in columns;
// - groups are parted by engraved lines drawn over user items 2 pixels thick;
// - texts are short, in sentence case, without a closing full stop on labels.

// Window 15, the text viewer: a text file in a framed, scrolling area (item 2) with its
// scroll bar beside it (item 3, where the scroll bar control is made).
DLOG 143 "TEXT_VIEWER" {
    rect 70 60 470 580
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
    rect 120 120 258 262
    kind nogrow
    closebox
    title "Deep-sky symbols"
}
DITL 144 {
    1 button rect 106 31 126 111 "Close"
}

// The list windows: the pop-up (item 3) offers the entries of a list; OK hands the chosen one
// to the window's action.  19 the general list, 30 centre on another object, 32 lock the view
// on an object, 33 the viewpoint on another body; each opener gives the window its title.
DLOG 147 "LV_NOSORT" {
    rect 120 120 226 440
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
    rect 120 120 226 440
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
    rect 120 120 226 440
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
    rect 120 120 226 440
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
// (item 3), engraved lines at items 13 and 15 (horizontal) and 14 and 16 (vertical).
DLOG 218 "STARTUP_PREFS" {
    rect 90 120 338 560
    kind nogrow
    closebox
    title "Start-up preferences"
}
DITL 218 {
    1 button rect 212 344 232 424 "OK"
    2 button rect 212 16 232 96 "Help"
    3 static rect 16 16 48 424 "These choices take effect the next time Vantrel X starts." disabled
    4 checkbox rect 64 16 82 212 "Open the navigator"
    5 checkbox rect 64 232 82 424 "Expert menus"
    6 checkbox rect 90 16 108 212 "Open tonight's sky"
    7 checkbox rect 90 232 108 424 "Distances in kilometres"
    8 checkbox rect 116 16 134 212 "Open the planet selector"
    9 checkbox rect 170 16 188 424 "Save the settings on quitting"
    10 checkbox rect 116 232 134 424 "Use the quick-view profile"
    11 checkbox rect 142 232 160 424 "Play music with the splash screen"
    12 checkbox rect 142 16 160 212 "Maximise the sky window"
    13 user rect 54 16 56 424 disabled
    14 user rect 62 221 162 223 disabled
    15 user rect 164 16 166 424 disabled
    16 user rect 206 108 238 110 disabled
}
