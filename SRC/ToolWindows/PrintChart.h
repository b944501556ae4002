// Sky-chart printing: the chart the sky window shows, drawn again on one printer page (surface
// 48) from a working copy of the state whose view is set for the page, with the overlays that
// time-lapse tracking recorded, a frame, the legend band (PrintLegend.h) and the page title;
// the print-cancel query the guide-star layer polls and the print-abort window (window 92).
// The chart fills the page above the legend band, so that the band lies on the paper.  Owns
// Abort_the_print_job and the re-entry guard.  Called by the File menu's print command.
#pragma once

#include <cstdint>

#include "Catalogues/Requests.h"

struct State_str;
struct Message_str;

// 1 after the user asked to stop the print that runs (Escape, or window 92's button).
extern std::int16_t Abort_the_print_job;

// Prints the sky chart: the page set-up dialog when the program has no page format, the print
// dialog, then the page; nothing while a print runs already.  A failed print is reported, a
// cancelled one leaves nothing printed.  The sky window is redrawn afterwards.
void dump_screen_to_printerX(State_str* state, long surface);
// Draws the tracks' lines, dots and date marks onto the surface, scaled from the sky window to
// the record's window size.
void draw_buffered_stuff(State_str* state, long surface);
// Window 92: item 110 asks the print to stop; a close request closes it, a repaint redraws it.
long process_print_abort_window(State_str* state, Message_str* message, long window);
