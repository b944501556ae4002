// The cross-reference chooser and the flash-card quiz (see STUBS_MODALS.h).
#include "MacSrc/STUBS_MODALS.h"

#include "Astronomy/AngleText.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Help/HELP.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/STARWIN.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Two dialogs are run here by nested loops over ModalItemOf; each saves the drawing port, opens
// its window, and restores the port on the way out. The chooser answers with 1 or 2 and leaves the
// chosen stub in the shared Xref_stub. The quiz works on the live State, so it copies the switches
// before clearing some and puts them back after its loop. In both loops an item without a case of
// its own serves as the moment to notice that the window has gone.
std::int16_t gEventFlag = 0;
UserItemUPP gDrawXREFListRD = DrawXREFList;

namespace {

enum Xref_item : short { kOpenItem = 1, kCancelItem = 2, kHelpItem = 3, kDeleteItem = 4, kListItem = 5 };
enum Quiz_item : short { kNewItem = 1, kDoneItem = 2, kRedrawItem = 3, kAnswerItem = 4, kAnswerLine = 5 };

constexpr int kDeleteQuestion = 325;
constexpr int kRaLabel = 10, kDecLabel = 11;
constexpr int kConstLinesColour = 29;
constexpr double kDegreesPerRadian = 57.29577951;
constexpr long kAnswerColour = 64;
constexpr long kAnswerFont = 7;
constexpr short kAnswerDescent = 4;  // from the answer line's foot to the text's baseline

// The stub of the selected row into Xref_stub: 1, or 2 with none selected or no entry there.
short take_selection()
{
    const File_xref_str* entry = selected_xref(win::file_xref, Xref_id);
    if (!entry)
        return 2;
    // The stub is printed through "%s" so that a percent sign in it stays text, and it is cut to
    // the buffer's size with its terminator kept.
    std::snprintf(Xref_stub, sizeof Xref_stub, "%s", entry->stub);
    return 1;
}

void redraw_list(DialogPtr dialog)
{
    Rect box{};
    GetDialogItem(dialog, kListItem, nullptr, nullptr, &box);
    // Negative insets enlarge the box by one pixel on each side, so 10 to 50 becomes 9 to 51 and
    // the erase also clears the edge just outside the item.
    InsetRect(&box, -1, -1);
    EraseRect(&box);
    DrawXREFList(dialog, kListItem);
}

// Leaves with 1 when Open or a double click finds an entry. Cancel, a selection without an entry
// or a closed window gives 2.
short run_xref_dialog(DialogPtr dialog)
{
    for (;;) {
        switch (ModalItemOf(dialog)) {
        case kOpenItem: return take_selection();
        case kCancelItem: return 2;
        case kHelpItem: show_helpX(int(xref_help_page(Xref_id)), 1, nullptr, 1); break;
        case kDeleteItem:
            // The selection is checked first, so the question is not asked with nothing to delete.
            // This also overwrites Xref_stub, which therefore means something to the caller just
            // when the result is 1.
            if (take_selection() == 1 &&
                yes_no_requesterX(State, message_line(kDeleteQuestion), nullptr, 0, win::sky)) {
                delete_xref_object(State, win::file_xref, Xref_id);
                // The requester and the deletion may leave another port current, and the redraw's
                // EraseRect works in the current one.
                SetPort(GetDialogPort(dialog));
                redraw_list(dialog);
            }
            break;
        case kListItem: {
            if (!xrefListHdl)
                break;
            SetListFont(GetDialogPort(dialog));
            // LClick expects local coordinates; the conversion is made on a copy, so curEvent
            // keeps its global point.
            Point where = curEvent.where;
            GlobalToLocal(&where);
            const Boolean twice = LClick(where, curEvent.modifiers, xrefListHdl);
            // The list font is set around the click because LClick can redraw rows, and it is put
            // back before either way out.
            RestoreFont();
            if (twice)
                return take_selection();
            break;
        }
        default:
            if (!win_open(win::file_xref))
                return 2;
            break;
        }
    }
}

std::mt19937& quiz_generator()
{
    // Seeded on first use and kept afterwards, so later quizzes continue the same sequence instead
    // of starting a new one.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

// The answer line of the quiz (its item 5) emptied; its rectangle in the dialog.
Rect erase_answer(DialogPtr dialog)
{
    Rect line{};
    GetDialogItem(dialog, kAnswerLine, nullptr, nullptr, &line);
    // EraseRect draws in the current port, which is why the port is set first.
    SetPort(GetDialogPort(dialog));
    EraseRect(&line);
    return line;
}

void show_answer(State_str* state, DialogPtr dialog)
{
    const Rect line = erase_answer(dialog);
    // The old line was erased above, so repeated answers do not print over each other. A line
    // whose bottom is 200 gets its baseline at 196.
    write_ceq(state, win::flashcard, line.left, line.bottom - kAnswerDescent, kAnswerColour, kAnswerFont);
    const long drawing = state->display.draw_win;
    gSkytextIs = 14;
    // Names and figures are drawn by direct calls while their flags stay cleared, so answering
    // does not switch them on for the next question.
    display_skytext(state, drawing, kConstNamesSlot, -1, 3, 1);
    set_rgbX(drawing, &gThePreferences.colors[kConstLinesColour], nullptr);
    display_lines(state, drawing, kConstLinesSlot, -1);
    build_front_window(state);
}

}  // namespace

short XREFDialogBox()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    open_xref_window(State, win::file_xref, Xref_id, 0);
    // The dialog is asked for just when the window really opened; without one the port is restored
    // and the result is that of a cancel.
    DialogPtr dialog = win_open(win::file_xref) ? window_dialog(win::file_xref) : nullptr;
    if (!dialog) {
        SetPort(saved);
        return 2;
    }
    if (Xref_title)
        set_window_titleX(win::file_xref, Xref_title);
    SetPort(GetDialogPort(dialog));
    SetDialogDefaultItem(dialog, kOpenItem);
    SetDialogCancelItem(dialog, kCancelItem);
    // The list's drawing routine is attached before the window is shown, so the first update can
    // already draw it.
    SetUserItem(dialog, kListItem, gDrawXREFListRD);
    ShowWindow(GetDialogWindow(dialog));
    SelectWindow(GetDialogWindow(dialog));
    OutlineButton(dialog, kOpenItem);
    DrawXREFList(dialog, kListItem);
    // The stub is copied into Xref_stub during this call, so closing the window afterwards does
    // not lose the answer.
    const short result = run_xref_dialog(dialog);
    close_windowX(State, win::file_xref, 0);
    SetPort(saved);
    return result;
}

// The unused item number is there to fit the signature of a user item routine.
void DrawXREFList(DialogPtr dialog, short)
{
    if (!xrefListHdl || !dialog)
        return;
    SetListFont(GetDialogPort(dialog));
    DrawList(xrefListHdl, GetDialogPort(dialog));
    RestoreFont();
}

// The area of a band on the sphere grows with the sine of its declination, so the sine is drawn
// evenly and turned back by asin. A height of 0.5 gives 30 degrees, and a quarter of the draws lie
// above it; an even declination would crowd the poles.
void random_sky_centre(std::mt19937& generator, double* ra, double* dec)
{
    std::uniform_real_distribution<double> turn(0.0, 2 * M_PI);
    std::uniform_real_distribution<double> height(-1.0, 1.0);
    *ra = turn(generator);
    *dec = std::asin(height(generator));
}

void FlashcardDialogBox()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    open_windowX(State, win::flashcard, win::sky, 0, nullptr);
    DialogPtr dialog = win_open(win::flashcard) ? window_dialog(win::flashcard) : nullptr;
    if (!dialog || !State) {
        SetPort(saved);
        return;
    }
    SetPort(GetDialogPort(dialog));
    SetDialogDefaultItem(dialog, kNewItem);
    SetDialogCancelItem(dialog, kDoneItem);
    ShowWindow(GetDialogWindow(dialog));
    SelectWindow(GetDialogWindow(dialog));
    OutlineButton(dialog, kNewItem);

    // Copied before the loop below clears five flags; taken later, it would restore the cleared
    // ones.
    const Switch_block kept = switch_block_of(*State);
    for (Flag_bit bit : {flag::const_names, flag::const_lines, flag::status_bar, flag::labels, flag::const_borders})
        clear_flag(State->flags, bit);
    for (bool done = false; !done;) {
        switch (ModalItemOf(dialog)) {
        case kNewItem:
            erase_answer(dialog);
            random_sky_centre(quiz_generator(), &State->center_ra, &State->center_dec);
            // The centre was changed directly, so the state is made consistent before anything is
            // drawn from it.
            consistify_state(State);
            refresh_display(State);
            break;
        case kRedrawItem: refresh_display(State); break;
        case kAnswerItem: show_answer(State, dialog); break;
        case kDoneItem: done = true; break;
        default: done = !win_open(win::flashcard); break;
        }
    }
    put_switch_block(*State, kept);
    close_windowX(State, win::flashcard, 0);
    SetPort(saved);
}

void write_ceq(State_str* state, long window, long x, long y, long colour, long font)
{
    char ra[32] = {}, dec[32] = {};
    // The centre is held in radians and the formatters take degrees: 1.5708 becomes 90.
    deg_to_hm(state->center_ra * kDegreesPerRadian, ra, nullptr, nullptr, nullptr, nullptr);
    deg_to_ddmm(state->center_dec * kDegreesPerRadian, dec, char(0xA1), nullptr, nullptr, nullptr, nullptr, 0);
    char text[128];
    std::snprintf(text, sizeof text, "%s: %6s %s: %6s", message_line(kRaLabel), ra, message_line(kDecLabel), dec);
    put_textX(window, text, x, y, colour, -1, font, 0);
}
