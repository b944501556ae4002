// The host's modal boxes.  Each is made invisible and centred on the screen by the program
// before it is shown.

// The message box of the program's requesters: the message in item 2; item 3, the second
// button, ends the program and is hidden when the message only informs.
DLOG 500 "Message box" {
    rect 0 0 150 440
    kind dialog
    title "Vantrel X"
}
DITL 500 {
    1 button rect 114 340 134 420 "OK"
    2 static rect 16 20 100 420 ""
    3 button rect 114 190 134 326 "Quit Vantrel X"
}

// The quit box of a fatal error: the source file in item 3 and the line in item 4.
DLOG 305 "Quit box" {
    rect 0 0 170 440
    kind dialog
    title "Vantrel X"
}
DITL 305 {
    1 button rect 134 340 154 420 "OK"
    2 static rect 16 20 68 420 "Vantrel X has met a problem it cannot get past and will close now. Please report where the problem arose:"
    3 static rect 76 40 94 420 ""
    4 static rect 98 40 116 420 ""
}

// The yes/no question of the program's requesters: the question in item 3.
DLOG 501 "Question box" {
    rect 0 0 150 440
    kind dialog
    title "Vantrel X"
}
DITL 501 {
    1 button rect 114 340 134 420 "Yes"
    2 button rect 114 250 134 330 "No"
    3 static rect 16 20 100 420 ""
}
