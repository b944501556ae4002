// The page set-up and print dialogs of the stand-in (see Printing.h): modal dialogs over our
// layouts, with pop-up menus made for the time of the dialog (the paper sizes; "Save as PDF"
// and the printers).  Values are read from the fields when the default button is pressed; a
// field out of range keeps the dialog open with a line saying what is wanted.  No globals.
#include "Printing.h"

#include "Desktop.h"
#include "DialogInternals.h"
#include "Dialogs.h"
#include "MacRoman.h"
#include "Menus.h"
#include "Navigation.h"
#include "Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr short kPageSetupDialogID = 30005;
constexpr short kPrintDialogID = 30006;
constexpr short kPaperMenuID = 30007;
constexpr short kPrinterMenuID = 30008;
// 72 points and 25.4 millimetres to the inch, so 20 mm are 56.7 points, stored as 57.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The item numbers here and in the two lists below must agree with the layouts; 1 and 2 mean the
// same in both dialogs.
enum : short { kOK = 1, kCancel = 2 };
enum : short { kPaperPopup = 4, kPortrait = 6, kLandscape = 7, kMarginField = 9, kSetupNote = 10 };
enum : short { kPrinterPopup = 4, kCopiesField = 6, kFromField = 8, kToField = 10, kPrintNote = 11 };

// Converts UTF-8 to a Mac Roman Pascal string, cut at 255 bytes.
void pstring(const std::string& text, Str255 out)
{
    std::string mac = Utf8ToMacRomanLossy(text);
    out[0] = UInt8(std::min<size_t>(mac.size(), 255));
    std::memcpy(out + 1, mac.data(), out[0]);
}

std::string field_text(DialogPtr dialog, short item)
{
    Str255 p;
    GetDialogItemText(ItemOf(dialog, item)->handle, p);
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

void set_field(DialogPtr dialog, short item, const std::string& text)
{
    Str255 p;
    pstring(text, p);
    SetDialogItemText(ItemOf(dialog, item)->handle, p);
}

ControlHandle control_of(DialogPtr dialog, short item)
{
    return ItemControl(*ItemOf(dialog, item));
}

// A whole number from `low` to `high` typed in the field, or false.
bool read_whole(DialogPtr dialog, short item, long low, long high, long* value)
{
    std::string text = field_text(dialog, item);
    char* end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // Spaces after the number are allowed and anything else is refused: "12 " passes, "12a" does
    // not. A number too large for long comes back from strtol as its limit and fails the range
    // test. value is left alone on failure.
    while (end && *end == ' ')
        ++end;
    if (text.empty() || !end || *end || n < low || n > high)
        return false;
    *value = n;
    return true;
}

// A menu of the given names, known to the menu manager for the dialog's pop-up.
MenuHandle make_menu(short id, const std::vector<std::string>& names)
{
    MenuHandle menu = NewMenu(id, reinterpret_cast<const UInt8*>("\0"));
    if (!menu)
        return nullptr;
    short item = 0;
    for (const std::string& name : names) {
        // AppendMenu treats characters such as ";" and "/" as commands. A one-space item is
        // therefore added first, and SetMenuItemText then puts the name in literally.
        AppendMenu(menu, reinterpret_cast<const UInt8*>("\1 "));
        Str255 text;
        pstring(name, text);
        SetMenuItemText(menu, ++item, text);
    }
    // hierMenu adds the menu to the menu list without showing it in the menu bar, so a pop-up can
    // find it by its id. This has to happen before the dialog is opened.
    InsertMenu(menu, hierMenu);
    return menu;
}

// Leaves the menu list first, so the list never holds a disposed menu. Null, from a failed
// make_menu, is accepted.
void drop_menu(short id, MenuHandle menu)
{
    if (!menu)
        return;
    DeleteMenu(id);
    DisposeMenu(menu);
}

DialogPtr open_dialog(short id)
{
    DialogPtr dialog = GetNewDialog(id, nullptr, kFirstWindowOfClass);
    if (!dialog)
        return nullptr;
    SetDialogDefaultItem(dialog, kOK);
    SetDialogCancelItem(dialog, kCancel);
    const short width = short(dialog->portRect.right - dialog->portRect.left);
    const short height = short(dialog->portRect.bottom - dialog->portRect.top);
    MoveWindow(dialog, short(std::max(0, (DesktopWidth() - width) / 2)),
               short(std::max(GetMBarHeight() + 30, (DesktopHeight() - height) / 3)), false);
    ShowWindow(dialog);
    SelectWindow(dialog);
    SetPort(dialog);
    DrawDialog(dialog);
    return dialog;
}

// One decimal is enough to get the same points back: 57 points show as 20.1, and 20.1 mm round to
// 57 again.
std::string millimetres(short points)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", points / kPointsPerMillimetre);
    return text;
}

void show_orientation(DialogPtr dialog, PMOrientation orientation)
{
    SetControlValue(control_of(dialog, kPortrait), orientation == kPMPortrait);
    SetControlValue(control_of(dialog, kLandscape), orientation == kPMLandscape);
}

// The margin typed, in points, when it leaves room on the paper.
bool read_margin(DialogPtr dialog, PMPageFormatRecord* format)
{
    std::string text = field_text(dialog, kMarginField);
    char* end = nullptr;
    double mm = std::strtod(text.c_str(), &end);
    // Written as a negation so that "nan", which strtod accepts, is refused along with negative
    // numbers.
    if (text.empty() || !end || *end || !(mm >= 0))
        return false;
    // The margin is tried on a copy, and the caller's format changes only when the page rectangle
    // still reaches 72 points, one inch, both ways. The paper and orientation must already be set
    // in it. The cap of 1000 mm gives 2835 points, which fits a short.
    PMPageFormatRecord trial = *format;
    trial.margin = short(std::lround(std::fmin(mm, 1000.0) * kPointsPerMillimetre));
    PMRect page{};
    if (PMGetAdjustedPageRect(&trial, &page) != noErr || page.right < 72 || page.bottom < 72)
        return false;
    format->margin = trial.margin;
    return true;
}

// The destination's file: the save dialog, proposing the job's name.
bool choose_pdf(PMPrintSettingsRecord* settings)
{
    NavDialogOptions options;
    NavGetDefaultDialogOptions(&options);
    pstring("Save as PDF", options.windowTitle);
    pstring("Save the printed pages as a PDF file:", options.message);
    // 58 bytes of the job name and ".pdf" make 62, within the 63 the save dialog accepts.
    pstring((settings->jobName.empty() ? std::string("Printout") : settings->jobName.substr(0, 58)) + ".pdf",
            options.savedFileName);
    FSSpec folder{};
    std::error_code error;
    // Starts in the folder of the PDF chosen before, if it still exists; otherwise the save dialog
    // picks its own.
    const bool start_there = !settings->pdf.empty() &&
                             std::filesystem::is_directory(settings->pdf.parent_path(), error) &&
                             PathToFSSpec(settings->pdf.parent_path(), &folder) == noErr;
    NavReplyRecord reply{};
    // A cancel also returns noErr, so validRecord has to be tested as well.
    if (NavPutFile(start_there ? &folder : nullptr, &reply, &options, nullptr, FourCC("PDF "), FourCC("VTX "),
                   nullptr) != noErr ||
        !reply.validRecord)
        return false;
    std::filesystem::path path;
    const bool ok = FSSpecToPath(reply.selection, path) == noErr;
    NavDisposeReply(&reply);
    if (ok)
        settings->pdf = path;
    return ok;
}

std::string front_title()
{
    WindowPtr front = FrontWindow();
    if (!front)
        return {};
    Str255 title{};
    GetWTitle(front, title);
    return MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(title + 1), title[0]));
}

}  // namespace

// Works on a copy of the format and writes it back only after OK. A cancel returns noErr with
// accepted false.
OSStatus PMSessionPageSetupDialog(PMPrintSession session, PMPageFormat format, Boolean* accepted)
{
    if (!session || !format || !accepted)
        return paramErr;
    *accepted = false;
    GrafPtr saved;
    GetPort(&saved);
    std::vector<std::string> papers;
    for (const PMPaper& paper : PMPaperSizes())
        papers.push_back(paper.name);
    MenuHandle menu = make_menu(kPaperMenuID, papers);
    DialogPtr dialog = open_dialog(kPageSetupDialogID);
    if (!dialog) {
        drop_menu(kPaperMenuID, menu);
        return resNotFound;
    }
    PMPageFormatRecord chosen = *format;
    // Menu items count from 1 and papers from 0: paper 2 is item 3, and the OK branch subtracts
    // the 1 again.
    SetControlValue(control_of(dialog, kPaperPopup), short(chosen.paper + 1));
    show_orientation(dialog, chosen.orientation);
    set_field(dialog, kMarginField, millimetres(chosen.margin));
    SelectDialogItemText(dialog, kMarginField, 0, kTEMaxLength);
    short item = 0;
    while (item != kCancel) {
        ModalDialog(nullptr, &item);
        if (item == kPortrait || item == kLandscape) {
            chosen.orientation = item == kPortrait ? kPMPortrait : kPMLandscape;
            show_orientation(dialog, chosen.orientation);
        } else if (item == kOK) {
            // Set before read_margin, which measures the margin against this paper.
            chosen.paper = short(GetControlValue(control_of(dialog, kPaperPopup)) - 1);
            if (read_margin(dialog, &chosen))
                break;
            set_field(dialog, kSetupNote,
                      "The margins must be a number of millimetres that leaves at least an inch "
                      "of paper inside them.");
            SelectDialogItemText(dialog, kMarginField, 0, kTEMaxLength);
        }
    }
    // The dialog goes before the menu its pop-up uses.
    DisposeDialog(dialog);
    drop_menu(kPaperMenuID, menu);
    SetPort(saved);
    if (item == kOK) {
        *format = chosen;
        *accepted = true;
    }
    return noErr;
}

OSStatus PMSessionPrintDialog(PMPrintSession session, PMPrintSettings settings, PMPageFormat format, Boolean* accepted)
{
    if (!session || !settings || !format || !accepted)
        return paramErr;
    *accepted = false;
    GrafPtr saved;
    GetPort(&saved);
    PMPrintSettingsRecord chosen = *settings;
    // Must be read before open_dialog, while the program's own window is still in front.
    chosen.jobName = front_title();
    std::vector<std::string> destinations{"Save as PDF"};
    const std::vector<std::string> printers = PMPrinterNames();
    destinations.insert(destinations.end(), printers.begin(), printers.end());
    MenuHandle menu = make_menu(kPrinterMenuID, destinations);
    DialogPtr dialog = open_dialog(kPrintDialogID);
    if (!dialog) {
        drop_menu(kPrinterMenuID, menu);
        return resNotFound;
    }
    short current = 1;
    // Item 1 is the PDF, so printers[i] is item i + 2. A printer that is no longer listed leaves
    // the PDF selected.
    for (size_t i = 0; i < printers.size(); ++i)
        if (printers[i] == chosen.printer)
            current = short(i + 2);
    SetControlValue(control_of(dialog, kPrinterPopup), current);
    set_field(dialog, kCopiesField, std::to_string(chosen.copies));
    set_field(dialog, kFromField, std::to_string(chosen.firstPage));
    set_field(dialog, kToField, std::to_string(chosen.lastPage));
    // The clamp keeps a paper number outside the list from indexing past it.
    const PMPaper& paper =
        PMPaperSizes()[size_t(std::clamp<short>(format->paper, 0, short(PMPaperSizes().size() - 1)))];
    set_field(dialog, kPrintNote,
              std::string(paper.name) + (format->orientation == kPMLandscape ? ", landscape" : ", portrait") +
                  ", margins " + millimetres(format->margin) + " mm.");
    SelectDialogItemText(dialog, kCopiesField, 0, kTEMaxLength);
    short item = 0;
    while (item != kCancel) {
        ModalDialog(nullptr, &item);
        if (item != kOK)
            continue;
        long copies = 0, first = 0, last = 0;
        // Read from left to right, because the last page's lower limit is the first page just
        // read.
        if (read_whole(dialog, kCopiesField, 1, 99, &copies) && read_whole(dialog, kFromField, 1, 9999, &first) &&
            read_whole(dialog, kToField, first, 9999, &last)) {
            chosen.copies = short(copies);
            chosen.firstPage = UInt32(first);
            chosen.lastPage = UInt32(last);
            const short destination = short(GetControlValue(control_of(dialog, kPrinterPopup)));
            // Item 3 is destinations[2], the second printer. An empty printer name stands for the
            // PDF, and the test after the dialog relies on that.
            chosen.printer = destination >= 2 ? destinations[size_t(destination - 1)] : std::string();
            break;
        }
        set_field(dialog, kPrintNote,
                  "Copies must be from 1 to 99, and the pages from 1 to 9999 with the first "
                  "no later than the last.");
    }
    DisposeDialog(dialog);
    drop_menu(kPrinterMenuID, menu);
    SetPort(saved);
    // The save dialog runs only once this one is gone. Cancelling it cancels the printing as a
    // whole: settings keep their old values and accepted stays false.
    if (item != kOK || (chosen.printer.empty() && !choose_pdf(&chosen)))
        return noErr;
    *settings = chosen;
    *accepted = true;
    return noErr;
}
