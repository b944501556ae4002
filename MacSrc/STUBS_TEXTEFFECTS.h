// Text drawn in changing colours: the haloed text of the hover information, the blink step of
// the sky window's mode caption and the blinking of a star's name by the star search.  No
// globals of its own (the caption colours gObjColor, gNameColor and the switch gUseObjColor
// are the drawing layer's).  Called by the sky display and the star search window.
#pragma once

// A text effect: the text's base point in the window, its colours as palette indexes (the
// halo colour is also the background while drawing), its font-table entry, the text and the
// state (1 after a draw in the on colour, 0 after one in the off colour).  The first and the
// last field are not read here.
struct FXtext_str {
    long first;
    long x, y;
    long on_colour, off_colour, halo_colour;
    long font;
    const char* text;
    long state;
    long last;
};

// One step of the haloed text: the text in the halo colour moved a pixel each way diagonally,
// then over it in the on or the off colour, the two taking turns.  The last two arguments are
// not used.
void put_slow_text(long window, FXtext_str* fx, long, long);
// One blink step: the text in the on and the off colour by turns (gObjColor and gNameColor in
// their place while gUseObjColor is set).  The last argument is not used.
void toggle_text(long window, FXtext_str* fx, long);
// Blinks the text `count` times, `delay_ticks` apart, and leaves it shown in the on colour.
void flash_text(long window, const char* text, long x, long y, long on_colour, long off_colour, long font,
                long delay_ticks, long count);
