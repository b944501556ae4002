// The host's movable modal dialogs of the core: the cross-reference chooser (window 93) that
// the core's file-name routine for listed files runs, and the constellation flash-card quiz
// (window 13).  Owns gEventFlag, gDrawXREFListRD and the quiz's random generator.  Called by
// Catalogues/FIO_XREF and by the quiz command.
#pragma once

#include "Toolbox/Dialogs.h"

#include <cstdint>
#include <random>

struct State_str;

// The message line that titled the event chooser: 312 (open at the current time) or 286.
extern std::int16_t gEventFlag;
extern UserItemUPP gDrawXREFListRD;

// Runs the chooser on list Xref_id, titled Xref_title when set: 1 when the user opened an entry
// (its stub then in Xref_stub), 2 otherwise (cancelled, nothing selected, no dialog).  Delete
// asks first; the dialog stays open with the entries left.
short XREFDialogBox();
void DrawXREFList(DialogPtr dialog, short item);
// The quiz: the view turned to random places with the constellation figures, their names, the
// borders, the labels and the status bar hidden; Answer says where the view points and draws the
// names and figures; Done brings back every switch as it was.
void FlashcardDialogBox();
// The view centre's right ascension and declination as one line at (x, y) of the window.
void write_ceq(State_str* state, long window, long x, long y, long colour, long font);
// A direction uniformly distributed on the sphere: right ascension 0 to 2 pi, declination -pi/2
// to pi/2 (radians).
void random_sky_centre(std::mt19937& generator, double* ra, double* dec);
