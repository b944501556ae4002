// The scrolling text pane of a dialog window: the beginning of a text file put into the pane's
// text-edit record (ExploreTEHandle) with its scroll bar (ExploreScrollHandle), both made on
// the first load and kept.  No globals of its own: the pane's record, bar and line height are
// the explore window's.  Called by the explore window for an object's description.
#pragma once

// Loads the first 1023 bytes of the text file at the colon path into the pane of dialog item
// `item` of window `win` (its scroll bar over item + 1), scrolled to the top: 1, or 0 with the
// pane unchanged when the file cannot be opened or read.  The last two arguments are not used.
long load_scroll_textX(long win, long item, const char* path, long, long);
