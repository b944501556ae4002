// Printing of the help page shown: its whole styled text from the top, in printed pages of
// whole lines as many as its height needs, with its pictures where they stand in the text.  It
// prints to a PDF file through the stand-in's printing (Toolbox/Printing.h).  Owns the printed
// page's text record and rectangle while a page is drawn.  Called by the help window's print
// button.
#pragma once

#include "Toolbox/Printing.h"
#include "Toolbox/TextEdit.h"

#include <cstdint>
#include <filesystem>

extern TEHandle PrintTEHandle;
extern Rect PitemRect;
extern std::int16_t helpPrintScroll;
extern std::int16_t helpScrollValue;

// Asks where to save the PDF and prints the page of window 12 to it; nothing when the window
// has no page, or when the user cancels.
void Do_Print_Help();
// Prints the page of window 12 into the PDF at `pdf`, at most `last_page` printed pages: the
// number of pages printed, or -1 when the document could not be written (the message says why).
int print_help_page(const std::filesystem::path& pdf, int last_page, const PrintPaper& paper);
// Draws the page's pictures onto the printed page now current.
void PrintHelpPictures();
