// Printing of the help page shown: its whole styled text from the top, in printed pages of
// whole lines as many as its height needs, with its pictures where they stand in the text,
// through the host's printing (the page set-up and print dialogs of MacSrc/STUBS_PRINTING.h;
// a PDF file or a printer).  Owns the printed
// page's text record and rectangle while a page is drawn.  Called by the help window's print
// button.
#pragma once

#include "Toolbox/Printing.h"
#include "Toolbox/TextEdit.h"

#include <cstdint>

extern TEHandle PrintTEHandle;
extern Rect PitemRect;
extern std::int16_t helpPrintScroll;
extern std::int16_t helpScrollValue;

// Runs the page set-up dialog when the program has no page format, then the print dialog, and
// prints the page of window 12; nothing when the window has no page, or when the user cancels.
// A failed print is reported.
void Do_Print_Help();
// Prints the page of window 12 as the document of `session` with the format and settings, at
// most the settings' last page: the number of pages printed, or -1 when it failed (the
// session's error says why).
int print_help_page(PMPrintSession session, PMPageFormat format, PMPrintSettings settings);
// Draws the page's pictures onto the printed page now current.
void PrintHelpPictures();
