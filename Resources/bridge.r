// Bridge mode's layout and pictures.  'gDis' 128 holds 20 elements of 56 bytes (index 0 first):
// bytes 34-35 the id of the element's 'gImg' resource, 36-39 its number of pictures (0: none),
// the rest zero.  Each 'gImg' holds one 52-byte picture record: 4 bytes zero, the picture's
// rectangle (top, left, bottom, right), its key colour (magenta: transparent), and its file name
// in the GAME folder beside the program (a length byte and up to 33 characters, zero-filled).
// The pictures are drawn by the data build (tools/mkdata/Bridge.cpp); the elements the layout
// places are 1 the front grill, 2 the viewscreen (no picture: the sky shows there), 3 and 5 the
// communications panel and chair, 6 and 8 the science panel and chair, 9 the navigation and
// weapons console, 11 and 13 their chairs and 19 the captain's chair.
gDis 128 "bridge layout" {
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 0
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1001  0 1  0 0 0 0 0 0 0 0  // 1 front grill
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 2 the viewscreen
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1003  0 1  0 0 0 0 0 0 0 0  // 3 communications panel
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 4
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1005  0 1  0 0 0 0 0 0 0 0  // 5 communications chair
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1006  0 1  0 0 0 0 0 0 0 0  // 6 science panel
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 7
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1008  0 1  0 0 0 0 0 0 0 0  // 8 science chair
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1009  0 1  0 0 0 0 0 0 0 0  // 9 navigation and weapons console
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 10
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1011  0 1  0 0 0 0 0 0 0 0  // 11 navigation chair
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 12
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1013  0 1  0 0 0 0 0 0 0 0  // 13 weapons chair
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 14
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 15
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 16
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 17
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 0  0 0  0 0 0 0 0 0 0 0  // 18
    int16 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0  0 1019  0 1  0 0 0 0 0 0 0 0  // 19 captain's chair
}

gImg 1001 "front grill" {
    int16 0 0  0 0 40 4000  -1 0 -1
    hex "09677269 6c6c2e70 6e670000 00000000 00000000 00000000 00000000 00000000 0000"
}

gImg 1003 "communications panel" {
    int16 0 0  0 0 270 150  -1 0 -1
    hex "0f636f6d 6d732d70 616e656c 2e706e67 00000000 00000000 00000000 00000000 0000"
}

gImg 1005 "communications chair" {
    int16 0 0  0 0 110 100  -1 0 -1
    hex "0f636f6d 6d732d63 68616972 2e706e67 00000000 00000000 00000000 00000000 0000"
}

gImg 1006 "science panel" {
    int16 0 0  0 0 270 150  -1 0 -1
    hex "11736369 656e6365 2d70616e 656c2e70 6e670000 00000000 00000000 00000000 0000"
}

gImg 1008 "science chair" {
    int16 0 0  0 0 110 100  -1 0 -1
    hex "11736369 656e6365 2d636861 69722e70 6e670000 00000000 00000000 00000000 0000"
}

gImg 1009 "navigation and weapons console" {
    int16 0 0  0 0 170 440  -1 0 -1
    hex "0b636f6e 736f6c65 2e706e67 00000000 00000000 00000000 00000000 00000000 0000"
}

gImg 1011 "navigation chair" {
    int16 0 0  0 0 120 110  -1 0 -1
    hex "0d6e6176 2d636861 69722e70 6e670000 00000000 00000000 00000000 00000000 0000"
}

gImg 1013 "weapons chair" {
    int16 0 0  0 0 120 110  -1 0 -1
    hex "11776561 706f6e73 2d636861 69722e70 6e670000 00000000 00000000 00000000 0000"
}

gImg 1019 "captain's chair" {
    int16 0 0  0 0 150 180  -1 0 -1
    hex "11636170 7461696e 2d636861 69722e70 6e670000 00000000 00000000 00000000 0000"
}

// The rainbow of the offscreen compositing: 36 colours round the hue circle, 0x00RRGGBB each.
Rnbw 128 "rainbow" {
    hex "00ff0000 00ff2a00 00ff5500 00ff8000 00ffaa00 00ffd400 00ffff00 00d4ff00 00aaff00"
    hex "0080ff00 0055ff00 002aff00 0000ff00 0000ff2a 0000ff55 0000ff80 0000ffaa 0000ffd4"
    hex "0000ffff 0000d4ff 0000aaff 000080ff 000055ff 00002bff 000000ff 002a00ff 005500ff"
    hex "008000ff 00aa00ff 00d500ff 00ff00ff 00ff00d4 00ff00aa 00ff0080 00ff0055 00ff002b"
}
