// Loading a saved sky into the running program: the state file read (Catalogues/FIO_STATE.h),
// then the windows, menus, toolbox, fly-by and viewpoint brought in line with it; and the
// installing of a state file among the events.  Called by start-up and shut-down, the state
// and view menus, the quick views, the display reset, the toolbox, the day window and help
// links.
#pragma once

#include "Catalogues/FIO_STATE.h"

// Replaces the record by the file's (read_state_file), then brings the program in line with
// it.  1 when loaded; 0 when the file is missing (said only with kLoadReportMissing) or
// refused (wrong type or version, a body cut short: said), and the record is then unchanged.
long load_state(State_str* state, const char* path, long flags);
// Copies the state file `source` into `folder` under a new name made from `name` (".sta") and
// lists it under `title` among the events; 1 when copied, 0 when no free name was found or the
// copy failed (said; nothing listed).
long install_event(const char* source, const char* name, const char* folder, const char* title);
