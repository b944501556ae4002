// The limiting-magnitude window (see ShowMagWindow.h).
#include "ToolWindows/ShowMagWindow.h"

#include "Catalogues/STATE.h"
#include "Help/HelpButtons.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/STARWIN.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Lets the user set the faintest magnitude the sky shows, by typing it or by a preset. A magnitude
// is turned into a limit code, stored in the state by set_limit and followed by a redraw; the
// reverse conversion fills the field when the window opens or when the typed text is refused.
// Window messages are reduced to item numbers and handed to show_mag_item_action.
double Stars_mag = 6;
// A code, not a magnitude: 32 + 2 * 6 = 44, which matches the starting magnitude 6 above.
long Stars_gsc_mag = 44;

namespace {

constexpr long kWindow = win::show_mag;
constexpr long kCloseQuietly = 1;
// The rule 32 + 2 m would give 64 for magnitude 16, so the top code 63 stands for it instead; at
// the bright end -2 gives 28 exactly.
constexpr long kFaintestCode = 63;
constexpr double kFaintest = 16;
constexpr long kBrightestCode = 28;
constexpr double kBrightest = -2;
constexpr short kApplyGadget = 18;
constexpr short kAcrossLines[] = {9, 11};
constexpr short kDownLines[] = {10, 12};

void show_magnitude(double magnitude)
{
    char text[16];
    // %g writes 6 as "6" and 6.5 as "6.5", and its longest result fits the buffer.
    std::snprintf(text, sizeof text, "%g", magnitude);
    set_static_text_itemX(kWindow, kMagField, text, 0);
}

void set_limit(State_str* state, double magnitude, long code)
{
    Stars_mag = magnitude;
    state->mag_limit = state->mag_limit_max = std::int16_t(code);
    refresh_display(state);
}

// The typed magnitude; a field that holds no number is refused and shows the limit again.
void apply(State_str* state)
{
    const char* text = get_text_item_stringX(kWindow, kMagField);
    char* end = nullptr;
    const double typed = std::strtod(text, &end);
    // end == text means no number was found at the start; the second test refuses "inf", "nan" and
    // numbers too large for a double. Text after a number is ignored, so "6.5x" counts as 6.5.
    if (end == text || !std::isfinite(typed)) {
        SysBeep(1);
        show_magnitude(show_mag_magnitude(state->mag_limit));
        return;
    }
    // Stars_mag keeps the number as typed while the code holds only half magnitudes: 6.3 is kept
    // as 6.3 but coded as 45, which reads back as 6.5.
    set_limit(state, typed, show_mag_code(typed));
}

void preset(State_str* state, double magnitude)
{
    show_magnitude(magnitude);
    set_limit(state, magnitude, mag_to_color_indexX(std::lround(magnitude * 10)));
}

}  // namespace

long show_mag_code(double magnitude)
{
    if (magnitude >= kFaintest)
        return kFaintestCode;
    // Written as a negation so that a NaN, for which each comparison is false, also ends at the
    // brightest code.
    if (!(magnitude > kBrightest))
        return kBrightestCode;
    return mag_to_color_indexX(std::lround(magnitude * 10));
}

double show_mag_magnitude(long code)
{
    // The table function gives tenths of a magnitude: code 45 gives 65, hence 6.5. Code 63 must be
    // caught first, or it would read as 15.5.
    return code >= kFaintestCode ? kFaintest : double(color_index_to_magX(code)) / 10;
}

void init_show_mag_window(State_str* state, long)
{
    show_magnitude(show_mag_magnitude(state->mag_limit));
}

void build_show_mag_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog || !win_open(win))
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    DrawUserSpecial(dialog, kMagUp, kButtonUp);
    DrawUserSpecial(dialog, kMagDown, kButtonUp);
    highlight_buttonX(win, kMagOk);
}

long process_show_mag_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, kCloseQuietly) || message->type != message_kind::item)
        return 1;
    // Gadget 18 is a second number for Apply and is mapped to item 5, so the action switch knows
    // just one.
    const short gadget = message->gadget == kApplyGadget ? short(kMagApply) : message->gadget;
    if (gadget == kMagHelp)
        show_window_help(state, win, kMagHelp);
    else
        show_mag_item_action(state, gadget);
    return 1;
}

void show_mag_item_action(State_str* state, short item)
{
    if (!window_dialog(kWindow))
        return;
    switch (item) {
    case kMagOk:
        // The field has to be read before the window closes. A refused entry leaves the limit
        // unchanged, and the window closes all the same.
        apply(state);
        close_windowX(state, kWindow, kCloseQuietly);
        break;
    case kMagApply: apply(state); break;
    case kMagPreset16: preset(state, kFaintest); break;
    case kMagPreset6: preset(state, 6); break;
    default: break;
    }
}
