// Printing of the help page.  Owns PrintTEHandle, PitemRect and the scroll values of a print.
#include "Help/HELP_PRINT.h"

#include "Catalogues/STATE.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/MYUTILS.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Pictures.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_FILES.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <cstring>
#include <vector>

TEHandle PrintTEHandle = nullptr;
Rect PitemRect{};
std::int16_t helpPrintScroll = 0;
std::int16_t helpScrollValue = 0;

namespace {

constexpr short kHelpTexts = 313;
constexpr short kSavePrompt = 1;
constexpr short kPrintFailed = 2;
constexpr short kTextInset = 2;
constexpr short kTextShift = 5;

// The unscrolled layout of the help window's page: where it began and how far each picture is
// moved onto the printed page.
Rect gHelpArea{};
Rect gPrintClip{};

std::string help_text(short index)
{
    Str255 text{};
    GetIndString(text, kHelpTexts, index);
    char c_text[256];
    return Copy2Cstr(text, c_text);
}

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
    helpPrintScroll = std::int16_t(layout.lineTops[size_t(first)]);
    const long shown = (next < layout.nLines ? layout.lineTops[size_t(next)] : layout.lineTops[size_t(layout.nLines)]) -
                       helpPrintScroll;
    gPrintClip = Rect{PitemRect.top, PitemRect.left,
                      short(PitemRect.top + std::min<long>(shown, PitemRect.bottom - PitemRect.top)), PitemRect.right};
    ClipRect(&gPrintClip);
    (**PrintTEHandle).destRect.top = short(PitemRect.top - helpPrintScroll);
    (**PrintTEHandle).destRect.bottom = short(PitemRect.bottom - helpPrintScroll);
    TECalText(PrintTEHandle);
    TEUpdate(&gPrintClip, PrintTEHandle);
    PrintHelpPictures();
    TEDispose(PrintTEHandle);
    PrintTEHandle = nullptr;
}

}  // namespace

int print_help_page(const std::filesystem::path& pdf, int last_page, const PrintPaper& paper)
{
    if (!HelpTEHandle || !win_open(win::help) || last_page < 1)
        return -1;
    gHelpArea = help_text_rect(win::help);
    const Rect page = PrintPageRect(paper);
    const short width = short(gHelpArea.right - gHelpArea.left);
    PitemRect = Rect{short(page.top + kTextInset), short(page.left + kTextShift), short(page.bottom - kTextInset),
                     short(page.left + kTextShift + width)};
    Page_text copy = copy_page_text();
    const TERec& layout = **HelpTEHandle;
    std::vector<short> starts = page_breaks(layout, PitemRect.bottom - PitemRect.top, last_page);
    PrintDocument* document = PrintBeginDocument(pdf, paper);
    int printed = 0;
    for (size_t k = 0; document && k < starts.size(); ++k) {
        if (!PrintBeginPage(document))
            break;
        short next = k + 1 < starts.size() ? starts[k + 1] : short(layout.nLines);
        print_one_page(copy, layout, starts[k], next);
        if (PrintEndPage(document) != noErr)
            break;
        ++printed;
    }
    if (copy.styles)
        DisposeHandle(copy.styles);
    OSErr err = document ? PrintEndDocument(document) : OSErr(memFullErr);
    return err == noErr ? printed : -1;
}

void PrintHelpPictures()
{
    if (!PrintTEHandle)
        return;
    ClipRect(&gPrintClip);
    const short dh = short(PitemRect.left - gHelpArea.left);
    const short dv = short(PitemRect.top - gHelpArea.top - helpPrintScroll);
    for (const HyperPict& slot : gHyperPicts) {
        if (slot.start == -1 || !slot.picture)
            continue;
        Rect r{};
        if (slot.kind == kInlinePicture) {
            Point at = TEGetPoint(slot.start, PrintTEHandle);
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
    char path[256];
    std::snprintf(path, sizeof path, "%.200s.pdf", gThisHelpName[0] ? gThisHelpName : "Help page");
    if (!put_file_nameX(win::help, help_text(kSavePrompt).c_str(), nullptr, path, ".pdf", nullptr))
        return;
    Str255 sky_title{};
    WindowPtr sky = window_host(win::sky);
    if (sky) {
        GetWTitle(sky, sky_title);
        set_window_titleX(win::sky, gThisHelpName);
    }
    GrafPtr saved = nullptr;
    GetPort(&saved);
    const int printed = print_help_page(path, 9999, PrintPaper{});
    SetPort(saved);
    if (sky)
        SetWTitle(sky, sky_title);
    if (printed < 0)
        error_requesterX(State, help_text(kPrintFailed).c_str(), nullptr, kRequesterOkOnly, win::sky);
    build_help_window(State, win::help);
}
