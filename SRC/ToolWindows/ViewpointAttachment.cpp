// The viewpoint riding on a body (see ViewpointAttachment.h).  No globals.
#include "ToolWindows/ViewpointAttachment.h"

#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "SkyDisplay/AllSkyChart.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "ToolWindows/ViewpointWindows.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Moves the viewpoint onto a named body and keeps the flags, the hidden body, the lists and the
// open windows in agreement with it. The body ridden on is known by vp_name together with the
// vp_attached flag; show_attached_body reads both, so it has to run before either changes, as
// attach_viewpoint and detach_viewpoint do. Attaching checks the name first, then records it,
// moves the viewpoint, places the bodies and redraws, in that order.
constexpr int kEarth = 2;
constexpr std::size_t kNameLength = 20;
constexpr long kBodiesList = 2;
constexpr long kFirstBodyButton = 6;
constexpr long kLastBodyButton = 16;
// The buttons follow the order of the planet names: 6 + 2 makes the Earth's button item 8.
constexpr long kEarthButton = kFirstBodyButton + kEarth;
constexpr int kNotFoundLine = 21;

bool is_a_body(State_str* state, const char* name)
{
    // The search's own warning is turned off because attach_viewpoint reports an unknown name
    // itself.
    return search_all_ss_lists(state, name, kSearchNoWarning) || names_the_sun(name) || names_the_moon(name);
}

void say_not_found(State_str* state, const char* name)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s %s", message_line(kNotFoundLine), name);
    error_requesterX(state, text, nullptr, kRequesterOkOnly, win::sky);
}

}  // namespace

long attach_viewpoint(State_str* state, long, char* name, long flags)
{
    if (!state || !name || !name[0])
        return 0;
    // The Earth is taken out before the body test and goes through the same menu command as the
    // toolbox's button 6, so none of the attaching below is done for it.
    if (std::strncmp(name, Pnames[kEarth], kNameLength) == 0) {
        process_vp_menu(state, 0xcb01);
        return 1;
    }
    if (!is_a_body(state, name)) {
        say_not_found(state, name);
        return 0;
    }
    show_attached_body(state);
    // A name accepted only as the Sun or the Moon is not in the lists, and the orbit traces are
    // then left as they are.
    if (search_all_ss_lists(state, name, kSearchNoWarning))
        init_orbit_trace_lists();
    toggle_ss_object(&state->flags, name, 0);
    state->view_mode = viewing::off_earth;
    set_flag(state->flags, flag::vp_attached);
    // Clearing first removes the tail of a longer name: "Mars" written over "Mercury" would
    // otherwise read "Marsury".
    std::memset(state->vp_name, 0, sizeof state->vp_name);
    std::memcpy(state->vp_name, name, std::min(std::strlen(name), kNameLength));
    consistify_planet_lists(name, state->view_mode, 1);
    update_vp_location(state);
    if (flags & 1)
        get_oev_lookangle(state, 0, 0, 0, &state->center_ra, &state->center_dec);
    clear_flag(state->flags, flag::landscape);
    clear_flag(state->flags, flag::au_grid);
    clear_flag(state->flags, flag::orbits);
    // Choosing this entry in the list comes back to attach_viewpoint with the Earth's name, which
    // is the way home.
    add_lv_nodeX(kBodiesList, const_cast<char*>(Pnames[kEarth]));
    // The bodies are placed for the new viewpoint before they are drawn from it.
    update_ss_objects(state, state->view_mode);
    refresh_display(state);
    refresh_chart(state, win::chart);
    // An open viewpoint window still shows the old place, so its fields are filled again.
    if (win_open(win::set_viewpoint))
        init_vp_window(state, win::set_viewpoint);
    consistify_menusX(state);
    return 1;
}

void show_attached_body(State_str* state)
{
    if (!flag_on(state->flags, flag::vp_attached))
        return;
    // A name of the full 20 characters may have no ending zero in vp_name; the extra zeroed byte
    // supplies one.
    char ridden[kNameLength + 1] = {};
    std::memcpy(ridden, state->vp_name, kNameLength);
    toggle_ss_object(&state->flags, ridden, 1);
}

void detach_viewpoint(State_str* state)
{
    show_attached_body(state);
    state->vp_object = nullptr;
    clear_flag(state->flags, flag::vp_attached);
}

long attach_viewpoint_userproc(State_str* state, long window, char* name, long)
{
    return attach_viewpoint(state, window, name, 0);
}

void consistify_planet_lists(const char* name, long view_mode, long attached)
{
    if (!win_open(win::planet_center))
        return;
    // For ghost_gadgetX, 1 enables and 0 greys. All buttons are enabled first, so the one greyed
    // for the previous body comes back.
    for (long item = kFirstBodyButton; item <= kLastBodyButton; ++item)
        ghost_gadgetX(win::planet_center, item, 1);
    if (view_mode == viewing::on_earth) {
        ghost_gadgetX(win::planet_center, kEarthButton, 0);
        return;
    }
    if (!attached || !name)
        return;
    for (long item = kFirstBodyButton; item <= kLastBodyButton; ++item) {
        char title[kNameLength + 1] = {};
        get_item_textX(win::planet_center, item, title, sizeof title);
        // Buttons are matched by their titles, so a body without a button, such as a comet, greys
        // none. Blank titles are passed over.
        if (title[0] && std::strncmp(title, name, kNameLength) == 0)
            ghost_gadgetX(win::planet_center, item, 0);
    }
}
