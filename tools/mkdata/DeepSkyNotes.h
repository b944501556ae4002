// The notes of the showpiece deep-sky objects, data3/comment/dso/<name>.cmt (M31.cmt,
// NGC869.cmt), which the deep-sky window's notes button shows: a few lines of our own on what
// the object is, how far it lies and what a small telescope shows.  Called by the deep-sky
// builder; the tests read the table.
#pragma once

#include "DeepSky.h"
#include "Output.h"

#include <span>
#include <vector>

struct DeepSkyNote {
    const char* name;  // the object's file name, as the window forms it
    const char* text;  // lines ended by line feeds
};

std::span<const DeepSkyNote> deep_sky_notes();

// The notes files; a note whose object is in neither list is a problem.
void add_deep_sky_notes(DataTree& tree, const std::vector<const DeepSkyObject*>& objects, Report& report);
