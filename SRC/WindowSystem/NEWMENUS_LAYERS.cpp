// The handler routines of the sky's layers (see NEWMENUS_LAYERS.h).  Owns gTrailSwitches.
#include "WindowSystem/NEWMENUS_LAYERS.h"

#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/SOUNDLIB.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/GridLines.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/MagnitudeLegends.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/SOUNDX.h"

#include <optional>

namespace {

// Flips switches in state->flags for the chosen menu item, then shows the change in one of two
// ways: the new layer is drawn over display.draw_win and build_front_window follows, or
// refresh_display redraws the sky. Item marks are set afterwards from the flags, so they follow
// the state and not the click. Star trails replace the whole flag set instead: process_star_trails
// keeps the former switches in gTrailSwitches, switches_before_trails lends them out, and
// end_star_trails puts them back and empties the store.
constexpr long kFigureSound = 5;
constexpr long kDeepSkySound = 0;
constexpr short kFanfare = 32000;
constexpr long kSunken = 1;
constexpr long kCrosshairColour = 67;
constexpr int kFirstSymbolName = 108;  // messages 108 to 112: the kinds of deep-sky objects
constexpr short kPerseidsMonth = 8, kPerseidsDay = 13, kPerseidsHour = 12;

// The user's switches while star trails run.
std::optional<Switch_block> gTrailSwitches;

// Inverts the switch; true when it is now on.
bool toggle(State_str* state, Flag_bit bit)
{
    // The exclusive-or inverts just the bits of the mask and leaves the rest of the word alone;
    // the flag is read after that, so callers get the new setting.
    state->flags.word[bit.word] ^= bit.mask;
    return flag_on(state->flags, bit);
}

void mark(MenuHandle menu, short item, const State_str* state, Flag_bit bit)
{
    menu_toggleX(menu, item, flag_on(state->flags, bit) ? 1 : 0);
}

void figure_sound(const State_str* state)
{
    if (flag_on(state->flags, flag::sound_effects))
        sfxX(kFigureSound, 0);
}

// Markers by item: the switch of items 1 to 7.
constexpr Flag_bit kMarkers[] = {flag::crosshair,    flag::ecliptic_line,  flag::equator_line, flag::sky_grid,
                                 flag::horizon_line, flag::altitude_lines, flag::local_grid};

}  // namespace

void process_const_menu(State_str* state, std::uint16_t code)
{
    // Stays false when a layer goes off or the view is not from the Earth. A layer switched off
    // has to vanish from the picture, which drawing more over it cannot do, so those cases take
    // the full redraw.
    bool drawn_over = false;
    const long win = state->display.draw_win;
    const bool on_earth = state->view_mode == viewing::on_earth;
    switch (code) {
    case 0xd203:
        toggle(state, flag::const_lines);
        figure_sound(state);
        break;
    case 0xd202:
        if (toggle(state, flag::const_names) && on_earth) {
            draw_constellation_names(state, win);
            drawn_over = true;
        }
        break;
    case 0xd201:
        figure_sound(state);
        if (toggle(state, flag::const_borders) && on_earth) {
            display_cborders(state, win, kConstBordersSlot, 25);
            drawn_over = true;
        }
        break;
    default: return;
    }
    if (drawn_over)
        build_front_window(state);
    else
        refresh_display(state);
    mark(ConstellationsSubMenu, 1, state, flag::const_borders);
    mark(ConstellationsSubMenu, 2, state, flag::const_names);
    mark(ConstellationsSubMenu, 3, state, flag::const_lines);
}

void process_dso_menu(State_str* state, std::uint16_t code)
{
    // The legend changes no switch, so it returns before the lists are loaded or any item is
    // marked.
    if (code == 0xd303) {
        open_windowX(state, win::dso_legend, win::sky, 2, nullptr);
        return;
    }
    if (code != 0xd301 && code != 0xd302)
        return;
    // Runs before either switch is flipped, so the lists are there by the time a layer is drawn.
    if (!flag_on(state->flags, flag::dso_loaded)) {
        init_dso_lists();
        set_flag(state->flags, flag::dso_loaded);
    }
    if (code == 0xd301) {
        if (toggle(state, flag::messier) && state->view_mode == viewing::on_earth) {
            display_dso(state, state->display.draw_win, -1, kMessierSlot);
            build_front_window(state);
        } else {
            refresh_display(state);
        }
    } else {
        if (toggle(state, flag::ngc))
            play_sound_idX(kDeepSkySound);
        refresh_display(state);
    }
    mark(GalaxiesSubMenu, 1, state, flag::messier);
    mark(GalaxiesSubMenu, 2, state, flag::ngc);
}

void build_legend_window(State_str*, long window)
{
    Beveled_box_attrs_str box;
    init_bbox_attrs(&box, 15, 19, 64, -1, 2, kSunken);
    draw_beveled_box(window, 10, 10, 122, 87, &box);
    highlight_buttonX(window, 1);
    // Five rows 15 apart. The same k picks the type and its name, so types 3 to 7 and messages 108
    // to 112 must stay in the same order: k = 2 draws type 5 at height 54 and message 110 at
    // height 59.
    for (int k = 0; k < 5; ++k) {
        const long type = 3 + k;
        draw_symbolX(window, type, 25, 24 + 15 * k, get_dso_color(type));
        put_textX(window, message_line(kFirstSymbolName + k), 35, 29 + 15 * k, kLegendTextColor, 64, 8, 1);
    }
}

void process_star_names_menu(State_str* state, std::uint16_t code)
{
    if (code == 0xd401)
        toggle(state, flag::object_labels);
    else if (code == 0xd402)
        toggle(state, flag::star_names);
    else
        return;
    // No mark calls are needed here, because consistify_menusX sets the marks of both items from
    // the flags.
    refresh_display(state);
    consistify_menusX(state);
}

void process_markers(State_str* state, std::uint16_t code)
{
    // Code 0xd604 gives item 4 and so kMarkers[3], the sky grid. The range test keeps the table
    // index within 0 to 6.
    const int item = code - 0xd600;
    if (item < 1 || item > 7)
        return;
    const bool now_on = toggle(state, kMarkers[item - 1]);
    // A reference line switched on is drawn over the sky as it is; anything else redraws.
    void (*const line)(State_str*, long) = item == 2   ? draw_ecliptic
                                           : item == 3 ? draw_celestial_equator
                                           : item == 5 ? draw_horizon_line
                                           : item == 6 ? draw_local_altitude
                                                       : nullptr;
    // The crosshair is drawn straight on the sky window, so unlike the lines below it needs no
    // build_front_window.
    if (now_on && item == 1) {
        draw_crosshair(win::sky, kCrosshairColour);
    } else if (now_on && line) {
        line(state, state->display.draw_win);
        build_front_window(state);
    } else {
        refresh_display(state);
    }
    for (short n = 1; n <= 7; ++n)
        mark(MarkersSubMenu, n, state, kMarkers[n - 1]);
}

// The user's switches are kept once: trails started again before they were ended (the frame
// or a loaded state may have switched them off) strip the same switches again.
void process_star_trails(State_str* state)
{
    // end_star_trails restores the switches without drawing, so the redraw has to come after it.
    if (flag_on(state->flags, flag::star_trails)) {
        end_star_trails(state);
        refresh_display(state);
    } else {
        if (!gTrailSwitches)
            gTrailSwitches = switch_block_of(*state);
        // Read from the kept block, since state->flags is emptied on the next line. With landscape
        // and the ecliptic on beforehand, just the stars and the landscape survive.
        const Switch_block& kept = *gTrailSwitches;
        state->flags = Flag_str{};
        state->trail_count = 0;
        set_flag(state->flags, flag::stars);
        for (Flag_bit bit : {flag::copy_to_front, flag::landscape, flag::horizon_line})
            if (flag_on(kept.flags, bit))
                set_flag(state->flags, bit);
        // The trails flag is set after this redraw, so the redraw itself still runs with trails
        // off.
        refresh_display(state);
        set_flag(state->flags, flag::star_trails);
    }
    mark(ExtrasMenu, 8, state, flag::star_trails);
}

void end_star_trails(State_str* state)
{
    // The flag is cleared after the restore, so trails end up off whatever the kept block holds.
    // With no block kept, the other switches stay as they are.
    if (gTrailSwitches)
        put_switch_block(*state, *gTrailSwitches);
    clear_flag(state->flags, flag::star_trails);
    gTrailSwitches.reset();
}

const Switch_block* switches_before_trails()
{
    // Points into gTrailSwitches itself, so the pointer must not be used after end_star_trails has
    // emptied it.
    return gTrailSwitches ? &*gTrailSwitches : nullptr;
}

void process_twinkle(State_str* state)
{
    const bool now_on = toggle(state, flag::twinkle);
    const Date_str& local = state->local_date;
    // Minutes and year are not compared: any time from 12:00 to 12:59 local on that day counts.
    if (now_on && local.month == kPerseidsMonth && local.day == kPerseidsDay && local.hour == kPerseidsHour)
        PlaySnd(kFanfare, nullptr, 0);
    mark(ExtrasMenu, 10, state, flag::twinkle);
    if (!now_on)
        refresh_display(state);
}

void process_colormap_menu(State_str* state, std::uint16_t code)
{
    // Just the low byte is read: 0xdc02 gives item 2.
    const int item = code & 0xFF;
    if (item < 1 || item > 3)
        return;
    // The style is stored first because set_all_colorsX takes it from the state; the redraw and
    // the legend then follow the new colours.
    state->star_style = std::int16_t(item);
    set_all_colorsX(state, state->color_map, state->star_style);
    refresh_display(state);
    build_mag_legend_window(state, win::mag_legend);
    for (short n = 1; n <= 3; ++n)
        menu_toggleX(ColorsSubMenu, n, n == item ? 1 : 0);
}
