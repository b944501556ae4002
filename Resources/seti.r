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
