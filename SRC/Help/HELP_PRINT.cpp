// Printing of the help page.  Owns PrintTEHandle, PitemRect and the scroll values of a print.
#include "Help/HELP_PRINT.h"

#include "Catalogues/STATE.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Prints the page held by the help window. Do_Print_Help runs the dialogs, then print_help_page
// copies the styled text once, splits the window's lines into pages and builds a temporary text
// record for each. PrintHelpPictures adds the pictures, relying on PrintTEHandle, PitemRect,
// gHelpArea, gPrintClip and helpPrintScroll being set before it runs.
TEHandle PrintTEHandle = nullptr;
Rect PitemRect{};
std::int16_t helpPrintScroll = 0;
std::int16_t helpScrollValue = 0;

namespace {

constexpr short kTextInset = 2;
constexpr short kTextShift = 5;

// The unscrolled layout of the help window's page: where it began and how far each picture is
// moved onto the printed page.
Rect gHelpArea{};
Rect gPrintClip{};

// The first line of each printed page: whole lines, as many as the printed rectangle holds (at
// least one, however tall).
std::vector<short> page_breaks(const TERec& te, long height, int last_page)
{
    std::vector<short> starts;
    short line = 0;
    while (line < te.nLines && int(starts.size()) < last_page) {
        starts.push_back(line);
        const SInt32 top = te.lineTops[size_t(line)];
        short next = short(line + 1);
        while (next < te.nLines && te.lineTops[size_t(next) + 1] - top <= height)
            ++next;
        line = next;
    }
    return starts;
}

struct Page_text {
    std::vector<UInt8> text;
    StScrpHandle styles = nullptr;
};

Page_text copy_page_text()
{
    Page_text copy;
    const TERec& te = **HelpTEHandle;
    copy.text.assign(*te.hText, *te.hText + te.teLength);
    // The style scrap covers only the selection, so the whole text is selected first; afterwards
    // the selection is empty at offset 0, whatever it was before. The caller disposes of the
    // scrap.
    TESetSelect(0, te.teLength, HelpTEHandle);
    copy.styles = TEGetStyleScrapHandle(HelpTEHandle);
    TESetSelect(0, 0, HelpTEHandle);
    return copy;
}

void print_one_page(const Page_text& copy, const TERec& layout, short first, short next)
{
    Rect view = PitemRect;
    PrintTEHandle = TEStyleNew(&view, &view);
    if (!PrintTEHandle)
        return;
    TEStyleInsert(copy.text.data(), long(copy.text.size()), copy.styles, PrintTEHandle);
    // The text is moved up by the top of the page's first line: with PitemRect.top 20 and a line
    // top of 96, the destination starts at -76 and that line lands at 20.
    helpPrintScroll = std::int16_t(layout.lineTops[size_t(first)]);
    const long shown = (next < layout.nLines ? layout.lineTops[size_t(next)] : layout.lineTops[size_t(layout.nLines)]) -
                       helpPrintScroll;
    // Ending the clip at the next page's first line keeps that line from showing at the foot; the
    // minimum holds a line taller than the page inside PitemRect.
    gPrintClip = Rect{PitemRect.top, PitemRect.left,
                      short(PitemRect.top + std::min<long>(shown, PitemRect.bottom - PitemRect.top)), PitemRect.right};
    ClipRect(&gPrintClip);
    (**PrintTEHandle).destRect.top = short(PitemRect.top - helpPrintScroll);
    (**PrintTEHandle).destRect.bottom = short(PitemRect.bottom - helpPrintScroll);
    TECalText(PrintTEHandle);
    TEUpdate(&gPrintClip, PrintTEHandle);
    // Must come before TEDispose, as inline pictures are placed by asking the print record.
    PrintHelpPictures();
    TEDispose(PrintTEHandle);
    PrintTEHandle = nullptr;
}

}  // namespace

int print_help_page(PMPrintSession session, PMPageFormat format, PMPrintSettings settings)
{
    UInt32 last_page = 0;
    PMRect paper{}, printable{};
    if (!HelpTEHandle || !win_open(win::help) || PMGetAdjustedPaperRect(format, &paper) != noErr ||
        PMGetAdjustedPageRect(format, &printable) != noErr || PMGetLastPage(settings, &last_page) != noErr)
        return -1;
    gHelpArea = help_text_rect(win::help);
    const Rect page{short(printable.top), short(printable.left), short(printable.bottom), short(printable.right)};
    // The print keeps the window's text width because the page breaks are line tops measured in
    // the window's record.
    const short width = short(gHelpArea.right - gHelpArea.left);
    PitemRect = Rect{short(page.top + kTextInset), short(page.left + kTextShift), short(page.bottom - kTextInset),
                     short(page.left + kTextShift + width)};
    Page_text copy = copy_page_text();
    const TERec& layout = **HelpTEHandle;
    // The cap keeps a last page such as 4294967295 from becoming -1 as an int, which would give no
    // pages.
    std::vector<short> starts =
        page_breaks(layout, PitemRect.bottom - PitemRect.top, int(std::min<UInt32>(last_page, 9999)));
    GrafPtr kept = nullptr;
    GetPort(&kept);
    int printed = 0;
    OSStatus err = PMSessionBeginDocument(session, settings, format);
    for (size_t k = 0; err == noErr && k < starts.size(); ++k) {
        GrafPtr port = nullptr;
        if (PMSessionBeginPage(session, format, nullptr) != noErr ||
            PMSessionGetGraphicsContext(session, &port) != noErr)
            break;
        SetPort(port);
        short next = k + 1 < starts.size() ? starts[k + 1] : short(layout.nLines);
        print_one_page(copy, layout, starts[k], next);
        if (PMSessionEndPage(session) != noErr)
            break;
        SetPort(kept);
        ++printed;
    }
    // err still holds the result of beginning the document, so a begun document is ended even when
    // a page broke off the loop.
    if (err == noErr)
        PMSessionEndDocument(session);
    SetPort(kept);
    if (copy.styles)
        DisposeHandle(copy.styles);
    return PMSessionError(session) == noErr && err == noErr ? printed : -1;
}

void PrintHelpPictures()
{
    if (!PrintTEHandle)
        return;
    ClipRect(&gPrintClip);
    const short dh = short(PitemRect.left - gHelpArea.left);
    // Side pictures are in unscrolled window coordinates. With gHelpArea.top 40, PitemRect.top 20
    // and a scroll of 96, dv is -116, so a picture at 140 is drawn at 24.
    const short dv = short(PitemRect.top - gHelpArea.top - helpPrintScroll);
    for (const HyperPict& slot : gHyperPicts) {
        if (slot.start == -1 || !slot.picture)
            continue;
        Rect r{};
        if (slot.kind == kInlinePicture) {
            Point at = TEGetPoint(slot.start, PrintTEHandle);
            // The point is the character's lower left, already scrolled with the print record, so
            // the picture stands up from it without dh or dv.
            r = Rect{short(at.v - slot.picture->height), at.h, at.v, short(at.h + slot.picture->width)};
        } else {
            r = slot.rect;
            OffsetRect(&r, dh, dv);
        }
        DrawPicture(slot.picture->picture, &r);
    }
}

void Do_Print_Help()
{
    if (!HelpScrollHandle || !HelpTEHandle)
        return;
    helpScrollValue = std::int16_t(GetControlValue(HelpScrollHandle));
    Str255 sky_title{};
    WindowPtr sky = window_host(win::sky);
    if (sky) {
        GetWTitle(sky, sky_title);
        set_window_titleX(win::sky, gThisHelpName);
    }
    PMPrintSession context = print_context(State);
    PMPrintSettings settings = print_settings(State);
    // The setup dialog appears only while there is no page format; later prints reuse it.
    OSStatus err = pageFormat ? OSStatus(noErr) : DoPageSetupDialog(context, &pageFormat);
    if (err == noErr) {
        err = DoPrintDialog(context, pageFormat, &settings);
        set_print_settings(State, settings);
    }
    if (err == noErr) {
        print_help_page(context, pageFormat, settings);
        PostPrintingErrors(PMSessionError(context));
    } else {
        PostPrintingErrors(err);
    }
    if (sky)
        SetWTitle(sky, sky_title);
    if (err == noErr)
        build_help_window(State, win::help);
}
