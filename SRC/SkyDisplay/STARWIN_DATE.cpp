// The sky window after a change of date (see STARWIN_DATE.h): the bodies moved, a riding
// viewpoint carried along, and the choice between the whole redraw and the front stage.  Owns
// no globals.
#include "SkyDisplay/STARWIN_DATE.h"

#include <cstring>

#include "Astronomy/CatalogPrecession.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/INIT.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "SkyDisplay/FlybyMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "WindowSystem/GUICOREX.h"

namespace {

// Flags word 2 mask 0x0020: a change of date always redraws the whole sky.
constexpr Flag_bit Date_redraws_all{2, 0x0020};
constexpr int kSunEntry = 9;              // of Pnames
constexpr double kSunSurfaceAu = 0.0043;  // a viewpoint on the Sun stands just above it

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}

}  // namespace

void update_display_to_new_date(State_str* state)
{
    update_ss_objects(state, state->view_mode);
    if (state->view_mode == viewing::off_earth && (on(state, flag::vp_attached) || on(state, flag::flyby))) {
        update_vp_location(state);
        // The bodies were just placed as seen from where the viewpoint was before the step.
        place_ss_objects_from_viewpoint(state, state->view_mode);
    }
    if (on(state, flag::locked))
        set_lock_direction(state);
    update_date_displays(state);
    consistify_state(state);
    const bool whole = state->frame_mode == sky_frame::horizon || on(state, flag::locked) ||
                       (state->view_mode == viewing::off_earth && on(state, flag::vp_attached)) ||
                       on(state, flag::planets_3d);
    if (whole)
        refresh_display(state);
    else if (on(state, flag::hover_orbit))
        return;
    else if (on(state, Date_redraws_all) || catalogues_out_of_date(state))
        refresh_display(state);
    else
        build_front_window(state);
}

long update_vp_location(State_str* state)
{
    if (!on(state, flag::vp_attached)) {
        if (on(state, flag::flyby))
            update_flyby_vp(state);
        return 1;
    }
    char name[sizeof state->vp_name + 1] = {};
    std::memcpy(name, state->vp_name, sizeof state->vp_name);
    if (const Orbit_str* body = search_all_ss_lists(state, name, kSearchNoWarning)) {
        state->vp_l = body->helio_l;
        state->vp_b = body->helio_b;
        state->vp_r = body->helio_r;
    } else if (find_node_by_name(Vt_lists[kSpacecraftSlot], name)) {
        // The craft has no orbit for the date: the observer stays where it last was.
        detach_viewpoint(state);
        return center_object(state, win::back_buffer, const_cast<char*>(Pnames[kSunEntry]), 1);
    } else if (names_the_moon(name)) {
        state->vp_l = state->moon_helio_lon;
        state->vp_b = state->moon_helio_lat;
        state->vp_r = state->moon_helio_dist;
    } else if (names_the_sun(name)) {
        state->vp_l = 0;
        state->vp_b = 0;
        state->vp_r = kSunSurfaceAu;
    }
    return 1;
}
