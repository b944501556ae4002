// The host side of movies: a movie file played in a window of its own with a controller, in a
// nested event loop that lasts until the window is closed; and the item handlers of the movie
// control window (34) and of the window that shows the movie just recorded (83).  No globals.
// Called by play_movieX, the dialog routing and the main loop (a frame per clock step).
#pragma once

#include "Toolbox/Dialogs.h"

// Plays the movie at `path` (a host path, or a program path looked for as it is, behind the
// program folder and behind the volume prefix) in a window at (x, y + 40) of the desktop: 1
// after the window was shown and closed, 0 when the file was not found or movies cannot be
// played here (nothing said), or when the file is not a movie that plays (said in a message
// box).  A frame that stops decoding ends the playing with the same message.  The window's
// surface is not used.
long PlayMovieDll(CGrafPtr window, const char* path, long x, long y);

void DoAnimContent(EventRecord* event, DialogPtr dialog);
// Item 20 (and 19) also come from the main loop: a frame of the recording.
void DoAnimItem(EventRecord* event, short item);
void DoAnimTestContent(EventRecord* event, DialogPtr dialog);
void DoAnimTestItem(EventRecord* event, short item);
