// The view centred on what a search finds (see SearchCentring.h).  No globals.
#include "SkyDisplay/SearchCentring.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/INIT.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kNotFoundLine = 21;
constexpr int kCustomCentreTitle = 309;
constexpr int kOwnBodyLine = 313;
constexpr long kMarkSound = 8;

// The requester "message line, the name".
void say(State_str* state, int line, const char* name)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s %s", message_line(line), name);
    error_requesterX(state, text, nullptr, kRequesterOkOnly, win::sky);
}

// The new centre's altitude and azimuth in the horizon frame, then a consistent state.
void settle_new_centre(State_str* state)
{
    if (state->frame_mode == sky_frame::horizon)
        ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
    consistify_state(state);
}

// Turns the view to ra, dec (radians) with the field it has; false when the view refuses.
bool turn_to_star(State_str* state, double ra, double dec)
{
    if (!set_lookangle(state, ra, dec, state->field_of_view))
        return false;
    settle_new_centre(state);
    return true;
}

// An HD or SAO number ("HD 48915", "sao151881") looked up in the catalogue stars' data file,
// which centres the view on the star; 0 for any other name or a star not found.
long centre_on_star_number(State_str* state, long window, const char* name)
{
    double ra = 0, dec = 0;
    return find_star_number_place(window, name, &ra, &dec) && turn_to_star(state, ra, dec);
}

void mark_centre(State_str* state)
{
    std::int32_t x = 0, y = 0;
    get_screen_coords(state, state->center_ra, state->center_dec, &x, &y);
    play_sound_idX(kMarkSound);
    draw_shrinking_circle(state, win::sky, x, y, 21, 2, 25);
    build_front_window(state);
}

}  // namespace

// A star's HD or SAO number, which no list holds, is looked up in the star data once every list
// has been searched.
long center_object(State_str* state, long window, char* name, long flags)
{
    if (!name || !name[0] || name[0] == ' ')
        return 0;
    if (are_we_on_object(state, name)) {
        say(state, kOwnBodyLine, name);
        return 0;
    }
    double ra = kNotFoundRa, dec = 0, fov = 0;
    search_typed_name(state, name, &ra, &dec, &fov);
    if (ra >= 0) {
        if (fov == 0)
            fov = state->field_of_view;
        if (!set_lookangle(state, ra, dec, fov))
            return 0;
        settle_new_centre(state);
    } else if (!centre_on_star_number(state, window, name)) {
        if (!(flags & kCenterSilent))
            say(state, kNotFoundLine, name);
        return 0;
    }
    if ((flags & kCenterRedraw) && refresh_display(state) && (flags & kCenterMark))
        mark_centre(state);
    return 1;
}

long center_object_userproc(State_str* state, long window, char* name, long)
{
    return center_object(state, window, name, kCenterRedraw | kCenterMark | kCenterSilent);
}

void center_antipode(State_str* state)
{
    state->center_dec = -state->center_dec;
    state->center_ra = my_fmod(state->center_ra + 3.1415926537588, 6.2831853075176);
    ceq_to_hor(state, state->latitude, state->center_ra, state->center_dec, &state->center_alt, &state->center_az);
    if (set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view))
        refresh_display(state);
}

void add_to_custom_center_list(State_str* state)
{
    if (open_windowX(state, win::add_object, win::sky, 2, message_line(kCustomCentreTitle)))
        activate_text_itemX(win::add_object, 3);
}

long search_for_star_id(State_str* state, long window, const char* text, long mode, const char* file, long where)
{
    double ra = 0, dec = 0;
    return find_star_place(window, text, mode, file, where, &ra, &dec) && turn_to_star(state, ra, dec);
}
