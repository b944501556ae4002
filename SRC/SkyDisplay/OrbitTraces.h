// The orbit traces: the precomputed points of an orbit held in the data of a trace node (the
// planets' in list slot 18, read from their trace files).  No globals of its own.  Called while
// the trace lists are first made.
#pragma once

// Appends a node with the identifier to list `slot` and reads the trace file of the orbits
// folder into it; the reader's result (1 read, 0 not), 0 when there is no such list.
long add_orbit(long slot, long id, const char* file);
