// The verses of the sky-tonight panorama: data2/misc/poem0.txt to poem33.txt, one short verse
// of our own each, a line of the verse a line of the file.  Called by the build.
#pragma once

#include "Output.h"

void build_verses(DataTree& tree, Report& report);
