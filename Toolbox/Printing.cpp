// The print session, page format and settings, and documents written through a cairo PDF
// surface held in memory (see Printing.h).  A page's port is a 32-bit offscreen world of the
// printable page whose drawing is recorded onto the PDF page (PrintRecording.h).  No globals.
#include "Printing.h"

#include "Files.h"
#include "PrintRecording.h"
#include "QDOffscreen.h"
#include "Toolbox.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cups/cups.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>

// Turns a caller's page drawing into a PDF in memory, then writes that to a file or passes it to
// CUPS. A session moves from begin document, through pairs of begin and end page, to end or cancel
// document; calls out of that order return kPMOutOfScope. Beginning a page makes an offscreen port
// current and, for a page in the requested range, ties it to a cairo context, so that QuickDraw
// calls also land on the PDF page. The session holds all this state along with the first error
// met, which stops further pages and the final delivery. Page rectangles are in points, with the
// origin at the top left inside the margins.
struct PMPrintSessionRecord {
    OSStatus error = noErr;
    bool inDocument = false;
    PMPrintSettingsRecord settings;  // the document's, as given at its beginning
    PMPageFormatRecord format;
    // The PDF as cairo has written it so far. The surface keeps a pointer to this vector, so the
    // surface must be destroyed before the vector is cleared or freed.
    std::vector<UInt8> bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;  // the current page's, while one is begun
    GWorldPtr page = nullptr;
    // The caller's port and device, taken when the document begins and made current again after
    // each page and at the end.
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    // Counts pages outside the range as well, since the range is checked against this number;
    // pagesDone counts those that reached the PDF.
    UInt32 pagesBegun = 0;
    int pagesDone = 0;
};

namespace {

constexpr short kSmallestPage = 72;  // points of paper left inside the margins, at least

// The stream callback given to cairo: it may be called many times, up to the surface's finish or
// destruction, and each block goes after the last.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<UInt8>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct PaperSize {
    short width, height;
};

PaperSize oriented_paper(const PMPageFormatRecord& format)
{
    // The clamp keeps an unvalidated paper number inside the table: with five sizes, -1 gives the
    // first and 9 gives the fifth.
    const PMPaper& paper = PMPaperSizes()[size_t(std::clamp<short>(format.paper, 0, short(PMPaperSizes().size() - 1)))];
    if (format.orientation == kPMLandscape)
        return PaperSize{paper.height, paper.width};
    return PaperSize{paper.width, paper.height};
}

// The widest margin that still leaves kSmallestPage points across the shorter side. For A5 that is
// (420 - 72) / 2 = 174.
short largest_margin(const PMPageFormatRecord& format)
{
    PaperSize paper = oriented_paper(format);
    return short((std::min(paper.width, paper.height) - kSmallestPage) / 2);
}

// Keeps the first error and ignores later ones, so the session reports the cause and not what
// followed from it. Passing noErr changes nothing, which lets callers hand over a result
// unchecked.
void note_error(PMPrintSession session, OSStatus err)
{
    if (session && err != noErr && session->error == noErr)
        session->error = err;
}

// Frees whatever exists of the current page, so it also serves when there is no page or it was
// half set up.
void drop_page(PMPrintSession session)
{
    // Recording stops before the context is destroyed, because the recorder holds the bare cairo
    // pointer.
    RecordPortInto(nullptr, nullptr, 0, 0);
    if (session->cr)
        cairo_destroy(session->cr);
    session->cr = nullptr;
    if (session->page) {
        // The caller's port becomes current before the page's world is disposed, so drawing is not
        // left aimed at a freed port.
        SetGWorld(session->savedPort, session->savedDevice);
        DisposeGWorld(session->page);
    }
    session->page = nullptr;
}

// Abandons the document's resources but leaves error and pagesDone, which callers may still read
// afterwards.
void drop_document(PMPrintSession session)
{
    drop_page(session);
    // Destroying an unfinished surface finishes it, which can still call append_bytes; the bytes
    // are therefore cleared after this step.
    if (session->surface)
        cairo_surface_destroy(session->surface);
    session->surface = nullptr;
    session->bytes.clear();
    session->inDocument = false;
}

// Both ends are included and pages count from 1: with a range of 2 to 3, the first page begun is
// left out and the next two are kept.
bool page_in_range(const PMPrintSessionRecord& session)
{
    return session.pagesBegun >= session.settings.firstPage && session.pagesBegun <= session.settings.lastPage;
}

// Hands the finished PDF to the printer through CUPS, from a private temporary file.
OSStatus send_to_printer(const PMPrintSessionRecord& session)
{
    std::string temporary = (std::filesystem::temp_directory_path() / "vantrel-print-XXXXXX.pdf").string();
    // The 4 is the length of ".pdf", the suffix mkstemps must keep while it replaces the X's
    // before it.
    int fd = mkstemps(temporary.data(), 4);
    if (fd < 0)
        return kPMNotWritten;
    const UInt8* data = session.bytes.data();
    size_t left = session.bytes.size();
    // One write may take fewer bytes than asked, so the loop goes on from where the last one
    // stopped.
    while (left > 0) {
        ssize_t wrote = write(fd, data, left);
        if (wrote <= 0)
            break;
        data += wrote;
        left -= size_t(wrote);
    }
    const bool written = left == 0 && close(fd) == 0;
    int job = 0;
    if (written) {
        cups_option_t* options = nullptr;
        int count = cupsAddOption("copies", std::to_string(session.settings.copies).c_str(), 0, &options);
        const std::string title = session.settings.jobName.empty() ? "Vantrel X" : session.settings.jobName;
        job = cupsPrintFile(session.settings.printer.c_str(), temporary.c_str(), title.c_str(), count, options);
        cupsFreeOptions(count, options);
    }
    // The file goes whether or not the job was accepted. The error code overload keeps a failed
    // removal from throwing or hiding the print result.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (!written)
        return kPMNotWritten;
    // cupsPrintFile returns the job's number, or 0 when it fails.
    return job > 0 ? OSStatus(noErr) : kPMPrinterRefused;
}

}  // namespace

// Width and height in points, upright. A page format stores an index into this list, so reordering
// it would change which paper existing formats mean.
const std::vector<PMPaper>& PMPaperSizes()
{
    static const std::vector<PMPaper> sizes = {
        {"A4", 595, 842}, {"US Letter", 612, 792}, {"US Legal", 612, 1008}, {"A3", 842, 1191}, {"A5", 420, 595},
    };
    return sizes;
}

// The caller owns the new session and gives it back through PMRelease; on memFullErr the pointer
// is null.
OSStatus PMCreateSession(PMPrintSession* session)
{
    if (!session)
        return paramErr;
    *session = new (std::nothrow) PMPrintSessionRecord;
    return *session ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus PMCreatePageFormat(PMPageFormat* format)
{
    if (!format)
        return paramErr;
    *format = new (std::nothrow) PMPageFormatRecord;
    return *format ? OSStatus(noErr) : OSStatus(memFullErr);
}

OSStatus PMCreatePrintSettings(PMPrintSettings* settings)
{
    if (!settings)
        return paramErr;
    *settings = new (std::nothrow) PMPrintSettingsRecord;
    return *settings ? OSStatus(noErr) : OSStatus(memFullErr);
}

// A document still open is dropped without being written or printed. Null is accepted.
OSStatus PMRelease(PMPrintSession session)
{
    if (session) {
        drop_document(session);
        delete session;
    }
    return noErr;
}

OSStatus PMRelease(PMPageFormat format)
{
    delete format;
    return noErr;
}

OSStatus PMRelease(PMPrintSettings settings)
{
    delete settings;
    return noErr;
}

OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat format)
{
    if (!session || !format)
        return paramErr;
    *format = PMPageFormatRecord{};
    return noErr;
}

OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings)
{
    if (!session || !settings)
        return paramErr;
    *settings = PMPrintSettingsRecord{};
    return noErr;
}

// Corrects the format in place and reports through `changed`, which may be null, whether anything
// had to move.
OSStatus PMSessionValidatePageFormat(PMPrintSession session, PMPageFormat format, Boolean* changed)
{
    if (!session || !format)
        return paramErr;
    PMPageFormatRecord valid = *format;
    valid.paper = std::clamp<short>(valid.paper, 0, short(PMPaperSizes().size() - 1));
    if (valid.orientation != kPMLandscape)
        valid.orientation = kPMPortrait;
    // The margin comes last because its limit depends on the corrected paper: 300 on A5 becomes
    // 174.
    valid.margin = std::clamp<short>(valid.margin, 0, largest_margin(valid));
    const bool differs =
        valid.paper != format->paper || valid.orientation != format->orientation || valid.margin != format->margin;
    *format = valid;
    if (changed)
        *changed = differs;
    return noErr;
}

// Corrects the settings in place; a copy of the old values is kept for the comparison.
OSStatus PMSessionValidatePrintSettings(PMPrintSession session, PMPrintSettings settings, Boolean* changed)
{
    if (!session || !settings)
        return paramErr;
    const PMPrintSettingsRecord before = *settings;
    settings->copies = std::clamp<short>(settings->copies, 1, 99);
    settings->firstPage = std::max<UInt32>(1, settings->firstPage);
    // Uses the first page as just corrected, so a range of 5 to 2 becomes page 5 alone.
    settings->lastPage = std::max(settings->firstPage, settings->lastPage);
    if (changed)
        *changed = before.copies != settings->copies || before.firstPage != settings->firstPage ||
                   before.lastPage != settings->lastPage;
    return noErr;
}

// Refuses a bad range and leaves the settings as they were, where validation would adjust it.
OSStatus PMSetPageRange(PMPrintSettings settings, UInt32 first, UInt32 last)
{
    if (!settings || first < 1 || last < first)
        return paramErr;
    settings->firstPage = first;
    settings->lastPage = last;
    return noErr;
}

OSStatus PMGetFirstPage(PMPrintSettings settings, UInt32* first)
{
    if (!settings || !first)
        return paramErr;
    *first = settings->firstPage;
    return noErr;
}

OSStatus PMGetLastPage(PMPrintSettings settings, UInt32* last)
{
    if (!settings || !last)
        return paramErr;
    *last = settings->lastPage;
    return noErr;
}

// The sheet as seen from the printable page's origin, so its top left is negative. A4 upright with
// a margin of 36 gives top -36, left -36, bottom 806, right 559.
OSStatus PMGetAdjustedPaperRect(PMPageFormat format, PMRect* paper)
{
    if (!format || !paper)
        return paramErr;
    PaperSize size = oriented_paper(*format);
    const double m = format->margin;
    *paper = PMRect{-m, -m, size.height - m, size.width - m};
    return noErr;
}

// The printable part, starting at (0, 0): A4 upright with a margin of 36 gives bottom 770 and
// right 523. Less than one point in either direction is an invalid format.
OSStatus PMGetAdjustedPageRect(PMPageFormat format, PMRect* page)
{
    if (!format || !page)
        return paramErr;
    PaperSize size = oriented_paper(*format);
    const double m = format->margin;
    if (size.width - 2 * m < 1 || size.height - 2 * m < 1)
        return kPMInvalidPageFormat;
    *page = PMRect{0, 0, size.height - 2 * m, size.width - 2 * m};
    return noErr;
}

// Clears the previous document's error and counts, and copies settings and format, so changes the
// caller makes to them later do not reach this document.
OSStatus PMSessionBeginDocument(PMPrintSession session, PMPrintSettings settings, PMPageFormat format)
{
    if (!session || !settings || !format)
        return paramErr;
    if (session->inDocument)
        return kPMOutOfScope;
    session->error = noErr;
    session->settings = *settings;
    session->format = *format;
    session->pagesBegun = 0;
    session->pagesDone = 0;
    PMRect page{};
    if (OSStatus err = PMGetAdjustedPageRect(format, &page); err != noErr)
        return session->error = err;
    PaperSize paper = oriented_paper(*format);
    session->surface = cairo_pdf_surface_create_for_stream(append_bytes, &session->bytes, paper.width, paper.height);
    // cairo returns an error surface rather than null, so failure shows in its status.
    if (cairo_surface_status(session->surface) != CAIRO_STATUS_SUCCESS) {
        drop_document(session);
        return session->error = memFullErr;
    }
    if (!session->settings.jobName.empty())
        cairo_pdf_surface_set_metadata(session->surface, CAIRO_PDF_METADATA_TITLE, session->settings.jobName.c_str());
    cairo_pdf_surface_set_metadata(session->surface, CAIRO_PDF_METADATA_CREATOR, "Vantrel X");
    GetGWorld(&session->savedPort, &session->savedDevice);
    session->inDocument = true;
    return noErr;
}

// Ends a page left open, then sets up the next one. An earlier error is returned without starting
// a page.
OSStatus PMSessionBeginPage(PMPrintSession session, PMPageFormat, const PMRect*)
{
    if (!session)
        return paramErr;
    if (!session->inDocument)
        return kPMOutOfScope;
    if (session->page)
        PMSessionEndPage(session);
    if (session->error != noErr)
        return session->error;
    PMRect page{};
    // The result can go unchecked: this same copied format passed the check when the document
    // began.
    PMGetAdjustedPageRect(&session->format, &page);
    Rect bounds{0, 0, short(page.bottom), short(page.right)};
    if (NewGWorld(&session->page, 32, &bounds, nullptr, nullptr, 0) != noErr) {
        session->page = nullptr;
        note_error(session, kPMNoPage);
        return session->error;
    }
    ++session->pagesBegun;
    SetGWorld(session->page, nullptr);
    // The page starts as white paper in the port and on the PDF page.
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&white);
    EraseRect(&bounds);
    // A page outside the range still gets a port to draw in, but no cairo context, so nothing of
    // it reaches the PDF.
    if (page_in_range(*session)) {
        session->cr = cairo_create(session->surface);
        if (cairo_status(session->cr) != CAIRO_STATUS_SUCCESS) {
            drop_page(session);
            note_error(session, memFullErr);
            return session->error;
        }
        // Recording starts after the erase above, which thus whitens the port's pixels without
        // adding a figure to the PDF. The margins place the port's (0, 0) inside the sheet.
        RecordPortInto(session->page, session->cr, session->format.margin, session->format.margin);
    }
    return noErr;
}

OSStatus PMSessionGetGraphicsContext(PMPrintSession session, GrafPtr* page)
{
    if (!session || !page)
        return paramErr;
    *page = session->page;
    return session->page ? OSStatus(noErr) : kPMOutOfScope;
}

// Returns the session's error, which may come from an earlier step than this page.
OSStatus PMSessionEndPage(PMPrintSession session)
{
    if (!session)
        return paramErr;
    if (!session->page)
        return kPMOutOfScope;
    if (session->cr) {
        cairo_show_page(session->cr);
        if (cairo_status(session->cr) != CAIRO_STATUS_SUCCESS)
            note_error(session, kPMNotWritten);
        else
            ++session->pagesDone;
    }
    drop_page(session);
    return session->error;
}

// Closes an open page, completes the PDF and delivers it. The session can begin another document
// afterwards, whether or not this one succeeded.
OSStatus PMSessionEndDocument(PMPrintSession session)
{
    if (!session)
        return paramErr;
    if (!session->inDocument)
        return kPMOutOfScope;
    if (session->page)
        PMSessionEndPage(session);
    // cairo writes the closing parts of the PDF here, so the bytes are not a complete file until
    // this returns.
    cairo_surface_finish(session->surface);
    if (cairo_surface_status(session->surface) != CAIRO_STATUS_SUCCESS)
        note_error(session, kPMNotWritten);
    // A range that misses the document, such as 5 to 6 of three pages, ends as kPMNoPage instead
    // of delivering an empty PDF.
    if (session->error == noErr && session->pagesDone == 0)
        note_error(session, kPMNoPage);
    if (session->error == noErr) {
        // An empty printer name selects the PDF file as the destination.
        if (session->settings.printer.empty())
            note_error(session, WriteFileAtomically(session->settings.pdf, session->bytes) == noErr ? OSStatus(noErr)
                                                                                                    : kPMNotWritten);
        else
            note_error(session, send_to_printer(*session));
    }
    SetGWorld(session->savedPort, session->savedDevice);
    drop_document(session);
    return session->error;
}

// Discards the pages without delivering them; an error already noted stays readable through
// PMSessionError.
OSStatus PMSessionCancelDocument(PMPrintSession session)
{
    if (!session)
        return paramErr;
    if (!session->inDocument)
        return kPMOutOfScope;
    SetGWorld(session->savedPort, session->savedDevice);
    drop_document(session);
    return noErr;
}

OSStatus PMSessionError(PMPrintSession session)
{
    return session ? session->error : OSStatus(paramErr);
}

int PMSessionPagesDone(PMPrintSession session)
{
    return session ? session->pagesDone : 0;
}

// The default printer is put first and the others keep the order CUPS gives. A headless run gets
// an empty list without asking CUPS.
std::vector<std::string> PMPrinterNames()
{
    std::vector<std::string> names;
    if (ToolboxIsHeadless())
        return names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    // A destination's instances (saved option sets) name the same printer: it is listed once.
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance)
            continue;
        std::string name = dests[i].name;
        if (dests[i].is_default)
            names.insert(names.begin(), name);
        else
            names.push_back(name);
    }
    cupsFreeDests(count, dests);
    return names;
}

std::string PMErrorText(OSStatus status)
{
    switch (status) {
    case noErr: return "The document was printed.";
    case kPMCancel: return "Printing was cancelled.";
    case memFullErr: return "There is not enough memory to print.";
    case kPMNotWritten: return "The PDF file could not be written: the folder may be full or read-only.";
    // CUPS keeps the text of its latest error, so this should be asked for before another CUPS
    // call replaces it.
    case kPMPrinterRefused: return "The printer did not accept the document. " + std::string(cupsLastErrorString());
    case kPMNoPage: return "No page could be printed.";
    case kPMInvalidPageFormat: return "The page set-up leaves no room to print: make the margins smaller.";
    case kPMOutOfScope: return "Printing was asked out of order.";
    default: return "Printing failed (error " + std::to_string(status) + ").";
    }
}
