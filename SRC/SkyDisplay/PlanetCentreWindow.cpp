// The planet-centre window (see PlanetCentreWindow.h).  Owns Planet_center_mode.
#include "SkyDisplay/PlanetCentreWindow.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/SearchCentring.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/LISTWINX.h"

#include <cstdio>

// Turns clicks in the planet-centre window into centring on, hovering over or attaching to a body.
// The radio buttons choose the mode, which is kept here, and a later click on a body or on the
// list of others acts according to it. Clicks arrive by two routes, as dialog item numbers or as
// window messages with gadget numbers, and both end in the same few functions. Choosing a mode
// first winds down the hover or attachment in force, so the order of steps there matters.
std::int16_t Planet_center_mode = kPcCentre;

namespace {

constexpr long kWindow = win::planet_center;
constexpr int kNoHoverListLine = 328;
constexpr int kOthersTitleLine = 273;
constexpr long kObjectsList = 8;
constexpr long kListFlags = 2;
constexpr long kListFill = 3;
constexpr long kListFillFlags = 7;
// Gadget numbers map to name indices by subtracting the first: 111 gives 0, 113 gives 2 (the
// Earth) and 121 gives 10.
constexpr std::int16_t kFirstBodyGadget = 111;
constexpr std::int16_t kLastBodyGadget = 121;
constexpr std::int16_t kOthersGadget = 130;
constexpr std::int16_t kHoverWindowGadget = 131;

// Set while a body action runs. A second click arriving meanwhile is dropped, not queued.
std::int16_t Body_action_running = 0;

void offer_every_body()
{
    for (long item = kPcFirstBody; item <= kPcLastBody; ++item)
        ghost_gadgetX(kWindow, item, 1);
}

void set_radio(long win, long chosen)
{
    // Relies on the mode items being numbered consecutively. A choice outside the range would turn
    // every button off.
    for (long item = kPcCentre; item <= kPcAttach; ++item)
        toggle_gadgetX(win, item, item == chosen ? 1 : 0, 0);
}

}  // namespace

void init_planet_center_window(State_str* state, long win)
{
    // The lists are brought into line with the current viewpoint before the buttons are set. Hover
    // wins over attachment when both flags are on.
    consistify_planet_lists(state->vp_name, state->view_mode, flag_on(state->flags, flag::vp_attached) ? 1 : 0);
    const long chosen = flag_on(state->flags, flag::hover)         ? kPcHover
                        : flag_on(state->flags, flag::vp_attached) ? kPcAttach
                                                                   : kPcCentre;
    set_radio(win, chosen);
}

void build_generic_window(State_str*, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    UpdateDialogItems(dialog);
    // The emphasis goes on last, over the items just drawn.
    highlight_buttonX(win, kPcClose);
}

void choose_planet_center_mode(State_str* state, long mode)
{
    // An unknown mode is dropped before any button or state changes.
    if (mode < kPcCentre || mode > kPcAttach)
        return;
    set_radio(kWindow, mode);
    // Any choice ends a running hover, even choosing hover again; the next body click starts a new
    // one.
    if (flag_on(state->flags, flag::hover))
        exit_hover_mode(state);
    // Read before the detach below, so the test still sees the attachment being left.
    const bool attached = flag_on(state->flags, flag::vp_attached);
    if (mode != kPcAttach && (attached || state->view_mode == viewing::on_earth))
        offer_every_body();
    // Hover alone keeps an existing attachment. Choosing attach again also detaches, leaving the
    // next body click to attach afresh.
    if (mode != kPcHover)
        detach_viewpoint(state);
    // Stored last, so the functions called above still see the previous mode.
    Planet_center_mode = std::int16_t(mode);
}

void planet_center_body(State_str* state, long body)
{
    // The index is checked before it reaches the name table, whichever route supplied it.
    if (Body_action_running || body < 0 || body >= Body_name_count)
        return;
    Body_action_running = 1;
    char name[24] = {};
    // The local copy is cut to 23 characters and always terminated. Centring and attaching work by
    // name, hovering by number.
    std::snprintf(name, sizeof name, "%s", Pnames[body]);
    if (Planet_center_mode == kPcCentre)
        center_object(state, kWindow, name, 3);
    else if (Planet_center_mode == kPcHover)
        fade_to_hover(state, body);
    else if (Planet_center_mode == kPcAttach)
        attach_viewpoint(state, kWindow, name, 1);
    // Every way out after the guard is set must pass through here; an early return in between
    // would block all later body clicks.
    Body_action_running = 0;
}

void planet_center_others(State_str* state)
{
    // Hovering is not offered for listed objects, so the user gets a message and no list opens.
    if (Planet_center_mode == kPcHover) {
        error_requesterX(state, message_line(kNoHoverListLine), nullptr, kRequesterOkOnly, win::sky);
        return;
    }
    // The list's action is fixed when it opens, so one left from an earlier mode is closed and
    // reopened with the action for the current mode.
    if (win_open(win::center_other))
        close_windowX(state, win::center_other, 0);
    const auto action = Planet_center_mode == kPcAttach ? attach_viewpoint_userproc : center_object_userproc;
    // The list is filled only if its window opened.
    if (open_listviewX(state, win::center_other, 1, kObjectsList, action, kListFlags, message_line(kOthersTitleLine)))
        load_listviewX(win::center_other, kObjectsList, kListFill, kListFillFlags);
}

void planet_center_item_action(State_str* state, short item)
{
    if (item == kPcClose)
        close_windowX(state, kWindow, kCloseSkipRedraw);
    else if (item >= kPcCentre && item <= kPcAttach)
        choose_planet_center_mode(state, item);
    else if (item >= kPcFirstBody && item <= kPcLastBody)
        planet_center_body(state, item - kPcFirstBody);
    else if (item == kPcOthers)
        planet_center_others(state);
}

long process_planet_center_window(State_str* state, Message_str* message, long win)
{
    // Messages the common window code has dealt with stop here. Every path returns 1, including
    // message kinds that are ignored.
    if (process_window_basics(state, message, win, 0))
        return 1;
    switch (message->type) {
    // For a radio message the sub field carries the chosen mode.
    case message_kind::radio: process_planet_center_mex(state, win, message->sub); return 1;
    case message_kind::key:
        if (message->gadget == kCloseBoxGadget)
            close_windowX(state, win, 0);
        return 1;
    case message_kind::item: break;
    default: return 1;
    }
    if (message->gadget == kPcClose || message->gadget == kCloseBoxGadget)
        close_windowX(state, win, kCloseSkipRedraw);
    else if (message->gadget >= kFirstBodyGadget && message->gadget <= kLastBodyGadget)
        planet_center_body(state, message->gadget - kFirstBodyGadget);
    else if (message->gadget == kOthersGadget)
        planet_center_others(state);
    else if (message->gadget == kHoverWindowGadget)
        open_hover_window(state);
    return 1;
}

void process_planet_center_mex(State_str* state, long, long mode)
{
    // The window argument is ignored, since the mode change works on the fixed planet-centre
    // window; a mode out of range is dropped there.
    choose_planet_center_mode(state, mode);
}
