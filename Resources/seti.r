// The SETI@home display.  The client keeps its state in text files; the program looks for them
// in the user's folder (see README.md).  Names are colon paths relative to the folder each
// item says.  The state file's keys are compared on their first 8, 8, 6 and 6 characters and
// take the number after the line's last "=" (right ascensions in hours, declinations in
// degrees); a log line starts, after blanks, with the 8 characters of item 8 and gives the right
// ascension after its first ">" and the declination two characters after its first ",":
//     start_ra=5.5889
//     recorded ra>5.5889, -5.3911
STR# 312 "SETI@home client" {
    1 "seti:state.sah"             // in the user's folder
    2 "start_ra"
    3 "start_dec"
    4 "end_ra"
    5 "end_dec"
    6 "SETI@home"                  // the label beside the slit
    7 "seti:log.sah"               // in the user's folder
    8 "recorded"
    9 "state.sah"                  // in the user's folder itself
    10 "var:lib:seti:state.sah"    // from the root: a client that runs for the whole machine
    11 "seti:state.sah"            // in the folder holding the user's folder: the client's own data folder
}

// Window 72, the SETI@home window, in two columns parted by engraved lines 4 and 6: on the left
// where the middle of the slit stands now (labels 7 to 10, values 13 to 16) and, while it is
// below the horizon, when and where it rises (18, 17) with a note on the right (11); on the right
// the layer's options (check boxes 19, 20) and, under line 12, the centring button (21).  Lines
// 3 and 5 run across; the horizon view (2) and Close (1) along the bottom.
DLOG 200 "MY_SETI" {
    rect 130 140 356 640
    kind nogrow
    closebox
    title "SETI@home"
}
DITL 200 {
    1 button rect 190 404 210 484 "Close"
    2 button rect 190 16 210 136 "Horizon View"
    3 user rect 114 16 116 484 disabled
    4 user rect 16 312 106 314 disabled
    5 user rect 176 16 178 484 disabled
    6 user rect 124 312 166 314 disabled
    7 static rect 16 16 34 126 "Right ascension" disabled
    8 static rect 40 16 58 126 "Declination" disabled
    9 static rect 64 16 82 126 "Altitude" disabled
    10 static rect 88 16 106 126 "Azimuth" disabled
    11 static rect 124 326 166 484 "The middle of the slit is below the horizon." disabled
    12 user rect 70 326 72 484 disabled
    13 static rect 16 130 34 304 "" disabled
    14 static rect 40 130 58 304 "" disabled
    15 static rect 64 130 82 304 "" disabled
    16 static rect 88 130 106 304 "" disabled
    17 static rect 146 16 164 304 "" disabled
    18 static rect 124 16 142 304 "It rises at" disabled
    19 checkbox rect 16 326 34 484 "Draw the slit"
    20 checkbox rect 42 326 60 484 "Draw earlier places"
    21 button rect 84 326 104 484 "Centre on the Slit"
}
