// Help page layout: the user's help text colours laid over a page's styles, the flow of the
// text round the pictures at the margins (made by inserting spacers and line breaks into the
// text itself, so the page stays an ordinary styled text), and the drawing of the page's
// pictures where the text has scrolled them.  No globals of its own (the picture slots are the
// page loader's).  Called by the page loader, the help window's drawing and its scroll action.
#pragma once

#include "Toolbox/TextEdit.h"

// Gives each run of the scrap the user's colour of the first default help style it matches
// (gDefaultTextColors, gReplaceTextColors): entry 1 matches any underlined run, every entry a
// run of its font, size and colour.  Fonts, sizes and faces stay.  Nothing without either table.
void CustomizeStyle(StScrpHandle scrap);
// The side picture (kind 2 or 3) the character at the offset runs into, -1 for none; a blank
// or control character never does.
short IsInPicture(short offset, TEHandle te);
// Where a word that must move breaks: offset - 1 when the character there is a break
// character, else the nearest break character before it on the same line; -1 when none.
short FindBreakReverse(short offset, TEHandle te);
// The line holding the offset.
short LineImOn(short offset, TEHandle te);
// The nearest space at or after / at or before the offset on its line, -1 when none.
short FindSpaceForward(short offset, TEHandle te);
short FindSpaceReverse(short offset, TEHandle te);

// What the flow inserts: `spacers` (their first characters make room beside pictures, each
// `advance` pixels wide, in the style scrap `spacer_style`) and the line-break `filler`.
struct Help_spacers {
    const UInt8* spacers = nullptr;
    long count = 0;
    StScrpHandle spacer_style = nullptr;
    UInt8 filler = 0;
    bool has_filler = false;
    short advance = 4;
};

// Inserts `count` spacers (at most as many as there are) in their style at the offset; the
// number inserted.
long insert_spacers(TEHandle te, short offset, long count, const Help_spacers& spacers);
// Lets the text of window 12's page flow round its side pictures and pads its end down to the
// lowest of them.  `started` is the tick count at which the load began (for the busy cursor).
void flow_help_text(TEHandle te, const Help_spacers& spacers, UInt32 started);
// Draws the page's pictures into window 12, clipped to its text rectangle, and records where
// each was drawn in its Image_str.
void DrawHelpPictures();
// Marks the help picture slots free (the interface's start).
void init_custom_itemsX();
