// The portable layer's start-up hooks into the host: starting the host before anything is
// drawn, and marking the landscape as available.  No globals.  Called by main and by the
// landscape command and layers.
#pragma once

struct State_str;

// Starts the host (InitToolBox): toolbox, event handlers, sounds, patch resource files.
void init_sysX();
// Marks the landscape as available (landscape_loaded); always 1.
long init_landscapeX(State_str* state);
