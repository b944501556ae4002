// Pictures of the program.  197 stands in for a picture that cannot be found: a pale star on
// the dark slate of the sky windows.
PICT 197 "no picture" {
    picture "pictures/no_picture.png"
}

// The arrows beside number fields, up and pressed (the date, location and other windows).
PICT 500 "arrow up" {
    picture "pictures/arrow_up.png"
}
PICT 501 "arrow up pressed" {
    picture "pictures/arrow_up_pressed.png"
}
PICT 502 "arrow down" {
    picture "pictures/arrow_down.png"
}
PICT 503 "arrow down pressed" {
    picture "pictures/arrow_down_pressed.png"
}

// The clock window's slider: its track and its knob.
PICT 198 "slider track" {
    picture "pictures/slider_track.png"
}
PICT 199 "slider knob" {
    picture "pictures/slider_knob.png"
}

// The young universe of the date window's extreme years, largest first.
BigB 128 "large" {
    picture "pictures/bigbang_large.png"
}
BigB 129 "medium" {
    picture "pictures/bigbang_medium.png"
}
BigB 130 "small" {
    picture "pictures/bigbang_small.png"
}

// The toolbox buttons 1 to 24, in the order of the toolbox's items.
PICT 1001 "toolbox 01" {
    picture "pictures/toolbox_01.png"
}
PICT 1002 "toolbox 02" {
    picture "pictures/toolbox_02.png"
}
PICT 1003 "toolbox 03" {
    picture "pictures/toolbox_03.png"
}
PICT 1004 "toolbox 04" {
    picture "pictures/toolbox_04.png"
}
PICT 1005 "toolbox 05" {
    picture "pictures/toolbox_05.png"
}
PICT 1006 "toolbox 06" {
    picture "pictures/toolbox_06.png"
}
PICT 1007 "toolbox 07" {
    picture "pictures/toolbox_07.png"
}
PICT 1008 "toolbox 08" {
    picture "pictures/toolbox_08.png"
}
PICT 1009 "toolbox 09" {
    picture "pictures/toolbox_09.png"
}
PICT 1010 "toolbox 10" {
    picture "pictures/toolbox_10.png"
}
PICT 1011 "toolbox 11" {
    picture "pictures/toolbox_11.png"
}
PICT 1012 "toolbox 12" {
    picture "pictures/toolbox_12.png"
}
PICT 1013 "toolbox 13" {
    picture "pictures/toolbox_13.png"
}
PICT 1014 "toolbox 14" {
    picture "pictures/toolbox_14.png"
}
PICT 1015 "toolbox 15" {
    picture "pictures/toolbox_15.png"
}
PICT 1016 "toolbox 16" {
    picture "pictures/toolbox_16.png"
}
PICT 1017 "toolbox 17" {
    picture "pictures/toolbox_17.png"
}
PICT 1018 "toolbox 18" {
    picture "pictures/toolbox_18.png"
}
PICT 1019 "toolbox 19" {
    picture "pictures/toolbox_19.png"
}
PICT 1020 "toolbox 20" {
    picture "pictures/toolbox_20.png"
}
PICT 1021 "toolbox 21" {
    picture "pictures/toolbox_21.png"
}
PICT 1022 "toolbox 22" {
    picture "pictures/toolbox_22.png"
}
PICT 1023 "toolbox 23" {
    picture "pictures/toolbox_23.png"
}
PICT 1024 "toolbox 24" {
    picture "pictures/toolbox_24.png"
}

// The picture buttons of window 11: the arrows beside its time, day and year.
Pic# 139 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
}

// The picture buttons of window 68: the arrows beside its degree and minute fields, and the
// world map (PICT 505, from the data build's resource patch).
Pic# 196 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 505 0 0
}

// The toolbox's 24 buttons: each picture with a bevel, sunken while pressed.
Pic# 179 {
    int16 2 1001 1001 0
    int16 2 1002 1002 0
    int16 2 1003 1003 0
    int16 2 1004 1004 0
    int16 2 1005 1005 0
    int16 2 1006 1006 0
    int16 2 1007 1007 0
    int16 2 1008 1008 0
    int16 2 1009 1009 0
    int16 2 1010 1010 0
    int16 2 1011 1011 0
    int16 2 1012 1012 0
    int16 2 1013 1013 0
    int16 2 1014 1014 0
    int16 2 1015 1015 0
    int16 2 1016 1016 0
    int16 2 1017 1017 0
    int16 2 1018 1018 0
    int16 2 1019 1019 0
    int16 2 1020 1020 0
    int16 2 1021 1021 0
    int16 2 1022 1022 0
    int16 2 1023 1023 0
    int16 2 1024 1024 0
}

// The clock window's buttons: tracking and steps back and forward, and the one that leaves
// the amount pop-up without a choice.
Pic# 168 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 2 1011 1011 0
    int16 2 1012 1012 0
    int16 2 1016 1016 0
    int16 2 1014 1014 0
    int16 2 1015 1015 0
}

// The picture buttons of window 31: the arrows beside its year and month.
Pic# 159 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
}

// The picture buttons of window 22: the arrows beside the limiting magnitude.
Pic# 150 {
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 0 0 0
    int16 0 500 501 0
    int16 0 502 503 0
}

// The pictures of the second about box, shown from the eleventh click on its text on.  The
// name, raised by one in every character, is the picture window's title: "The night shift".
// Our own drawing: an observatory at work under the stars and a crescent Moon.
EgPc 128 "Uif!ojhiu!tijgu" {
    picture "pictures/about_night_shift.png"
}
