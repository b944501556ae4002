// Window 78, the explore window: a page of an object's info packet.  The small picture in its
// sunken frame (item 9) with the page buttons below it: previous (3) and next (4) at the ends,
// the movie (5) and the large picture (6) between them; the page text (7) with its scroll bar
// (8) to the right; Help (2) and Close (1) beneath.
DLOG 206 "EXPLORE2" {
    rect 130 120 434 640
    kind nogrow
    closebox
    title "Explore"
}
DITL 206 {
    1 button rect 268 424 288 504 "Close"
    2 button rect 268 192 288 272 "Help"
    3 user rect 196 16 220 40
    4 user rect 196 152 220 176
    5 user rect 196 62 220 86
    6 user rect 196 106 220 130
    7 user rect 16 192 252 488
    8 user rect 16 488 252 504
    9 user rect 16 16 176 176
}

// The explore window's buttons: a bevel, sunken while pressed.
Pic# 206 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 2 1101 1101 0
    int16 2 1102 1102 0
    int16 2 1103 1103 0
    int16 2 1104 1104 0
}
PICT 1101 "explore previous" {
    picture "pictures/explore_previous.png"
}
PICT 1102 "explore next" {
    picture "pictures/explore_next.png"
}
PICT 1103 "explore movie" {
    picture "pictures/explore_movie.png"
}
PICT 1104 "explore picture" {
    picture "pictures/explore_picture.png"
}
