// The font table: entry n is font index n of the drawing code (LoadIndexedFont, set_fontX);
// sizes are pixels.  Labels on the sky are small sans-serif faces, window texts a little
// larger, the text viewer and the tables a monospaced face.
FnSp 128 "fonts" {
    0 "DejaVu Sans" 12
    1 "DejaVu Sans" 10                  // star, object and user-object labels
    2 "DejaVu Sans" 9                   // altitude-azimuth grid numbers
    3 "DejaVu Sans" 12                  // day window rise and set times
    4 "DejaVu Sans" 11 bold
    5 "DejaVu Sans" 11
    6 "DejaVu Sans" 10                  // small window labels, hover and fly-by names
    7 "DejaVu Sans" 12                  // window texts
    8 "DejaVu Sans" 11                  // chart labels, event titles
    9 "DejaVu Sans" 14 bold             // printed page titles
    10 "DejaVu Sans" 10
    11 "DejaVu Sans" 10 bold
    12 "DejaVu Sans" 11                 // planet names, month names, calendar numbers
    13 "DejaVu Sans" 9                  // grid labels, deep-sky labels
    14 "DejaVu Serif" 20 bold           // sky-tonight headline
    15 "DejaVu Sans" 12 italic          // constellation names in narrow fields
    16 "DejaVu Sans" 13 bold
    17 "DejaVu Serif" 14 italic         // verses
    18 "DejaVu Sans" 12 bold            // compass directions
    19 "DejaVu Sans Mono" 9             // printed tables
    20 "DejaVu Serif" 12
    21 "DejaVu Sans" 11                 // lists
    22 "DejaVu Sans Mono" 11            // tables
    23 "DejaVu Sans Mono" 12            // the text viewer
    24 "DejaVu Sans" 16 bold
}
