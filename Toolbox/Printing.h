// Printing of the stand-in: a print session with its page format and print settings, our page
// set-up and print dialogs, and documents whose pages are drawn with QuickDraw into a page port
// (one unit a point, 72 to the inch) and kept as vector drawing in a PDF made through cairo:
// lines, shapes and text as vectors, pictures copied onto the page as images.  A finished
// document is saved as a PDF file (in one atomic write, so a failed print leaves an older file
// as it was) or handed to a CUPS printer.  Headless runs offer no printers: they print to PDF.
//
// The calls answer noErr, kPMCancel when the user dismissed a dialog, or an error status;
// PMErrorText says what an error means.
#pragma once

#include "QuickDraw.h"

#include <filesystem>
#include <string>
#include <vector>

constexpr OSStatus kPMCancel = 128;
enum : OSStatus {
    kPMGeneralError = -30870,
    kPMOutOfScope = -30871,  // a call out of its order (a page outside a document, ...)
    kPMInvalidPageFormat = -30872,
    kPMNotWritten = -30873,      // the PDF file could not be written
    kPMPrinterRefused = -30874,  // the printer did not take the job
    kPMNoPage = -30875,          // the page's drawing port could not be made
};

// A paper size in points, portrait.
struct PMPaper {
    const char* name;
    short width;
    short height;
};
const std::vector<PMPaper>& PMPaperSizes();

enum PMOrientation : UInt8 { kPMPortrait = 1, kPMLandscape = 2 };

struct PMPageFormatRecord {
    short paper = 0;  // index into PMPaperSizes
    PMOrientation orientation = kPMPortrait;
    short margin = 36;  // points, on every side
};
using PMPageFormat = PMPageFormatRecord*;

struct PMPrintSettingsRecord {
    UInt32 firstPage = 1;
    UInt32 lastPage = 9999;
    short copies = 1;
    std::string printer;        // a CUPS destination; empty: save as PDF
    std::filesystem::path pdf;  // the file a PDF is saved to; the save dialog starts in its folder
    std::string jobName;        // the title the printer's queue shows
};
using PMPrintSettings = PMPrintSettingsRecord*;

struct PMRect {
    double top, left, bottom, right;
};

struct PMPrintSessionRecord;
using PMPrintSession = PMPrintSessionRecord*;

OSStatus PMCreateSession(PMPrintSession* session);
OSStatus PMCreatePageFormat(PMPageFormat* format);
OSStatus PMCreatePrintSettings(PMPrintSettings* settings);
// Releases the object (a null one is no error); a session's open document is abandoned.
OSStatus PMRelease(PMPrintSession session);
OSStatus PMRelease(PMPageFormat format);
OSStatus PMRelease(PMPrintSettings settings);

// A4 portrait with half-inch margins; the settings: pages 1 to 9999, one copy, to PDF.
OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat format);
OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings);
// Brings values out of range back into it (`changed` tells, and may be null).
OSStatus PMSessionValidatePageFormat(PMPrintSession session, PMPageFormat format, Boolean* changed);
OSStatus PMSessionValidatePrintSettings(PMPrintSession session, PMPrintSettings settings, Boolean* changed);
OSStatus PMSetPageRange(PMPrintSettings settings, UInt32 first, UInt32 last);
OSStatus PMGetFirstPage(PMPrintSettings settings, UInt32* first);
OSStatus PMGetLastPage(PMPrintSettings settings, UInt32* last);

// Our dialogs (layouts 'DLOG' 30005 and 30006 in Resources/toolbox.r): paper size, orientation
// and margins; the printer (CUPS's destinations, or "Save as PDF", then a save dialog for the
// file), copies and pages.  `accepted` is false when the user cancelled; the objects keep the
// values they had then.
OSStatus PMSessionPageSetupDialog(PMPrintSession session, PMPageFormat format, Boolean* accepted);
OSStatus PMSessionPrintDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format, Boolean* accepted);

// The paper, and the printable page inside the margins, in the page port's coordinates (the
// page's top-left corner at 0, 0; the paper's lies at minus the margin).
OSStatus PMGetAdjustedPaperRect(PMPageFormat format, PMRect* paper);
OSStatus PMGetAdjustedPageRect(PMPageFormat format, PMRect* page);

// A document: pages begun and ended in turn; each page's port is made current by
// PMSessionBeginPage and is given by PMSessionGetGraphicsContext until the page ends.  Ending the
// document saves or prints it with the settings given at its beginning.
OSStatus PMSessionBeginDocument(PMPrintSession session, PMPrintSettings settings, PMPageFormat format);
OSStatus PMSessionBeginPage(PMPrintSession session, PMPageFormat format, const PMRect* unused);
OSStatus PMSessionGetGraphicsContext(PMPrintSession session, GrafPtr* page);
OSStatus PMSessionEndPage(PMPrintSession session);
OSStatus PMSessionEndDocument(PMPrintSession session);
// Ends the document without saving or printing it (the user stopped the print).
OSStatus PMSessionCancelDocument(PMPrintSession session);
// The first error of the session's current or last document, else noErr.
OSStatus PMSessionError(PMPrintSession session);
// Pages ended in the current or last document.
int PMSessionPagesDone(PMPrintSession session);

// The printers CUPS offers (none on a headless run or without a print service), and the
// default one first when there is one.
std::vector<std::string> PMPrinterNames();
// What an error status means, in a sentence.
std::string PMErrorText(OSStatus status);
