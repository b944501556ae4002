// Picture import of the host: a picture file (JPEG, PNG, BMP, or a picture file with its
// 512-byte header) read into a new 32-bit offscreen world of the picture's natural size, which
// the picture windows copy to the screen.  No globals.  Called by the picture finder.
#pragma once

#include "Toolbox/Files.h"
#include "Toolbox/QDOffscreen.h"

// Reads the file into a new world stored in `world`: 0, paramErr (-50) for a null `world`, else
// the failed step's status with `world` left as it was.  The current port and device are kept.
OSErr ReadJPEG(const FSSpec* file, GWorldPtr* world);
// Draws the file into `world` scaled to `destination` (null: the picture's natural bounds),
// making a 32-bit world of that rectangle when `world` holds none.
OSErr drawFile(const FSSpec* file, GWorldPtr* world, const Rect* destination);
// A new world of the bounds erased to the background colour; a depth above 32 is the grey-scale
// world of depth - 32 bits with colour table `depth`.  0, or the status; paramErr for a null
// `world`.
OSErr NewJPEGWorld(GWorldPtr* world, short depth, const Rect* bounds);
