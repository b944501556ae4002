// The platform stand-in's own dialogs: the open and save dialogs, the replace question and the
// colour picker.  Their ids, 30000 to 30004, lie above every id the program uses; the code
// (Toolbox/Navigation.h, Toolbox/ColorPicker.h) knows their item numbers.  The dialogs are
// centred on the desktop when they open.

DLOG 30000 "Open" {
    rect 100 100 430 520
    kind movable
    title "Open"
}
DITL 30000 {
    1 button rect 296 324 316 404 "Open"
    2 button rect 296 232 316 312 "Cancel"
    3 static rect 10 12 42 408 "" disabled
    4 button rect 46 340 66 408 "Up"
    5 static rect 50 12 66 330 "" disabled
    6 user rect 76 12 284 408
}

DLOG 30001 "Save" {
    rect 100 100 460 520
    kind movable
    title "Save"
}
DITL 30001 {
    1 button rect 326 324 346 404 "Save"
    2 button rect 326 232 346 312 "Cancel"
    3 static rect 10 12 42 408 "" disabled
    4 button rect 46 340 66 408 "Up"
    5 static rect 50 12 66 330 "" disabled
    6 user rect 76 12 254 408
    7 static rect 272 12 288 64 "Name:" disabled
    8 edit rect 272 70 288 405 ""
}

// ^0 is the file's name.
DLOG 30002 "Replace" {
    rect 100 100 220 460
    kind dialog
}
DITL 30002 {
    1 button rect 84 170 104 250 "Replace"
    2 button rect 84 262 104 342 "Cancel"
    3 static rect 12 70 72 348 "“^0” already exists. Replacing it overwrites what it holds." disabled
}

DLOG 30003 "Colour" {
    rect 100 100 330 480
    kind movable
    title "Choose a colour"
}
DITL 30003 {
    1 button rect 196 284 216 364 "OK"
    2 button rect 196 192 216 272 "Cancel"
    3 static rect 10 12 42 368 "" disabled
    4 user rect 56 300 96 368 disabled
    5 user rect 96 300 136 368 disabled
    6 static rect 56 12 72 60 "Red" disabled
    7 control rect 56 64 72 232 30004
    8 edit rect 56 244 72 284 ""
    9 static rect 96 12 112 60 "Green" disabled
    10 control rect 96 64 112 232 30004
    11 edit rect 96 244 112 284 ""
    12 static rect 136 12 152 60 "Blue" disabled
    13 control rect 136 64 152 232 30004
    14 edit rect 136 244 152 284 ""
    15 static rect 140 300 156 368 "before" disabled
}
CNTL 30004 {
    rect 0 0 16 168
    kind scrollbar
    min 0
    max 255
}
