// The toolbox, window 51: a floating strip of 24 picture buttons (user items 1 to 24, 24 pixels
// square, 2 pixels apart) beside the sky window.  It is opened hidden and shown on request;
// until it is moved or docked it floats over the top-left of the sky window's first place,
// below its title bar.
DLOG 179 "Toolbox" {
    rect 72 9 98 635
    kind movable
}
DITL 179 {
    1 user rect 1 2 25 26
    2 user rect 1 28 25 52
    3 user rect 1 54 25 78
    4 user rect 1 80 25 104
    5 user rect 1 106 25 130
    6 user rect 1 132 25 156
    7 user rect 1 158 25 182
    8 user rect 1 184 25 208
    9 user rect 1 210 25 234
    10 user rect 1 236 25 260
    11 user rect 1 262 25 286
    12 user rect 1 288 25 312
    13 user rect 1 314 25 338
    14 user rect 1 340 25 364
    15 user rect 1 366 25 390
    16 user rect 1 392 25 416
    17 user rect 1 418 25 442
    18 user rect 1 444 25 468
    19 user rect 1 470 25 494
    20 user rect 1 496 25 520
    21 user rect 1 522 25 546
    22 user rect 1 548 25 572
    23 user rect 1 574 25 598
    24 user rect 1 600 25 624
}
