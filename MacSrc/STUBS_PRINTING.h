// The host's printing: the print context made at start-up and released at shut-down, kept with
// the print settings in the state record's printing field (`print_session`: the settings' handle
// in the first 8 bytes, the context's in the next 8); the program's page format `pageFormat`;
// the page set-up and print dialogs (Toolbox/Printing.h) and the report of a failed print.
// Owns pageFormat.  Called by printing control, sky-chart printing and help printing.
#pragma once

#include "Toolbox/Printing.h"

struct State_str;

// The page format of every print, made by the first page set-up; null until then.
extern PMPageFormat pageFormat;

// The print context and the print settings held in a state record (null when none).
PMPrintSession print_context(const State_str* state);
PMPrintSettings print_settings(const State_str* state);
void set_print_settings(State_str* state, PMPrintSettings settings);

// Creates the print context into the live state's field: 1 when it was made, else 0.
long Initialize_Printing();
// Releases the print context and clears its field; the status.
long Close_Printing();
// Makes sure *format holds a valid page format (a new one with the defaults when null), then runs
// the page set-up dialog: 0 when accepted, kPMCancel (128) when cancelled, else the error.
OSStatus DoPageSetupDialog(PMPrintSession context, PMPageFormat* format);
// Makes sure *settings holds valid print settings (new defaults when null), offers pages 1 to
// 9999 and runs the print dialog: 0, kPMCancel or the error, as above.
OSStatus DoPrintDialog(PMPrintSession context, PMPageFormat format, PMPrintSettings* settings);
// Tells the user why a print failed (nothing for noErr or a cancel).
void PostPrintingErrors(OSStatus status);
