// The decorations of the sky-tonight panorama: a verse in its bottom-left corner, chosen at
// random from the verse files data2:misc:poemN.txt or, on certain days, a special verse ('spPm'
// 128-137); surprise pictures ('BigB') on certain dates and at certain places; and, on the
// morning of 29 April, meteors streaking across the open panorama.  Owns poem_id, the surprise
// choices and the meteor.  Called by SKY2NITE and the main loop.
#pragma once

#include "Toolbox/QuickDraw.h"

#include <cstdint>

extern std::int32_t poem_id;  // -1 none chosen; 0 and up a verse file; below -1 minus a special verse
extern std::int16_t gUFOId, gLightningId, gFireworksId;
extern std::int16_t gDinosaurId[10], gDinosaurX[10], gDinosaurY[10];
extern std::int16_t gFlyingDinoId, gFlyingDinoX, gFlyingDinoY;
extern std::uint8_t gMeteorFalling;
extern std::int16_t gMeteorX, gMeteorY, gMeteorAddX, gMeteorAddY;
extern RGBColor gMeteorPix;

// Forgets the verse and every surprise choice (window 74 opens again).
void reset_sky_eggs();
// The surprise pictures of the day and place, then the verses of certain dates.
void draw_sky_eggs(struct State_str* state, long surface);

// Chooses the verse when none is chosen and draws it, its lines from (x, y) down, or ending at y
// when `alignment` is below 0.  The fourth argument is not read.
void place_poem(long surface, long x, long y, long spare, long font, long mode, long alignment);

void CheckSanta(long surface);
void CheckFireworks(long surface);
void CheckLightning(long surface);
void CheckMouse(long surface);
void CheckUFO(long surface);
void CheckDinosaur(long surface);

// One step of the meteor on `window`, at most one a tick.
void CheckMeteor(long window);

// The special verse `id` ('spPm', stored with every byte raised by one): its text, ending at the
// first stored 1 (the zero), at a stored 0 or after 63 characters; empty when it is missing.
// The result is zero-terminated in `out` (64 bytes).
void special_verse(short id, char out[64]);
// The text of a special verse's `size` stored bytes, as special_verse gives it.
void decode_special_verse(const unsigned char* bytes, long size, char out[64]);
