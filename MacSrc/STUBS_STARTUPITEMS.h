// The host's handlers of the sky-tonight windows: the picture buttons of the start-up controls
// (window 73) and the clicks on the start-up sky (window 74): a short click changes what the
// panorama shows, a long press opens the landscape menu (standard, custom, import, export) and a
// drag with Alt held draws the landscape.  Writes the custom landscape ls_custom.dat and exported
// landscape profiles.  No globals.  Called by the event dispatch.
#pragma once

#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"

void DoStartupControlsContent(EventRecord* event, DialogPtr dialog);
void DoStartupControlsItem(EventRecord* event, short item);
void DoStartupSkyContent(EventRecord* event, WindowPtr window);
void DoStartupSkyItem(EventRecord* event, short item);

// The landscape menu's choices: 1 the standard landscape, 2 the custom one, 3 import a profile
// file as the custom landscape, 4 export the current landscape.  The chosen one redraws the
// panorama.
void choose_landscape_entry(short entry);
// Replaces the custom landscape file by a copy of the file at `source` (a host path): true when
// it was copied.  A file that cannot be opened beeps; an empty or unreadable one copies nothing.
bool import_landscape(const char* source);
// The current landscape as a profile file at `path`: true when it was written.
bool export_landscape(const char* path);
