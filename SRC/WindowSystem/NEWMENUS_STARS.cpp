// The Stars submenu's handlers (see NEWMENUS_STARS.h).
#include "WindowSystem/NEWMENUS_STARS.h"

#include "Catalogues/GSC.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SkyMarks.h"
#include "ToolWindows/MagnitudeLegends.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_STARDATA.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

namespace {

// Switches the guide stars and the proper-motion vectors, and draws data or vectors for stars
// already listed in the state's buffer chains. Both overlays walk a chain through
// for_each_star_shown, which filters the entries, reads each star's record and leaves the drawing
// to the function passed in. The guide-star switch works on the sky itself: it changes the
// magnitude limits or the star colours and has the sky redrawn.
constexpr int kGuideStarsRefusedLine = 226;
constexpr std::int16_t kEveryMagnitude = 63;
constexpr std::uint16_t kRealisticColours = 0xdc03;  // Colours item 3, the star style 3
constexpr short kGuideStarsItem = 2;
constexpr short kProperMotionItem = 3;
constexpr long kEscapeKey = 27, kSpaceKey = 32;
constexpr long kOverlayLabelColour = 67, kPrinterLabelColour = 15, kOverlayLabelFont = 7;

bool walk_stopped()
{
    return is_key_pressedX(kEscapeKey) || is_key_pressedX(kSpaceKey);
}

bool is_star(long id)
{
    const long type = object_type(id);
    return type == object_kind::bright_star || type == object_kind::faint_star;
}

// Calls visit(entry, record) for every star of the pick chain (the object chain on the printer
// page) that lies inside the sky window, with its star data record, under the busy pointer;
// Escape or the space bar stops the walk at the next block.
template <typename Visit>
void for_each_star_shown(State_str* state, long surface, Visit visit)
{
    // The reader is prepared here and closed at the end. A stopped walk leaves through the loop
    // condition, so the close and the end of the busy pointer are still reached; a return inside
    // the loop would miss both.
    get_star_data(0, nullptr, kStarReaderPrepare);
    is_point_inside_window(win::sky, 0, 0, 0, 1);
    zz(1);
    P_I_buff* chain = surface == win::printer_page ? state->object_buff_head : state->star_buff_head;
    // The keys are looked at once per block, so a block already begun is finished.
    for (P_I_buff* block = chain; block && !walk_stopped(); block = block->next)
        for (const P_I_star& entry : block->stars) {
            // Entries with an x of -1 are passed over. These tests come before the record is read,
            // so no reading is spent on entries that will not be drawn.
            if (entry.x == -1 || !is_star(long(entry.id)) || !is_point_inside_window(win::sky, entry.x, entry.y, 0, 0))
                continue;
            // A star whose record cannot be read is left out, and the walk goes on.
            Star_pi_txt_str record;
            if (get_star_data(long(entry.id), &record, kStarReaderRead))
                visit(entry, record);
        }
    zz(0);
    get_star_data(0, nullptr, kStarReaderClose);
}

}  // namespace

void process_show_gsc_stars(State_str* state, std::uint16_t)
{
    state->flags.word[flag::guide_stars.word] ^= flag::guide_stars.mask;
    const bool shown = flag_on(state->flags, flag::guide_stars);
    // The switch was already flipped above, so a refusal has to clear it again; the magnitude
    // limits and the sky stay untouched.
    if (shown && state->field_of_view > kGscMaxField) {
        error_requesterX(state, message_line(kGuideStarsRefusedLine), nullptr, kRequesterOkOnly, win::sky);
        clear_flag(state->flags, flag::guide_stars);
    } else {
        zz(1);
        if (shown) {
            state->mag_limit = kEveryMagnitude;
            state->mag_limit_max = kEveryMagnitude;
        } else {
            state->star_style = 3;
            // Going through the Colours handler makes the colour map, the magnitude legend and the
            // Colours marks follow the style as well.
            process_colormap_menu(state, kRealisticColours);
        }
        refresh_display(state);
        zz(0);
    }
    // Reached after a refusal too, so the legend and the mark agree with the switch in every case.
    handle_mag_legend_window(state);
    menu_toggleX(StarsSubMenu, kGuideStarsItem, flag_on(state->flags, flag::guide_stars) ? 1 : 0);
}

void process_star_data(State_str* state, long surface, long mode, long font)
{
    if (flag_on(state->flags, flag::dragging) || flag_on(state->flags, flag::zooming))
        return;
    const bool printer = surface == win::printer_page;
    // Each star drawn replaces the label and the last one stands. With no star drawn it stays null
    // and no label is written.
    const char* label = nullptr;
    for_each_star_shown(state, surface, [&](const P_I_star& entry, const Star_pi_txt_str& record) {
        label = print_star_data(state, &entry, mode, surface, font, &record);
    });
    if (label) {
        Win_specs specs{};
        get_window_specsX(&specs, surface, 2);
        // The label stands 30 above the bottom of the window, at 450 in one 480 high, or 30 from
        // the top of the printer page.
        put_textX(surface, label, 20, printer ? 30 : specs.height - 30,
                  printer ? kPrinterLabelColour : kOverlayLabelColour, -1, kOverlayLabelFont, 1);
    }
}

void process_proper_motion(State_str* state, long surface)
{
    for_each_star_shown(state, surface, [&](const P_I_star& entry, const Star_pi_txt_str& record) {
        draw_pm_vector(state, surface, &entry, record.ra_mdeg, record.dec_mdeg, record.pm_ra, record.pm_dec);
    });
    if (surface != win::printer_page)
        display_bright_stars(state, surface);
}

void process_proper_motion_menu(State_str* state, std::uint16_t)
{
    state->flags.word[flag::proper_motion.word] ^= flag::proper_motion.mask;
    const bool shown = flag_on(state->flags, flag::proper_motion);
    // Vectors are added over the sky window directly; removing them takes a rebuild of the front
    // window.
    if (shown)
        process_proper_motion(state, win::sky);
    else
        build_front_window(state);
    menu_toggleX(StarsSubMenu, kProperMotionItem, shown ? 1 : 0);
}
