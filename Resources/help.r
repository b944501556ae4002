// The help: its windows, the names and titles of the help files, the help text styles and the
// spacers of the page layout, the preset sky colours of the colour pages and the link
// editor's texts.  The pages themselves are compiled from HelpPages/ into the help files.

// The help files in the documents folder, by file id, and the titles their windows show.
STR# 304 "Help file names" {
    1 "orvel.hlp"
    2 "almanac.hlp"
    3 "colours.hlp"
}
STR# 305 "Help file titles" {
    1 "Vantrel X Help"
    2 "Sky Almanac"
    3 "Colours"
}

// The prompt of the colour picker of a help text colour (the link's text follows it).
STR# 310 "Help colour prompt" {
    1 "Choose the colour of "
}

// The help's own texts.
STR# 313 "Help texts" {
    1 "Save the help page as a PDF file:"
    2 "The help page could not be saved as a PDF file. Check that the folder can be written to and that the disk has room."
    3 "The links of the page being edited have changed. Save the changes before the links of another page are edited?"
}

// The link editor's pop-up menus and labels: the link actions (0 to 9), the kinds of a
// record's start and the field labels.
STR# 400 "Link actions" {
    1 "0 Pop-up page"
    2 "1 Help page"
    3 "2 Prepared sky"
    4 "3 Movie"
    5 "4 Picture"
    6 "5 Nothing"
    7 "6 Beep"
    8 "7 Help text colour"
    9 "8 Sky colour"
    10 "9 Preset sky colour"
}
STR# 401 "Link kinds" {
    1 "Text link"
    2 "Hot spot"
    3 "Other"
}
STR# 402 "Link field labels" {
    1 "Start"
    2 "End or picture"
    3 "Action"
    4 "File"
    5 "Page id"
}

// The eight help text styles of the pages (style k of a page takes the user's colour k):
// 0 title, 1 link (every underlined run), 2 body text, 3 heading, 4 note, 5 emphasis,
// 6 keys and names typed, 7 caption.  Only font, size and colour tell them apart.
styl 5002 "Help text styles" {
    run 0 font 21 face bold size 20 color #1F3A68
    run 1 font 21 face underline size 12 color #1A5FB4
    run 2 font 21 size 12 color #000000
    run 3 font 21 face bold size 14 color #1F3A68
    run 4 font 21 size 10 color #555555
    run 5 font 21 size 12 color #8B1A1A
    run 6 font 22 size 12 color #6B3E00
    run 7 font 20 face italic size 11 color #404040
}
// The user's colours start as the styles' (the preferences record holds them afterwards), and
// a reset of the help colours brings back the colours of 5004.
styl 5003 "Help text colours" {
    run 0 font 21 size 20 color #1F3A68
    run 1 font 21 size 12 color #1A5FB4
    run 2 font 21 size 12 color #000000
    run 3 font 21 size 14 color #1F3A68
    run 4 font 21 size 10 color #555555
    run 5 font 21 size 12 color #8B1A1A
    run 6 font 22 size 12 color #6B3E00
    run 7 font 20 size 11 color #404040
}
styl 5004 "Help text colours reset" {
    run 0 font 21 size 20 color #1F3A68
    run 1 font 21 size 12 color #1A5FB4
    run 2 font 21 size 12 color #000000
    run 3 font 21 size 14 color #1F3A68
    run 4 font 21 size 10 color #555555
    run 5 font 21 size 12 color #8B1A1A
    run 6 font 22 size 12 color #6B3E00
    run 7 font 20 size 11 color #404040
}

// The spacers that make room beside and for pictures: non-breaking spaces, 4 pixels wide in
// their style; and the filler that moves text down, a line break.
TEXT 5000 "Spacers" {
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
    "\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA\xCA"
}
styl 5000 "Spacer style" {
    run 0 font 21 size 12 color #000000
}
TEXT 5001 "Filler" {
    "\r"
}

// The preset sky colours of the colour pages: the program's own drawing colours 0 to 89, as
// the preferences record holds them before the user changes any.
clut 200 "Preset sky colours" {
    0 #000000000000
    1 #FFFFFFFFFFFF
    2 #FFFFCCCC9999
    3 #FFFFD6D61F1F
    4 #DD6B08C206A2
    5 #FFFFFFFFFFFF
    6 #FFFFFFFFFFFF
    7 #0000FFFFFFFF
    8 #EEEE00000000
    9 #FFFFD6D61F21
    10 #FFFFD6D61F21
    11 #0000FFFFFFFF
    12 #0000FFFFFFFF
    13 #7F7F7F7F7F7F
    14 #757500000000
    15 #DD6B08C206A2
    16 #DD6B08C206A2
    17 #DD6B08C206A2
    18 #0000FFFF0000
    19 #00000000D400
    20 #FFFFD6D61F1F
    21 #000066669999
    22 #EEEE00000000
    23 #3A3A3A3A3A3A
    24 #000066669999
    25 #000000000000
    26 #3A3A3A3A3A3A
    27 #FFFFFFFF0000
    28 #3A3A3A3A3A3A
    29 #333333333333
    30 #000075750000
    31 #00008888DDDD
    32 #FFFF00000000
    33 #565656565656
    34 #FFFF00000000
    35 #757500000000
    36 #FFFFD6D61F1F
    37 #FFFFFFFFFFFF
    38 #FFFFFFFFFFFF
    39 #FFFFFFFFFFFF
    40 #FFFFFFFFFFFF
    41 #FFFFFFFFFFFF
    42 #FFFFFFFFFFFF
    43 #FFFFFFFFFFFF
    44 #FFFFFFFFFFFF
    45 #FFFFFFFFFFFF
    46 #FFFFFFFFFFFF
    47 #FFFFFFFFFFFF
    48 #ECECEBEBEBEB
    49 #D4D4D4D4D4D4
    50 #A3A3A3A3A3A3
    51 #848484848484
    52 #656565656565
    53 #4B4B4B4B4C4C
    54 #343434343434
    55 #2D2D2D2D2D2D
    56 #282828282828
    57 #212121212121
    58 #1B1B1B1B1B1B
    59 #0F0F0F0F0F0F
    60 #0B0B0B0B0B0B
    61 #070707070707
    62 #070707070707
    63 #070707070707
    64 #070707070707
    65 #060606060606
    66 #060606060606
    67 #060606060606
    68 #050505050505
    69 #050505050505
    70 #050505050505
    71 #040404040404
    72 #040404040404
    73 #3A3A3A3A3A3A
    74 #000066669999
    75 #565656565656
    76 #0000FFFF0000
    77 #EEEE00000000
    78 #00007CD00000
    79 #FFFFFFFFFFFF
    80 #FFFFFFFFFFFF
    81 #99990000FFFF
    82 #FFFF00000000
    83 #FFFFD6D61F1F
    84 #FFFFD6D61F1F
    85 #FFFF00000000
    86 #FFFFD6D61F1F
    87 #0000FFFF0000
    88 #000000000000
    89 #000000000000
}

// Window 12, the help window: the page (item 2) with its scroll bar (3); Back, Forward, the
// history and the contents below it with Print and Close; in check mode the row of page-number
// controls (9 to 12).  Item 4, the small square at the bottom right, is the check-mode switch.
DLOG 140 "HELP" {
    rect 130 80 654 656
    kind nogrow
    closebox
    title "Vantrel X Help"
}
DITL 140 {
    1 button rect 460 480 480 560 "Close"
    2 user rect 16 16 440 545
    3 user rect 16 544 440 560
    4 user rect 496 548 508 560
    5 button rect 460 16 480 96 "Back"
    6 button rect 460 200 480 280 "History…"
    7 button rect 460 108 480 188 "Forward"
    8 button rect 460 292 480 372 "Contents"
    9 button rect 492 108 512 188 "Next Page"
    10 button rect 492 16 512 96 "Previous"
    11 edit rect 494 204 510 264 ""
    12 button rect 492 276 512 336 "Go"
    13 button rect 460 384 480 464 "Print…"
}

// Window 14, the pop-up help: a short page (item 2), Back (3) and Close (1).
DLOG 142 "HELP_POPUP" {
    rect 130 200 386 596
    kind nogrow
    closebox
    title "Vantrel X Help"
}
DITL 142 {
    1 button rect 220 300 240 380 "Close"
    2 user rect 16 16 204 380
    3 button rect 220 16 240 96 "Back"
}

// Window 17, one picture of a help page at its own size.
DLOG 145 "HELP_PICT_WINDOW" {
    rect 130 120 370 440
    kind nogrow
    closebox
    title "Picture"
}
DITL 145 {
}

// Window 25, the help history: the pages shown, oldest first (item 3).
DLOG 153 "HELP_HISTORY" {
    rect 130 200 450 600
    kind movable
    title "Pages Shown"
}
DITL 153 {
    1 button rect 284 304 304 384 "Show"
    2 button rect 284 212 304 292 "Cancel"
    3 user rect 16 16 268 384
}

// Window 29, the link editor: one link record of the page shown in the help window.
DLOG 157 "EDIT_HELP" {
    rect 60 660 420 1160
    kind nogrow
    closebox
    title "Help Links"
}
DITL 157 {
    1 button rect 324 404 344 484 "Close"
    2 edit rect 52 124 68 184 ""
    3 edit rect 80 124 96 184 ""
    4 edit rect 108 124 124 184 ""
    5 edit rect 136 124 152 184 ""
    6 edit rect 164 124 180 184 ""
    7 edit rect 196 124 212 168 ""
    8 edit rect 196 176 212 220 ""
    9 edit rect 196 228 212 272 ""
    10 edit rect 196 280 212 324 ""
    11 edit rect 228 124 244 484 ""
    12 static rect 52 16 68 116 "" disabled
    13 static rect 80 16 96 116 "" disabled
    14 static rect 108 16 124 116 "" disabled
    15 static rect 136 16 152 116 "" disabled
    16 static rect 164 16 180 116 "" disabled
    17 static rect 196 16 212 116 "Hot spot" disabled
    18 static rect 228 16 244 116 "Text" disabled
    19 button rect 194 404 214 484 "Drag…"
    20 user rect 50 200 70 380
    21 user rect 78 200 98 380
    22 user rect 106 200 126 380
    23 user rect 134 200 154 380
    24 static rect 16 16 32 76 "Record" disabled
    25 button rect 292 404 312 484 "Save"
    26 button rect 14 284 34 374 "Previous"
    27 button rect 14 384 34 484 "Next"
    28 static rect 164 200 180 300 "" disabled
    29 static rect 16 110 32 130 "of" disabled
    30 static rect 256 124 288 484 "Hot spots: the rectangle from the picture's top-left corner." disabled
    31 static rect 16 80 32 108 "" disabled
    32 static rect 16 132 32 172 "" disabled
    33 button rect 292 16 312 96 "Insert"
    34 button rect 292 108 312 188 "Append"
    35 button rect 292 200 312 280 "Delete"
    36 static rect 164 304 180 484 "" disabled
    37 button rect 292 292 312 392 "Show Page"
    38 button rect 194 332 214 352 "^"
    39 button rect 194 354 214 374 "<"
    40 button rect 194 376 214 396 ">"
    41 button rect 170 354 190 374 "v"
}
