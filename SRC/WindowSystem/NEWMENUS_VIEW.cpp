// The handler routines that move the view (see NEWMENUS_VIEW.h).  No globals.
#include "WindowSystem/NEWMENUS_VIEW.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr double kQuickViewField = 90 * Deg_to_rad;
constexpr double kZenithField = 180 * Deg_to_rad;
constexpr double kQuickViewAltitude = 15 * Deg_to_rad;
constexpr double kZenith = 1.570796327;
// Azimuths of quick views 2 to 9, degrees.
constexpr double kQuickViewAzimuths[] = {0, 45, 90, 135, 180, 235, 270, 325};
constexpr std::int16_t kViewpointChoice = 4;
constexpr size_t kLockNameLength = 10;
constexpr int kSun = 9;
constexpr int kMoon = 10;

bool begins_with(std::string_view name, std::string_view body, size_t letters)
{
    return body.size() >= letters && name.substr(0, letters) == body.substr(0, letters);
}

}  // namespace

void process_quickview(State_str* state, std::uint16_t code)
{
    state->view_mode = 0;
    state->saved_fov = state->field_of_view;
    state->field_of_view = kQuickViewField;
    state->frame_mode = 2;
    state->center_alt = kQuickViewAltitude;
    const int item = code & 0xFF;
    if (item == 1) {
        state->center_az = 0;
        state->center_alt = Half_pi;
        state->field_of_view = kZenithField;
    } else if (item >= 2 && item <= 9) {
        state->center_az = kQuickViewAzimuths[item - 2] * Deg_to_rad;
    }
    refresh_display(state);
    consistify_state(state);
    consistify_menusX(state);
}

void process_vp_menu(State_str* state, std::uint16_t code)
{
    state->vp_menu_choice = kViewpointChoice;
    end_star_trails(state);
    state->frame_mode = 1;
    if (code == 0xcb01) {
        zz(1);
        clear_flag(state->flags, flag::vp_attached);
        std::memset(state->vp_name, 0, sizeof state->vp_name);
        state->view_mode = 0;
        state->vp_object = nullptr;
        clear_flag(state->flags, flag::locked);
        update_ss_objects(state, 0);
        consistify_menusX(state);
        refresh_display(state);
    }
    zz(0);
    consistify_state(state);
}

void process_center(State_str* state, std::uint16_t code)
{
    if (code != 0xce05 && code != 0xd107)
        return;
    state->center_alt = Half_pi;
    hor_to_ceq(state, state->latitude, kZenith, state->center_az, &state->center_ra, &state->center_dec);
    if (set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view)) {
        consistify_state(state);
        refresh_display(state);
    }
}

long set_lock_object(State_str* state, long, char* name, long)
{
    if (!name)
        return 0;
    const std::string_view wanted(name);
    if (begins_with(wanted, locPnames[kMoon] ? locPnames[kMoon] : Pnames[kMoon], 4)) {
        state->lock_index = 2;
    } else if (begins_with(wanted, locPnames[kSun] ? locPnames[kSun] : Pnames[kSun], 3)) {
        state->lock_index = 1;
    } else {
        state->lock_node = nullptr;
        state->lock_index = -1;
        return 0;
    }
    state->lock_node = nullptr;
    std::memset(state->lock_name, 0, sizeof state->lock_name);
    std::memcpy(state->lock_name, name, std::min(wanted.size(), kLockNameLength));
    set_flag(state->flags, flag::locked);
    set_lock_direction(state);
    if (!flag_on(state->flags, flag::view_changed))
        refresh_display(state);
    clear_flag(state->flags, flag::view_changed);
    return 1;
}

void process_landscape(State_str* state, long)
{
    if (flag_on(state->flags, flag::landscape)) {
        clear_flag(state->flags, flag::landscape);
        refresh_display(state);
    } else {
        set_flag(state->flags, flag::landscape);
        if (!flag_on(state->flags, flag::landscape_loaded))
            init_landscapeX(state);
        const double ra = state->center_ra;
        set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
        if (!flag_on(state->flags, flag::horizon_line) && state->center_ra == ra)
            build_front_window(state);
        else
            refresh_display(state);
    }
    menu_toggleX(ExtrasMenu, 4, flag_on(state->flags, flag::landscape) ? 1 : 0);
}
