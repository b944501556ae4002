// The program's cursors.  Colour cursors 128 to 149 (the pointer codes of the window layer):
// arrow, crosshair, angle, the busy crescent Moon, reticle, drag, zoom out and in, hand,
// cross-hair pointer, then three busy animations of four frames each (a clock face, an
// hourglass, a moon on its orbit).  Black-and-white cursors 1 to 4 are the standard I-beam,
// cross, plus and watch.  Every shape has a white or black rim so that it shows on the dark
// desktop and on a white page alike.

// Arrow_pointer: the arrow
crsr 128 {
    hotspot 0 0
    color "k" #000000
    color "w" #FFFFFF
    "w..............."
    "ww.............."
    "wkw............."
    "wkkw............"
    "wkkkw..........."
    "wkkkkw.........."
    "wkkkkkw........."
    "wkkkkkkw........"
    "wkkkkkkkw......."
    "wkkkkwwww......."
    "wkkwkkw........."
    "wkw.wkkw........"
    "ww..wkkw........"
    "w....wkkw......."
    ".....wkkw......."
    "......ww........"
}

// Crosshair
crsr 129 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "wwwwwwwkwwwwwwww"
    "kkkkkkkkkkkkkkkw"
    "wwwwwwwkwwwwwwww"
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......wkw......."
    "......www......."
}

// Angle_pointer: an angle with its arc
crsr 130 {
    hotspot 13 2
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    "................"
    "............www."
    "...........wwkw."
    "..........wwkww."
    ".........wwkww.."
    "........wwkww..."
    ".......wwkww...."
    "......wwkww....."
    ".....wwbww......"
    "....wwkbbww....."
    "...wwkwwbbw....."
    "..wwkwwwwbw....."
    ".wwkwwwwwbwwwwww"
    ".wkkkkkkkbkkkkkw"
    ".wwwwwwwwwwwwwww"
    "................"
}

// Sleepy_sprite, the busy cursor: a sleeping crescent Moon
crsr 131 {
    hotspot 8 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    color "y" #F2C230
    "..........wbbbbw"
    "..........wwwbww"
    "..........wwbwww"
    "..wwwww...wbbbbw"
    ".wwkkkw...wwwwww"
    "wwkyykw....wbbbw"
    "wkyyykw....wwbww"
    "wkyyykww...wbbbw"
    "wkyyyykww..wwwww"
    "kyyyyyykwwwww..."
    "wkyyyyyykkkkw..."
    "wkyyyyyyyyykw..."
    "wkyyyyyyyyykw..."
    "wwkyyyyyyykww..."
    ".wwkkkkkkkww...."
    "..wwwwwwwww....."
}

// Reticle_pointer
crsr 132 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "r" #D23C3C
    "......wkw......."
    "....wwwkwww....."
    "...wwrrkrrww...."
    "..wwrwwwwwrww..."
    ".wwrww...wwrww.."
    ".wrww.....wwrw.."
    "wwrw..www..wrwww"
    "kkkw..wkw..wkkkw"
    "wwrw..www..wrwww"
    ".wrww.....wwrw.."
    ".wwrww...wwrww.."
    "..wwrwwwwwrww..."
    "...wwrrkrrww...."
    "....wwwkwww....."
    "......wkw......."
    "......www......."
}

// Drag_pointer: moving the sky
crsr 133 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    "......www......."
    ".....wwkww......"
    "....wwkkkww....."
    "....wkkkkkw....."
    "..wwwwwkwwwww..."
    ".wwkw.wkw.wkww.."
    "wwkkwwwkwwwkkww."
    "wkkkkkkkkkkkkkw."
    "wwkkwwwkwwwkkww."
    ".wwkw.wkw.wkww.."
    "..wwwwwkwwwww..."
    "....wkkkkkw....."
    "....wwkkkww....."
    ".....wwkww......"
    "......www......."
    "................"
}

// Zoom_out_pointer
crsr 134 {
    hotspot 5 5
    color "k" #000000
    color "w" #FFFFFF
    color "c" #D8ECF8
    ".wwwwkwwww......"
    "wwkkkkkkkww....."
    "wkkccccckkw....."
    "wkccccccckw....."
    "wkccccccckww...."
    "kkckkkkkckkw...."
    "wkccccccckww...."
    "wkccccccckw....."
    "wkkccccckkww...."
    "wwkkkkkkkkkww..."
    ".wwwwkwwwwkkww.."
    "....www..wwkkww."
    "..........wwkkw."
    "...........wwkw."
    "............www."
    "................"
}

// Zoom_in_pointer
crsr 135 {
    hotspot 5 5
    color "k" #000000
    color "w" #FFFFFF
    color "c" #D8ECF8
    ".wwwwkwwww......"
    "wwkkkkkkkww....."
    "wkkccccckkw....."
    "wkccckccckw....."
    "wkccckccckww...."
    "kkckkkkkckkw...."
    "wkccckccckww...."
    "wkccckccckw....."
    "wkkccccckkww...."
    "wwkkkkkkkkkww..."
    ".wwwwkwwwwkkww.."
    "....www..wwkkww."
    "..........wwkkw."
    "...........wwkw."
    "............www."
    "................"
}

// Hand_pointer: over help links
crsr 136 {
    hotspot 1 7
    color "k" #000000
    color "w" #FFFFFF
    "......ww........"
    ".....wkkw......."
    ".....wkkw......."
    ".....wkkw......."
    ".....wkkwww....."
    ".....wkkwkkwww.."
    "..ww.wkkwkkwkkw."
    ".wkkwwkkwkkwkkww"
    ".wkkkwkkkkkkkkkw"
    "..wkkkkkkkkkkkkw"
    "...wkkkkkkkkkkkw"
    "...wkkkkkkkkkkw."
    "....wkkkkkkkkkw."
    ".....wkkkkkkkw.."
    ".....wkkkkkkkw.."
    "......wwwwwwww.."
}

// CrossHair_pointer: a cross with an open centre
crsr 137 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......www......."
    "wwwwwwwwwwwwwwww"
    "bbbbbwwkwwbbbbbw"
    "wwwwwwwwwwwwwwww"
    "......www......."
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......wbw......."
    "......www......."
}

// Clock_pointer1a: a clock face, the minute hand at 12
crsr 138 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "r" #D23C3C
    "................"
    "....kkkkkkkk...."
    "...kkwwrwwwkk..."
    "..kkwwwrwwwwkk.."
    ".kkwwwwrwwwwwkk."
    ".kwwwwwrwwkwwwk."
    ".kwwwwwrwkwwwwk."
    ".kwwwwwrkwwwwwk."
    ".kwwwwwkkwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kkwwwwwwwwwwkk."
    "..kkwwwwwwwwkk.."
    "...kkwwwwwwkk..."
    "....kkkkkkkk...."
    "................"
}

// Clock_pointer1b: a clock face, the minute hand at 3
crsr 139 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "r" #D23C3C
    "................"
    "....kkkkkkkk...."
    "...kkwwwwwwkk..."
    "..kkwwwwwwwwkk.."
    ".kkwwwwwwwwwwkk."
    ".kwwwwwwwwkwwwk."
    ".kwwwwwwwkwwwwk."
    ".kwwwwwkrrrrrrk."
    ".kwwwwwkkwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kkwwwwwwwwwwkk."
    "..kkwwwwwwwwkk.."
    "...kkwwwwwwkk..."
    "....kkkkkkkk...."
    "................"
}

// Clock_pointer1c: a clock face, the minute hand at 6
crsr 140 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "r" #D23C3C
    "................"
    "....kkkkkkkk...."
    "...kkwwwwwwkk..."
    "..kkwwwwwwwwkk.."
    ".kkwwwwwwwwwwkk."
    ".kwwwwwwwwkwwwk."
    ".kwwwwwwwkwwwwk."
    ".kwwwwwkkwwwwwk."
    ".kwwwwwkrwwwwwk."
    ".kwwwwwwrwwwwwk."
    ".kwwwwwwrwwwwwk."
    ".kkwwwwwrwwwwkk."
    "..kkwwwwrwwwkk.."
    "...kkwwwrwwkk..."
    "....kkkkkkkk...."
    "................"
}

// Clock_pointer1d: a clock face, the minute hand at 9
crsr 141 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "r" #D23C3C
    "................"
    "....kkkkkkkk...."
    "...kkwwwwwwkk..."
    "..kkwwwwwwwwkk.."
    ".kkwwwwwwwwwwkk."
    ".kwwwwwwwwkwwwk."
    ".kwwwwwwwkwwwwk."
    ".kwwwwwkkwwwwwk."
    ".krrrrrrkwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kwwwwwwwwwwwwk."
    ".kkwwwwwwwwwwkk."
    "..kkwwwwwwwwkk.."
    "...kkwwwwwwkk..."
    "....kkkkkkkk...."
    "................"
}

// Clock_pointer2a: an hourglass, full above
crsr 142 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "y" #F2C230
    "wwkkkkkkkkkkkkww"
    "wkwwwwwwwwwwwwkw"
    "wwkyyyyyyyyyykww"
    ".wwkyyyyyyyykww."
    "..wwkyyyyyykww.."
    "...wkyyyyyykw..."
    "...wwkyyyykww..."
    "....wwkwwkww...."
    "....wwkwwkww...."
    "...wwkwwwwkww..."
    "...wkwwwwwwkw..."
    "..wwkwwwwwwkww.."
    ".wwkwwwwwwwwkww."
    "wwkwwwwwwwwwwkww"
    "wkwwwwwwwwwwwwkw"
    "wwkkkkkkkkkkkkww"
}

// Clock_pointer2b: an hourglass, running
crsr 143 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "y" #F2C230
    "wwkkkkkkkkkkkkww"
    "wkwwwwwwwwwwwwkw"
    "wwkwwwwwwwwwwkww"
    ".wwkwwwwwwwwkww."
    "..wwkyyyyyykww.."
    "...wkyyyyyykw..."
    "...wwkyyyykww..."
    "....wwkywkww...."
    "....wwkwykww...."
    "...wwkwywwkww..."
    "...wkwwwywwkw..."
    "..wwkwwwwwwkww.."
    ".wwkwwwwwwwwkww."
    "wwkyyyyyyyyyykww"
    "wkwwwwwwwwwwwwkw"
    "wwkkkkkkkkkkkkww"
}

// Clock_pointer2c: an hourglass, nearly run
crsr 144 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "y" #F2C230
    "wwkkkkkkkkkkkkww"
    "wkwwwwwwwwwwwwkw"
    "wwkwwwwwwwwwwkww"
    ".wwkwwwwwwwwkww."
    "..wwkwwwwwwkww.."
    "...wkwwwwwwkw..."
    "...wwkyyyykww..."
    "....wwkywkww...."
    "....wwkwykww...."
    "...wwkwywwkww..."
    "...wkwwwywwkw..."
    "..wwkyyyyyykww.."
    ".wwkyyyyyyyykww."
    "wwkyyyyyyyyyykww"
    "wkwwwwwwwwwwwwkw"
    "wwkkkkkkkkkkkkww"
}

// Clock_pointer2d: an hourglass, run out
crsr 145 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "y" #F2C230
    "wwkkkkkkkkkkkkww"
    "wkwwwwwwwwwwwwkw"
    "wwkwwwwwwwwwwkww"
    ".wwkwwwwwwwwkww."
    "..wwkwwwwwwkww.."
    "...wkwwwwwwkw..."
    "...wwkwwwwkww..."
    "....wwkwwkww...."
    "....wwkwwkww...."
    "...wwkwwwwkww..."
    "...wkyyyyyykw..."
    "..wwkyyyyyykww.."
    ".wwkyyyyyyyykww."
    "wwkyyyyyyyyyykww"
    "wkwwwwwwwwwwwwkw"
    "wwkkkkkkkkkkkkww"
}

// Clock_pointer3a: a moon orbiting its planet, above
crsr 146 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    color "y" #F2C230
    color "g" #8C96A5
    ".....wwkkww....."
    "....wwkyykww...."
    "..wwwgkyykgwww.."
    "..wggwwkkwwggw.."
    ".wwgwwwwwwwwgww."
    ".wgwwwwkkwwwwgw."
    ".wgwwwkbbkwwwgw."
    ".wgwwkbbbbkwwgw."
    ".wgwwkbbbbkwwgw."
    ".wgwwwkbbkwwwgw."
    ".wgwwwwkkwwwwgw."
    ".wwgwwwwwwwwgww."
    "..wggwwwwwwggw.."
    "..wwwggggggwww.."
    "....wwwwwwww...."
    "................"
}

// Clock_pointer3b: a moon orbiting its planet, right
crsr 147 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    color "y" #F2C230
    color "g" #8C96A5
    "................"
    "....wwwwwwww...."
    "..wwwggggggwww.."
    "..wggwwwwwwggw.."
    ".wwgwwwwwwwwgww."
    ".wgwwwwkkwwwwgww"
    ".wgwwwkbbkwwwkkw"
    ".wgwwkbbbbkwkyyk"
    ".wgwwkbbbbkwkyyk"
    ".wgwwwkbbkwwwkkw"
    ".wgwwwwkkwwwwgww"
    ".wwgwwwwwwwwgww."
    "..wggwwwwwwggw.."
    "..wwwggggggwww.."
    "....wwwwwwww...."
    "................"
}

// Clock_pointer3c: a moon orbiting its planet, below
crsr 148 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    color "y" #F2C230
    color "g" #8C96A5
    "................"
    "....wwwwwwww...."
    "..wwwggggggwww.."
    "..wggwwwwwwggw.."
    ".wwgwwwwwwwwgww."
    ".wgwwwwkkwwwwgw."
    ".wgwwwkbbkwwwgw."
    ".wgwwkbbbbkwwgw."
    ".wgwwkbbbbkwwgw."
    ".wgwwwkbbkwwwgw."
    ".wgwwwwkkwwwwgw."
    ".wwgwwwwwwwwgww."
    "..wggwwkkwwggw.."
    "..wwwgkyykgwww.."
    "....wwkyykww...."
    ".....wwkkww....."
}

// Clock_pointer3d: a moon orbiting its planet, left
crsr 149 {
    hotspot 7 7
    color "k" #000000
    color "w" #FFFFFF
    color "b" #2F6FB5
    color "y" #F2C230
    color "g" #8C96A5
    "................"
    "....wwwwwwww...."
    "..wwwggggggwww.."
    "..wggwwwwwwggw.."
    ".wwgwwwwwwwwgww."
    "wwgwwwwkkwwwwgw."
    "wkkwwwkbbkwwwgw."
    "kyykwkbbbbkwwgw."
    "kyykwkbbbbkwwgw."
    "wkkwwwkbbkwwwgw."
    "wwgwwwwkkwwwwgw."
    ".wwgwwwwwwwwgww."
    "..wggwwwwwwggw.."
    "..wwwggggggwww.."
    "....wwwwwwww...."
    "................"
}

// The I-beam, over text
CURS 1 {
    hotspot 7 5
    ".o###oo###o....."
    ".ooo#o#oooo....."
    "...oo#oo........"
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "....o#o........."
    "...oo#oo........"
    ".ooo#o#oooo....."
    ".o###oo###o....."
    ".oooooooooo....."
}

// The cross
CURS 2 {
    hotspot 7 7
    "......ooo......."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "ooooooo#ooooooo."
    "o#############o."
    "ooooooo#ooooooo."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "......o#o......."
    "......ooo......."
    "................"
}

// The plus sign
CURS 3 {
    hotspot 7 7
    "................"
    ".....ooooo......"
    ".....o###o......"
    ".....o###o......"
    ".....o###o......"
    ".ooooo###ooooo.."
    ".o###########o.."
    ".o###########o.."
    ".o###########o.."
    ".ooooo###ooooo.."
    ".....o###o......"
    ".....o###o......"
    ".....o###o......"
    ".....ooooo......"
    "................"
    "................"
}

// The watch, while the program works
CURS 4 {
    hotspot 8 7
    "....######......"
    "....######......"
    "....######......"
    "...########....."
    "..##oooooo##...."
    ".##oooo#ooo##..."
    ".#ooooo#oooo#..."
    "##ooooo#oooo###."
    "##ooooo###oo###."
    ".#oooooooooo#..."
    ".##oooooooo##..."
    "..##oooooo##...."
    "...########....."
    "....######......"
    "....######......"
    "....######......"
}
