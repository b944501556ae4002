// A saved sky brought into the running program (see FIO_STATE_WINDOWS.h): the lists, locks,
// viewpoint, fly-by, menus and windows that follow the record just read.
#include "WindowSystem/FIO_STATE_WINDOWS.h"

#include "Astronomy/Planets.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/Requests.h"
#include "SkyDisplay/FlybyMode.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "ToolWindows/LoadSpacecraftWindow.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/ShowObjectWindows.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_STATUS.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <cstring>
#include <string>

namespace {

constexpr long kEventNameSize = 20;

constexpr int kEarthEntry = 2;
constexpr long kBodiesList = 2;
constexpr long kBodiesItem = 3900;

// The Earth is a body to choose from only when the view is off the Earth.
void offer_the_earth(const State_str& state)
{
    char* earth = const_cast<char*>(Pnames[kEarthEntry]);
    if (state.view_mode == viewing::off_earth)
        add_lv_nodeX(kBodiesList, earth);
    else
        remove_item_from_lvX(win::list, kBodiesList, kBodiesItem, earth, 0);
}

// The lock of the saved sky is found again by its name (at most 10 characters); a lock whose
// object is gone is released.  No pointer of the file, nor one into objects that are gone, is
// ever kept.
void relock(State_str* state)
{
    set_flag(state->flags, flag::view_changed);
    state->lock_node = nullptr;
    char name[20] = {};
    std::memcpy(name, state->lock_name, strnlen(state->lock_name, sizeof state->lock_name));
    if (!set_lock_object(state, win::lock_view, name)) {
        state->lock_index = -1;
        clear_flag(state->flags, flag::locked);
    }
}

// The viewpoint of the sky rides again on the body it was saved on; where that body is gone it
// stays where it was saved.
void reattach_viewpoint(State_str* state)
{
    char name[sizeof state->vp_name + 1] = {};
    std::memcpy(name, state->vp_name, sizeof state->vp_name);
    if (!attach_viewpoint(state, 0, name, 0)) {
        clear_flag(state->flags, flag::vp_attached);
        std::memset(state->vp_name, 0, sizeof state->vp_name);
    }
}

void reset_older_clock(State_str* state)
{
    set_flag(state->flags, flag::track_images);
    clear_flag(state->flags, flag::track_lines);
    clear_flag(state->flags, flag::track_dots);
    state->clock_step_choice = 1;
    state->clock_step_amount = 1;
    state->clock_mode = 4;
    state->clock_step_unit = 3;
}

// The fly-by the sky was saved with, its trail and its window; a fly-by no longer in the file
// leaves the sky without one.
void reload_flyby(State_str* state)
{
    if (!load_flyby_data("flybys.dat", state->flyby_number, nullptr)) {
        exit_flyby(state);
        return;
    }
    generate_flyby_trail(nullptr, -Delta_hours, Delta_hours, kFlybyTrailStep, 1);
    open_windowX(state, win::flyby, win::sky, 0, nullptr);
}

// Brings the program in line with the record just loaded.
void follow_loaded_state(State_str* state, bool older_revision, long flags)
{
    state->state_ready = (flags & kLoadStartup) ? 0 : 1;
    if (!(flags & kLoadKeepTime))
        calc_orb_elements(&state->gmt_date);
    if (!(flags & kLoadNoUpdate)) {
        update_ss_objects(state, state->view_mode);
        map_ss_flags_to_orbits(state->flags);
        offer_the_earth(*state);
    }
    if (flag_on(state->flags, flag::locked))
        relock(state);
    else
        state->lock_node = nullptr;
    if (flags & kLoadStartup) {
        if (flag_on(state->flags, flag::expert_menus))
            set_menuX(win::sky, 5);
        set_toolboxX(flag_on(state->flags, flag::toolbox));
    }
    if (older_revision)
        reset_older_clock(state);
    state->vp_object = nullptr;
    if (!(flags & kLoadNoUpdate) && !flag_on(state->flags, flag::hover) && state->vp_name[0])
        reattach_viewpoint(state);
    set_distance_unit_line(flag_on(state->flags, flag::units_km));
    if (flag_on(state->flags, flag::flyby_active))
        reload_flyby(state);
    map_ss_flags_to_orbits(state->flags);
    state->planet_scale = 5;
    if (state->hover_distance == 110.0)
        state->hover_distance = 5.0;
    set_all_colorsX(state, state->color_map, state->star_style);
    state->prefs_ptr = Prefs;
    consistify_menusX(state);
    close_pidat_windows(state, 0);
}

}  // namespace

long load_state(State_str* state, const char* path, long flags)
{
    bool older_revision = false;
    if (!read_state_file(state, path, flags, &older_revision))
        return 0;
    if (win_open(win::load_spacecraft))
        init_load_spacecraft_window(state, win::load_spacecraft);
    follow_loaded_state(state, older_revision, flags);
    return 1;
}

long install_event(const char* source, const char* name, const char* folder, const char* title)
{
    char stub[kEventNameSize] = {};
    if (!unique_name(name, stub, ".sta", folder, kEventNameSize)) {
        unable_to_save(name);
        return 0;
    }
    strip_ext(stub);
    const std::string target = std::string(folder) + stub + ".sta";
    if (!copy_bin_file(source, target.c_str())) {
        unable_to_save(target.c_str());
        return 0;
    }
    install_xref_file(State, stub, title ? title : name, kXrefEvents);
    return 1;
}
