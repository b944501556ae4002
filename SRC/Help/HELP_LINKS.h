// Hyperlinks of the help pages: which link or hot spot lies under a point, what each link
// action does (another page or a pop-up, a prepared sky, a picture, a help text colour or a sky
// drawing colour), the item handlers of the help window (12) and the pop-up window (14), the
// frames and numbers of the links in check mode, and process_remote_message, through which
// links act on the sky.  No globals of its own.  Called by the host's item routing, the main
// loop (for the hand cursor over links) and the link editor.
#pragma once

#include "Toolbox/Events.h"

#include <cstdint>

struct State_str;

// Link actions (HyperLinkRec::action).
enum Link_action : std::int16_t {
    kLinkPopup = 0,
    kLinkPage = 1,
    kLinkSky = 2,
    kLinkMovie = 3,
    kLinkPicture = 4,
    kLinkNothing = 5,
    kLinkBeep = 6,
    kLinkHelpColor = 7,
    kLinkSkyColor = 8,
    kLinkSkyColorPreset = 9,
};

// Commands of process_remote_message.
inline constexpr long kRemoteSkyOwnTime = 18;  // load a prepared sky with its own date and time
inline constexpr long kRemoteSkyNow = 19;      // with the present date and time
inline constexpr long kRemoteMovie = 20;

// The index of the link or hot spot of window 12 under the point (window coordinates), -1 for
// none.
short IsHyperLink(Point where);
// The same for the text links of window 14; a hot-spot record there stops the search with a beep.
short IsPopupHyperLink(Point where);
// Runs link `index` of window 12's page (or of window 14's with `popup`).
void run_help_link(long index, bool popup);

void DoHelpItem(EventRecord* event, short item);
void DoHelpPopupItem(EventRecord* event, short item);

// Commands 18 and 19 load the prepared sky `text` of the grab-bag folder (18 with its own date
// and time, 19 at the present time) and title the sky window with the way back to the help;
// other commands do nothing.  `data` is not read.  0.
long process_remote_message(State_str* state, long command, long data, char* text);
// Blends the star colours 38 to 71 between colours 37 and 72.
void SpreadStarColors();
// Frames and numbers every link of window 12 (check mode, while the link editor is open).
void ShowHyperLinks();
// The hand over a link of the help window or the pop-up in front, the arrow elsewhere in them;
// the cursor is left alone when neither is in front (the main loop's pass).
void set_help_link_cursor();
