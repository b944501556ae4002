// Printing control of the portable layer: the print job through the host's printing (page
// set-up and print dialogs, the document and its pages on surface 48, the printer page), and
// the report lines every text report (ephemeris, planning guide) sends to a numbered file or,
// line by line with page breaks, to the printer page.  Owns printer_selected and Page_print.
#pragma once

#include <cstdint>

struct State_str;
struct Win_specs;

// Text printing's place on the page, in page units.
struct Page_print_str {
    std::int16_t line_height;
    std::int16_t x;
    std::int16_t y;  // the baseline of the last line
    std::int16_t lines;
    std::int16_t page_height;
};
extern Page_print_str Page_print;
// 1 while a print job runs (from command 1 to command 2 or 5).
extern std::int16_t printer_selected;

// Commands: 0 nothing (1); 1 the page set-up dialog when the program has no page format, the
// print dialog, then the document and its first page, which becomes surface 48 (0, else the
// cancel code 128 or the error); 2 and 5 end the page and the document, print or save it,
// release the page format and settings and report a failure (1); 3 the next page (1); 4 the
// page set-up dialog (1); 6 release the page format and the print settings (1).
long printer_controlX(State_str* state, long command, long spare);
// A report printed through the dialogs: when they are confirmed (command 1), `print` draws it
// with the busy cursor; the job is ended (command 2) in every case.
void print_reportX(State_str* state, void (*print)(State_str* state));
// Nothing to set on this platform.
void set_printer_parmsX(State_str* state, long n);
// The printer page's height and width, left and top 0 (zero while no page is open).
void get_printer_rectX(Win_specs* specs);
// With a file number (openfileX) writes the text to it as this platform's text for people,
// UTF-8 with each line ended by a line feed (the report lines are Mac Roman with CR ends), and
// returns 1 (a failed write marks the file, so that closing it reports the failure and keeps
// any old file).  With -1
// prints the text, without its line ends, as the next line of the printer page in font-table
// entry `font`, black: 1 when printed; 0 when it did not fit, the next page was begun and the
// line was not printed, so that the caller writes its headings and the line again there.
long dump_textX(long file, const char* text, long font);
