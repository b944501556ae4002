// The sky-tonight windows.  Window 73, the start-up controls: a strip along the bottom of the
// screen (start-up widens it to the screen) with nine picture buttons: the sky window (1),
// today's help page (2), the month calendar (3), quit (4), now (5), sunrise (6), sunset (7), face
// north (8) and face south (9).
DLOG 201 "STARTUP_CONTROLS" {
    rect 0 0 44 864
    kind plain
}
DITL 201 {
    1 user rect 6 12 38 100
    2 user rect 6 106 38 194
    3 user rect 6 200 38 288
    4 user rect 6 294 38 382
    5 user rect 6 388 38 476
    6 user rect 6 482 38 570
    7 user rect 6 576 38 664
    8 user rect 6 670 38 758
    9 user rect 6 764 38 852
}

// Gold labels on night blue, lighter while pressed.
Pic# 201 {
    int16 2 1201 1202 0
    int16 2 1203 1204 0
    int16 2 1205 1206 0
    int16 2 1207 1208 0
    int16 2 1209 1210 0
    int16 2 1211 1212 0
    int16 2 1213 1214 0
    int16 2 1215 1216 0
    int16 2 1217 1218 0
}
PICT 1201 "sky tonight start the sky" {
    picture "pictures/skytonight_01.png"
}
PICT 1202 "sky tonight start the sky pressed" {
    picture "pictures/skytonight_01_pressed.png"
}
PICT 1203 "sky tonight today's help page" {
    picture "pictures/skytonight_02.png"
}
PICT 1204 "sky tonight today's help page pressed" {
    picture "pictures/skytonight_02_pressed.png"
}
PICT 1205 "sky tonight month calendar" {
    picture "pictures/skytonight_03.png"
}
PICT 1206 "sky tonight month calendar pressed" {
    picture "pictures/skytonight_03_pressed.png"
}
PICT 1207 "sky tonight quit" {
    picture "pictures/skytonight_04.png"
}
PICT 1208 "sky tonight quit pressed" {
    picture "pictures/skytonight_04_pressed.png"
}
PICT 1209 "sky tonight now" {
    picture "pictures/skytonight_05.png"
}
PICT 1210 "sky tonight now pressed" {
    picture "pictures/skytonight_05_pressed.png"
}
PICT 1211 "sky tonight sunrise" {
    picture "pictures/skytonight_06.png"
}
PICT 1212 "sky tonight sunrise pressed" {
    picture "pictures/skytonight_06_pressed.png"
}
PICT 1213 "sky tonight sunset" {
    picture "pictures/skytonight_07.png"
}
PICT 1214 "sky tonight sunset pressed" {
    picture "pictures/skytonight_07_pressed.png"
}
PICT 1215 "sky tonight face north" {
    picture "pictures/skytonight_08.png"
}
PICT 1216 "sky tonight face north pressed" {
    picture "pictures/skytonight_08_pressed.png"
}
PICT 1217 "sky tonight face south" {
    picture "pictures/skytonight_09.png"
}
PICT 1218 "sky tonight face south pressed" {
    picture "pictures/skytonight_09_pressed.png"
}

// Window 74, the start-up sky: the panorama above the controls (start-up makes it as wide as
// the screen); its one item takes the clicks.
DLOG 202 "STARTUP_SKY" {
    rect 0 0 600 864
    kind plain
}
DITL 202 {
    1 user rect 0 0 2000 4000
}

// The long press on the panorama: the landscape menu.
STR# 311 "Landscape menu" {
    1 "Standard Landscape"
    2 "Custom Landscape"
    3 "Import a Landscape Profile…"
    4 "Export This Landscape…"
}

// The surprise pictures of the panorama, our own drawings: the sleigh of Christmas morning (197),
// the mouse of 17 July 1955 (198), fireworks (220), lightning (350), a flying saucer (450), a
// standing dinosaur (550) and a flying one (650).
BigB 197 "sleigh" {
    picture "pictures/surprise_sleigh.png"
}
BigB 198 "mouse" {
    picture "pictures/surprise_mouse.png"
}
BigB 220 "fireworks" {
    picture "pictures/surprise_fireworks.png"
}
BigB 350 "lightning" {
    picture "pictures/surprise_lightning.png"
}
BigB 450 "flying saucer" {
    picture "pictures/surprise_saucer.png"
}
BigB 550 "dinosaur" {
    picture "pictures/surprise_dinosaur.png"
}
BigB 650 "flying dinosaur" {
    picture "pictures/surprise_flying.png"
}

// The special verses of the surprise days, one line each (at most 63 characters).
spPm 128 {
    "Thunder rolls where the summer clouds stand tall."
}
spPm 129 {
    "A spring night: count the stars before they fade."
}
spPm 130 {
    "Look up this morning: a meteor may cross the sky."
}
spPm 131 {
    "Noon in August: the Perseids wait for the dark."
}
spPm 132 {
    "Long before us, other eyes watched these same stars."
}
spPm 133 {
    "A sleigh crosses the winter sky before dawn."
}
spPm 134 {
    "Fireworks bloom below the summer stars."
}
spPm 135 {
    "A small friend waves from a summer night long ago."
}
spPm 136 {
    "The last night of January: Orion stands high."
}
spPm 137 {
    "An August afternoon: the stars wait behind the blue."
}
