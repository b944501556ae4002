// Printing control and report lines (see PRINTX.h).  Owns printer_selected, Page_print and
// the port that was current when the job began.
#include "WindowSystem/PRINTX.h"

#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "Toolbox/MacRoman.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cmath>
#include <cstring>
#include <string>

// The running position on the current page: start_lines resets it for each page and print_line
// moves y down from the top.
Page_print_str Page_print{};
std::int16_t printer_selected = 0;

namespace {

constexpr long kPrinterFile = -1;
constexpr long kBlack = 64;
constexpr size_t kLongestLine = 255;

// Set by begin_job and put back by end_job, or by begin_job itself when the first page cannot be
// started.
GrafPtr gPortBeforeJob = nullptr;

// Makes the page the current port and also enters it in the window table, so that the text
// routines can draw to win::printer_page like to a window. A null page marks that entry as closed.
void attach_page(GrafPtr page)
{
    SetPort(page);
    if (windows_str* record = window_record(win::printer_page)) {
        record->port = page;
        record->open = page ? 1 : 0;
    }
}

// Leaves the current port alone; end_job has already put back the earlier one when it calls this.
void detach_page()
{
    if (windows_str* record = window_record(win::printer_page)) {
        record->port = nullptr;
        record->open = 0;
    }
}

void start_lines(PMPageFormat format)
{
    PMRect page{};
    PMGetAdjustedPageRect(format, &page);
    Page_print.x = Page_print.y = Page_print.lines = 0;
    // The fraction is cut off, so the height is not overstated: a page from 0 to 734.4 counts as
    // 734.
    Page_print.page_height = std::int16_t(std::trunc(page.bottom - page.top));
}

void release_format_and_settings(State_str* state)
{
    if (pageFormat)
        PMRelease(pageFormat);
    // Cleared after the release, so a second call, such as command 6 after a finished job,
    // releases nothing twice, and the next job asks for the page setup again.
    pageFormat = nullptr;
    if (PMPrintSettings settings = print_settings(state)) {
        PMRelease(settings);
        set_print_settings(state, nullptr);
    }
}

// Command 1.
long begin_job(State_str* state)
{
    PMPrintSession context = print_context(state);
    // A format left by command 4 is reused, and the setup dialog appears only when there is none.
    if (!pageFormat)
        if (OSStatus err = DoPageSetupDialog(context, &pageFormat); err != noErr)
            return err;
    PMPrintSettings settings = print_settings(state);
    OSStatus err = DoPrintDialog(context, pageFormat, &settings);
    // Stored before the error is looked at, so that settings the dialog has handed back stay
    // within reach of release_format_and_settings.
    set_print_settings(state, settings);
    if (err != noErr)
        return err;
    PMRect paper{}, page{};
    UInt32 first = 0, last = 0;
    // Each of the following steps runs only while err is noErr, so the first failure is the one
    // returned.
    err = PMGetAdjustedPaperRect(pageFormat, &paper);
    if (err == noErr)
        err = PMGetAdjustedPageRect(pageFormat, &page);
    if (err == noErr)
        err = PMGetFirstPage(settings, &first);
    if (err == noErr)
        err = PMGetLastPage(settings, &last);
    // Taken before the document begins, because printing switches the current port.
    GetPort(&gPortBeforeJob);
    if (err == noErr)
        err = PMSessionBeginDocument(context, settings, pageFormat);
    if (err != noErr)
        return err;
    GrafPtr port = nullptr;
    err = PMSessionBeginPage(context, pageFormat, nullptr);
    if (err == noErr)
        err = PMSessionGetGraphicsContext(context, &port);
    if (err != noErr) {
        // The document is closed again, so that no session is left open.
        PMSessionEndDocument(context);
        SetPort(gPortBeforeJob);
        return err;
    }
    attach_page(port);
    // Set only once document, page and port all exist; end_job relies on it to know that there is
    // something to close.
    printer_selected = 1;
    start_lines(pageFormat);
    return 0;
}

// Command 3.
void next_page(State_str* state)
{
    PMPrintSession context = print_context(state);
    if (!print_settings(state)) {
        printer_selected = 0;
        return;
    }
    GrafPtr port = nullptr;
    // The order is fixed: the old page ends before the new one begins, and the port is asked for
    // last. A failure stops the chain and leaves the table entry on the earlier port.
    if (PMSessionEndPage(context) != noErr || PMSessionBeginPage(context, pageFormat, nullptr) != noErr ||
        PMSessionGetGraphicsContext(context, &port) != noErr)
        return;
    // The port is fetched and entered again for every page, since the one of the ended page must
    // not be drawn to any longer.
    attach_page(port);
    start_lines(pageFormat);
}

// Commands 2 and 5.
void end_job(State_str* state)
{
    // Makes the call harmless after a failed or cancelled begin_job, which is what print_reportX
    // counts on.
    if (!printer_selected)
        return;
    PMPrintSession context = print_context(state);
    PMSessionEndPage(context);
    PMSessionEndDocument(context);
    SetPort(gPortBeforeJob);
    release_format_and_settings(state);
    PostPrintingErrors(PMSessionError(context));
    detach_page();
    printer_selected = 0;
}

// Returns 1 when the line was printed and 0 when it turned the page instead. After a 0 the text
// has not been printed, and the caller has to send it again.
long print_line(const char* text, long font)
{
    set_fontX(win::printer_page, font);
    long h = 0;
    get_text_extentsX(win::printer_page, nullptr, nullptr, &h);
    Page_print.x = 0;
    Page_print.line_height = std::int16_t(h);
    ++Page_print.lines;
    Page_print.y = std::int16_t(Page_print.y + h / 5 + h);
    if (Page_print.y + h > Page_print.page_height && print_context(State)) {
        printer_controlX(State, 3, 0);
        Page_print.lines = 0;
        Page_print.x = 0;
        Page_print.y = 0;
        return 0;
    }
    std::string line;
    // Line breaks are dropped, as each call prints one line, but they still count towards the 255
    // characters read.
    for (size_t i = 0; text[i] && i < kLongestLine; ++i)
        if (text[i] != '\n' && text[i] != '\r')
            line += text[i];
    put_textX(win::printer_page, line.c_str(), Page_print.x, Page_print.y, kBlack, -1, font, 1);
    return 1;
}

// A report line as a text file of this platform holds it: UTF-8, a line feed for each CR (or
// CR LF) of the program's text.
std::string report_file_text(const char* text)
{
    std::string lines;
    for (const char* c = text; *c; ++c) {
        // A CR before an LF is dropped and the LF copied on the next round, so "A\rB\r\nC" becomes
        // "A\nB\nC". At the end of the text c[1] is the closing zero, and a last CR still becomes
        // a line feed.
        if (*c != '\r')
            lines += *c;
        else if (c[1] != '\n')
            lines += '\n';
    }
    return MacRomanToUtf8(lines);
}

}  // namespace

// Command 1 returns 0 for success or the error code; every other command returns 1, whatever
// happened.
long printer_controlX(State_str* state, long command, long)
{
    switch (command) {
    case 1: {
        const long err = begin_job(state);
        PostPrintingErrors(OSStatus(err));
        return err;
    }
    case 2:
    case 5: end_job(state); break;
    case 3: next_page(state); break;
    case 4: DoPageSetupDialog(print_context(state), &pageFormat); break;
    case 6: release_format_and_settings(state); break;
    default: break;
    }
    return 1;
}

// The report routine runs only if the job began. Command 2 is sent in either case, and does
// nothing when no job is selected.
void print_reportX(State_str* state, void (*print)(State_str* state))
{
    if (printer_controlX(state, 1, 1) == 0) {
        zz(1);
        print(state);
        zz(0);
    }
    printer_controlX(state, 2, 1);
}

void set_printer_parmsX(State_str*, long) {}

void get_printer_rectX(Win_specs* specs)
{
    get_window_specsX(specs, win::printer_page, 0);
    // Lines are placed from the page's own corner, so the origin is 0, 0 whatever the table entry
    // says.
    specs->left = specs->top = 0;
}

// The file number -1 sends the line to the printer, any other to a text file. Only the printer can
// return 0, when the page was turned and the line must be sent again.
long dump_textX(long file, const char* text, long font)
{
    if (!text)
        return 1;
    if (file == kPrinterFile)
        return print_line(text, font);
    const std::string line = report_file_text(text);
    if (!line.empty())
        writeX(file, line.data(), long(line.size()));
    return 1;
}
