// The star search window (see StarSearchWindow.h).  Owns Current_activegad.
#include "ToolWindows/StarSearchWindow.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_TEXTEFFECTS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdio>
#include <string>

// Looks up the star the user typed, redraws the sky and marks the view centre with a circle and a
// blinking label. Clicks arrive by two routes, the host's item handler and the window's messages,
// and both end in choose or star_search; the host's route also asks for the sound.
// Current_activegad is the state they share: choose sets it, the build handler shows it on the
// radio buttons, and star_search takes from it both the kind of search and the prefix to print.
std::int32_t Current_activegad = kStarSearchByName;

namespace {

constexpr long kWindow = win::star_search;
constexpr int kNotFoundLine = 21;
constexpr long kMarkSound = 8;
// The found star's label: beside the view centre, blinked three times in two colours.
constexpr long kLabelDx = 15, kLabelDy = 5;
constexpr long kLabelOn = 68, kLabelOff = 70, kLabelFont = 12, kBlinkTicks = 15, kBlinks = 3;
constexpr short kDownLines[] = {9, 10};
constexpr short kAcrossLines[] = {8, 11};

// The prefix is for display: with HD chosen, a typed 48915 is shown as "HD 48915", while the
// search receives the bare text and the kind. A search by name has no prefix.
const char* prefix_of(long kind)
{
    return kind == kStarSearchByHd ? "HD " : kind == kStarSearchBySao ? "SAO " : "";
}

void choose(long item)
{
    // The buttons and the variable change together; otherwise the next redraw, which goes by the
    // variable, would put the old button back.
    set_ssearch_gads(item, kWindow);
    Current_activegad = std::int32_t(item);
}

}  // namespace

void set_ssearch_gads(long active, long win)
{
    // The three buttons do not exclude one another by themselves here, so all are switched off
    // before the chosen one is switched on.
    for (long item = kStarSearchByName; item <= kStarSearchBySao; ++item)
        toggle_gadgetX(win, item, 0, 0);
    toggle_gadgetX(win, active, 1, 0);
}

void build_ssearch_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(win, kStarSearchFind);
    set_ssearch_gads(Current_activegad, win);
}

void star_search(State_str* state, bool with_sound)
{
    // The text is copied out first because the next line closes the window that holds the field.
    const std::string text = get_text_item_stringX(kWindow, kStarSearchText);
    close_windowX(state, kWindow, 1);
    // A result of 0 leads to the message and an early return, so a failed search causes no redraw
    // and no mark.
    if (!search_for_star_id(state, kWindow, text.c_str(), Current_activegad, kCatalogueStarFile, 1)) {
        char message[512];
        std::snprintf(message, sizeof message, "%s %s%s", message_line(kNotFoundLine), prefix_of(Current_activegad),
                      text.c_str());
        error_requesterX(state, message, nullptr, kRequesterOkOnly, win::sky);
        return;
    }
    // The redraw comes before the circle and the label, which are drawn on top of the finished sky
    // and would be painted over in the other order.
    refresh_display(state);
    if (with_sound)
        play_sound_idX(kMarkSound);
    const long x = state->display.center_x, y = state->display.center_y;
    draw_shrinking_circle(state, win::sky, x, y, 21, 1, 25);
    const std::string label = std::string(prefix_of(Current_activegad)) + text;
    flash_text(win::sky, label.c_str(), x + kLabelDx, y + kLabelDy, kLabelOn, kLabelOff, kLabelFont, kBlinkTicks,
               kBlinks);
}

// The help button (item 3) opens its page by the help buttons' route (Help/HelpButtons.h)
// before this handler.
void ssearch_item_action(State_str* state, short item)
{
    switch (item) {
    case kStarSearchFind: star_search(state, true); break;
    case kStarSearchCancel: close_windowX(state, kWindow, 1); break;
    case kStarSearchByName:
    case kStarSearchByHd:
    case kStarSearchBySao: choose(item); break;
    default: break;
    }
}

long process_ssearch_window(State_str* state, Message_str* message, long win)
{
    if (process_window_basics(state, message, win, 1))
        return 1;
    switch (message->type) {
    case message_kind::radio: choose(message->gadget); return 1;
    // A key does not return here: after the shortcut handler has seen it, whatever gadget the
    // message holds is tested below in the same call.
    case message_kind::key: handle_kbd_shortcutX(win, message, 1); break;
    default: break;
    }
    if (message->gadget == kStarSearchFind) {
        activate_text_itemX(win, kStarSearchText);
        star_search(state, false);
    } else if (message->gadget == kCloseBoxGadget) {
        activate_text_itemX(win, kStarSearchText);
        close_windowX(state, win, 1);
    } else if (message->gadget >= kStarSearchByName && message->gadget <= kStarSearchBySao) {
        choose(message->gadget);
    }
    return 1;
}
