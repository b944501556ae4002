// The fact pages of hover mode, data3/info/inf/<body>.txt for the eleven bodies hover mode
// circles: a few short lines each (size, distance, day and year, moons), typed out beside the
// globe on arrival.  Our own texts from published values.  Called by the build.
#pragma once

#include "Output.h"

void build_hover_facts(DataTree& tree, Report& report);
