// The platform stand-in's own dialogs: the open and save dialogs, the replace question, the
// colour picker and the page set-up and print dialogs.  Their ids, 30000 to 30008, lie above
// every id the program uses; the code (Toolbox/Navigation.h, Toolbox/ColorPicker.h,
// Toolbox/Printing.h) knows their item numbers.  The dialogs are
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

// Page set-up: the paper (a pop-up of the sizes, menu 30007, made while the dialog is up), the
// orientation and the margins; item 10 says what is wrong with a refused margin.
DLOG 30005 "Page Setup" {
    rect 100 100 300 480
    kind movable
    title "Page Setup"
}
DITL 30005 {
    1 button rect 166 284 186 364 "OK"
    2 button rect 166 192 186 272 "Cancel"
    3 static rect 18 12 34 112 "Paper size:" disabled
    4 control rect 14 116 34 300 30007
    5 static rect 52 12 68 112 "Orientation:" disabled
    6 radio rect 50 116 68 216 "Portrait"
    7 radio rect 50 226 68 346 "Landscape"
    8 static rect 86 12 102 112 "Margins (mm):" disabled
    9 edit rect 86 120 102 180 ""
    10 static rect 114 12 158 368 "" disabled
}
CNTL 30007 {
    rect 0 0 20 184
    kind popup
    min 30007
    max 0
}

// Print: the printer (a pop-up of "Save as PDF" and the printers, menu 30008), copies and the
// pages; item 11 shows the page set-up, or what is wrong with a refused field.
DLOG 30006 "Print" {
    rect 100 100 300 480
    kind movable
    title "Print"
}
DITL 30006 {
    1 button rect 166 284 186 364 "Print"
    2 button rect 166 192 186 272 "Cancel"
    3 static rect 18 12 34 92 "Printer:" disabled
    4 control rect 14 96 34 368 30008
    5 static rect 52 12 68 92 "Copies:" disabled
    6 edit rect 52 100 68 140 ""
    7 static rect 84 12 100 92 "Pages from:" disabled
    8 edit rect 84 100 100 150 ""
    9 static rect 84 162 100 186 "to" disabled
    10 edit rect 84 192 100 242 ""
    11 static rect 114 12 158 368 "" disabled
}
CNTL 30008 {
    rect 0 0 20 272
    kind popup
    min 30008
    max 0
}
