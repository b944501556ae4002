// Report lines of the portable layer: the writer every text report (ephemeris, planning guide,
// what's up) sends its lines through.  No globals.  The printer page (-1) and the print job
// come with printing; here the lines go to numbered files.
#pragma once

// Writes the text's bytes to the numbered file (openfileX) as they stand; the font matters only
// on the printer page.  Returns 1: a file has no pages to break.  A failed write marks the file,
// so that closing it reports the failure and keeps any old file (COMPLIBX_FILES.h).
long dump_textX(long file, const char* text, long font);
