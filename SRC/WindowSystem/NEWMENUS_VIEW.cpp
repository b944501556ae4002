// The handler routines that move the view (see NEWMENUS_VIEW.h).  No globals.
#include "WindowSystem/NEWMENUS_VIEW.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/OffEarthGeometry.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/INIT.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "Catalogues/Search.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/GeneralObjects.h"
#include "SkyDisplay/HoverMode.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "ToolWindows/ViewpointWindows.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/SOUNDX.h"

#include <algorithm>
#include <cstring>
#include <string>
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
// kSun, kMoon and kEarth are positions in Pnames. lock_index has its own numbering, 1 for the Sun
// and 2 for the Moon, so the two must not be mixed.
constexpr int kSun = 9;
constexpr int kCentreOnTitle = 152;
constexpr int kFindStarTitle = 81;
constexpr int kMoon = 10;
constexpr int kEarth = 2;
constexpr long kBodiesList = 2;
constexpr long kViewpointBodiesList = 3;
constexpr int kSetViewpointTitle = 142;
constexpr int kViewpointPrefsTitle = 139;
constexpr long kLookdownSound = 6;
// Both users of these flags load into a duplicate of the state and then take over just the parts
// they want, so the sky on screen is not replaced by the saved one.
constexpr long kScratchLoad = kLoadKeepTime | kLoadNoUpdate | kLoadKeepObjects;
constexpr Flag_bit kUsersOwnSwitches[] = {flag::toolbox, flag::sound_effects, flag::toolbox_info, flag::status_bar};
// The switches a display reset leaves as they are.
constexpr Flag_bit kKeptByReset[] = {flag::auto_precess, Flag_bit{6, 0x0400}, flag::copy_to_front, flag::vp_attached,
                                     flag::track_images, flag::status_bar,    flag::expert_menus};
constexpr long kLockList = 2;
constexpr long kLockWindowFlags = 2;
constexpr int kLockTitle = 158;
constexpr long kListFill = 3900;
constexpr long kListFillFlags = 7;
constexpr int kOrbitListTitle = 192;
constexpr int kUnloadTitle = 191;
constexpr long kLoadedObjectsList = 8;
constexpr long kPlanetCentrePlacement = 2;
constexpr int kNotLoadedLine = 334;

// Window 30 on the loaded objects with the given action: a list open for the other action
// (centring or unloading) closes first, so that what is picked does what the title says.
void open_loaded_objects_list(State_str* state, Action_proc action, int title)
{
    // The window may hold the same list with the other action, and the action is fixed when the
    // list is opened, hence the close and reopen instead of a reuse.
    if (win_open(win::center_other))
        close_windowX(state, win::center_other, 0);
    if (open_listviewX(state, win::center_other, 1, kLoadedObjectsList, action, 0, message_line(title)))
        load_listviewX(win::center_other, kLoadedObjectsList, kListFill, kListFillFlags);
}

// The switches and the field of the quick-view sky "qv.sta", but for the toolbox, the sound
// effects, the toolbox read-out and the status bar, which stay as the user has them.
void take_quick_view_profile(State_str* state)
{
    // The file is read into a duplicate, so a failed load leaves the live switches and field as
    // they were. Without memory for the duplicate the profile is skipped and the quick view goes
    // on with the current switches.
    State_str* profile = dupe_state(state);
    if (!profile)
        return;
    profile->gen_object_count = 0;
    const std::string path = std::string(Dirs[kDirEvents]) + "qv.sta";
    if (load_state(profile, path.c_str(), kScratchLoad)) {
        // The user's own switches are copied into the profile first, because the next step
        // overwrites the whole live switch block. reset_display gets the same effect the other way
        // round, restoring its kept switches after the overwrite.
        for (Flag_bit bit : kUsersOwnSwitches)
            keep_switch(profile->flags, state->flags, bit);
        put_switch_block(*state, switch_block_of(*profile));
        // This replaces the 90 degrees process_quickview has just set. The user's earlier field is
        // not lost, since saved_fov was filled before the call.
        state->field_of_view = profile->field_of_view;
    }
    free_X(profile);
}

// Compares only the first letters, so "Sunrise" passes for "Sun" with 3. The length test guards
// body; a name that is too short gives a shorter piece and compares unequal, "Su" against "Sun"
// for example.
bool begins_with(std::string_view name, std::string_view body, size_t letters)
{
    return body.size() >= letters && name.substr(0, letters) == body.substr(0, letters);
}

// An orbit file of the asteroid or comet list loaded as an object and centred on.
void load_listed_orbit(State_str* state, long list)
{
    // Static, so the chosen name stays in the buffer after the return, until the next choice
    // overwrites it.
    static char file[256];
    // Without a chosen file the function leaves before zz(1), with hover mode and the view
    // untouched.
    if (!get_xref_file_nameX(message_line(kOrbitListTitle), nullptr, file, ".orb", list))
        return;
    // Paired with the zz(0) at the end. Both the loaded and the failed branch run down to it, and
    // a return added in between would skip it.
    zz(1);
    if (flag_on(state->flags, flag::hover))
        exit_hover_mode(state);
    if (Orbit_str* object =
            load_or_find_ss_object(state, Dirs[list == kXrefAsteroids ? kDirAsteroids : kDirComets], file)) {
        // The label comes from the object that was loaded or found, not from the file name, which
        // may differ. The redraw here follows only a result of 0.
        if (center_object(state, 0, object->label, kCenterRedraw | kCenterMark | kCenterSilent) == 0)
            refresh_display(state);
    } else {
        const std::string text = std::string(file) + " " + message_line(kNotLoadedLine);
        error_requesterX(state, text.c_str(), nullptr, kRequesterOkOnly, win::sky);
    }
    zz(0);
}

}  // namespace

// Works in a fixed order: keep the old field, perhaps take the profile, then set frame, altitude
// and azimuth, and last redraw and update the menus. Code 0xc904, for example, has item 4, so
// azimuth entry 2, 90 degrees, at 15 degrees altitude.
void process_quickview(State_str* state, std::uint16_t code)
{
    state->view_mode = viewing::on_earth;
    state->saved_fov = state->field_of_view;
    state->field_of_view = kQuickViewField;
    // Tests the frame before it is set to horizon below; the other order would make the profile
    // unreachable. From one quick view to the next the frame is already horizon, so switches
    // changed in between are kept.
    if (state->frame_mode != sky_frame::horizon && (Startup_prefs & kPrefQuickView))
        take_quick_view_profile(state);
    state->frame_mode = sky_frame::horizon;
    state->center_alt = kQuickViewAltitude;
    // The low byte of the code is the item, counted from 1. An item outside 1 to 9 keeps the
    // present azimuth and gets the 15 degrees set above.
    const int item = code & 0xFF;
    if (item == 1) {
        state->center_az = 0;
        state->center_alt = Half_pi;
        // Comes after the profile, so the zenith view has 180 degrees whatever field the profile
        // brought.
        state->field_of_view = kZenithField;
    } else if (item >= 2 && item <= 9) {
        state->center_az = kQuickViewAzimuths[item - 2] * Deg_to_rad;
    }
    refresh_display(state);
    consistify_state(state);
    consistify_menusX(state);
}

// Sets the viewpoint first, then derives the look direction from it, then updates objects and
// windows. process_vp_menu detaches the viewpoint from a body before calling this; another caller
// has to see to that itself.
void process_lookdown(State_str* state, std::uint16_t code)
{
    struct Lookdown {
        std::uint16_t code;
        double distance_au, field_deg;
    };
    constexpr Lookdown kLookdowns[] = {{0xcb03, 10, 30}, {0xcb04, 40, 35}, {0xcb05, 150, 50}};
    state->view_mode = viewing::off_earth;
    state->frame_mode = sky_frame::equatorial;
    set_flag(state->flags, flag::labels);
    set_flag(state->flags, flag::orbits);
    state->vp_l = 0;
    state->vp_b = Half_pi;
    // Lock and hover are switched off by their flags alone, before the new direction is set, so
    // that the view is free to turn to the Sun.
    clear_flag(state->flags, flag::locked);
    clear_flag(state->flags, flag::hover);
    clear_flag(state->flags, flag::hover_active);
    // In radians, and used only when the code is not in the table; vp_r then also keeps its value.
    double field = 1;
    // 0xcb04, for example, matches the second row: vp_r becomes 40 and the field 35 degrees, about
    // 0.61 radian.
    for (const Lookdown& lookdown : kLookdowns)
        if (lookdown.code == code) {
            state->vp_r = lookdown.distance_au;
            field = lookdown.field_deg * Deg_to_rad;
        }
    add_lv_nodeX(kBodiesList, const_cast<char*>(Pnames[kEarth]));
    double ra = 0, dec = 0;
    // Computes the direction from the viewpoint to the point 0, 0, 0, the Sun, so vp_l, vp_b and
    // vp_r must already hold their new values.
    get_oev_lookangle(state, 0, 0, 0, &ra, &dec);
    set_lookangle(state, ra, dec, field);
    update_ss_objects(state, viewing::off_earth);
    if (flag_on(state->flags, flag::sound_effects))
        sfxX(kLookdownSound, 0);
    refresh_display(state);
    refresh_all_windows(state);
    // An open set-viewpoint window is filled again, since the viewpoint it shows has just been
    // changed from outside it.
    if (win_open(win::set_viewpoint))
        init_vp_window(state, win::set_viewpoint);
}

// The steps before the switch run for every code, even one the switch does not know: star trails
// end and the frame becomes equatorial. The steps after it, zz(0) and consistify_state, are shared
// as well, so a case must leave by break and not by return.
void process_vp_menu(State_str* state, std::uint16_t code)
{
    state->vp_menu_choice = kViewpointChoice;
    end_star_trails(state);
    state->frame_mode = sky_frame::equatorial;
    // Opening the preferences is the one command that leaves hover mode running.
    if (code != 0x8908 && flag_on(state->flags, flag::hover))
        exit_hover_mode(state);
    switch (code) {
    case 0xcb01:
        zz(1);
        // Must stay ahead of the lines that clear vp_attached, vp_name and vp_object, which still
        // describe the body being left at this point.
        show_attached_body(state);
        clear_flag(state->flags, flag::vp_attached);
        std::memset(state->vp_name, 0, sizeof state->vp_name);
        state->view_mode = viewing::on_earth;
        state->vp_object = nullptr;
        clear_flag(state->flags, flag::locked);
        // Follows the change of view_mode and precedes the centring, so that the Sun is looked up
        // among objects updated for a viewer on the Earth.
        update_ss_objects(state, viewing::on_earth);
        // Flags of 0 ask for no redraw here; the single redraw is the refresh_display below, after
        // the menus are in line.
        center_object(state, win::back_buffer, const_cast<char*>(Pnames[kSun]), 0);
        consistify_menusX(state);
        refresh_display(state);
        break;
    case 0xcb03:
    case 0xcb04:
    case 0xcb05:
        zz(1);
        // Detaching comes first because process_lookdown then writes its own vp_l, vp_b and vp_r.
        detach_viewpoint(state);
        process_lookdown(state, code);
        consistify_menusX(state);
        break;
    case 0xcb07:
        zz(1);
        detach_viewpoint(state);
        open_windowX(state, win::set_viewpoint, win::sky, 2, message_line(kSetViewpointTitle));
        init_orbit_trace_lists();
        break;
    case 0xcb08:
        // Only opens the list; the viewpoint moves later, when a body is picked and
        // attach_viewpoint runs as the list's action.
        if (open_listviewX(state, win::vp_other, 1, kViewpointBodiesList, attach_viewpoint, 0,
                           message_line(kSetViewpointTitle)))
            load_listviewX(win::vp_other, kViewpointBodiesList, kListFill, kListFillFlags);
        break;
    case 0x8908: open_windowX(state, win::viewpoint_prefs, win::sky, 2, message_line(kViewpointPrefsTitle)); break;
    default: break;
    }
    zz(0);
    consistify_state(state);
}

// Known codes leave the switch by break and reach the change count and the menu update at the end;
// an unknown code returns before both. The count also rises when a file choice was cancelled, so a
// higher count does not prove that the list differs.
void process_custom_orbits(State_str* state, std::uint16_t code)
{
    switch (code) {
    case 0xcf01:
    case 0xcf02: load_listed_orbit(state, code == 0xcf01 ? kXrefAsteroids : kXrefComets); break;
    case 0xcf05: install_new_orbit(state); break;
    case 0xcf07: open_loaded_objects_list(state, unload_gen_ss_object, kUnloadTitle); break;
    case 0xcf08:
        // Loaded objects live in two lists, this one and the spacecraft; both are emptied before
        // the one redraw.
        unload_all_gen_ss_objects(state, kGenObjectsSlot);
        unload_all_gen_ss_objects(state, kSpacecraftSlot);
        refresh_display(state);
        break;
    case 0x8a01:
        open_screenX(state, 1, 0, 0);
        open_windowX(state, win::new_orbit, win::sky, 2, nullptr);
        activate_text_itemX(win::new_orbit, kOrbName);
        break;
    default: return;
    }
    // The slot can be empty of a list altogether, and then there is nothing to count on.
    if (dNode* objects = Vt_lists[kGenObjectsSlot])
        ++objects->changes;
    state->gen_object_count != 0 ? menu_enableX(CenterSubMenu, 2) : menu_disableX(CenterSubMenu, 2);
}

// Codes that open a list are looked up in the table; the others are handled one by one below it. A
// new list command needs only a new row, unless its window needs special handling as
// win::center_other does. An unknown code does nothing.
void process_center(State_str* state, std::uint16_t code)
{
    struct Centring_list {
        std::uint16_t code;
        long window, list;
        int title;
    };
    constexpr Centring_list kLists[] = {
        {0xd101, win::list, 0, 144},
        {0xd102, win::list, 19, 81},
        {0xd104, win::list, 9, 81},
        {0xce02, win::center_other, kLoadedObjectsList, 273},
    };
    for (const Centring_list& entry : kLists) {
        if (entry.code != code)
            continue;
        // Three of the rows share win::list, so a list still open there is closed before another
        // one takes the window.
        if (win_open(win::list))
            close_windowX(state, win::list, 0);
        // win::center_other also serves the unloading list, so this row goes through the helper
        // that closes it first.
        if (entry.window == win::center_other)
            open_loaded_objects_list(state, center_object_userproc, entry.title);
        else if (open_listviewX(state, entry.window, 1, entry.list, center_object_userproc, 0,
                                message_line(entry.title)))
            load_listviewX(entry.window, entry.list, kListFill, kListFillFlags);
        return;
    }
    if (code == 0xce01) {
        open_windowX(state, win::planet_center, win::sky, kPlanetCentrePlacement, nullptr);
    } else if (code == 0xd105) {
        // The action is stored before the window opens, so that the name typed there is passed to
        // center_object.
        window_record(win::enter)->action = center_object;
        if (open_windowX(state, win::enter, win::sky, 2, message_line(kCentreOnTitle)))
            activate_text_itemX(win::enter, 3);
    } else if (code == 0xd106) {
        if (open_windowX(state, win::star_search, win::sky, 2, message_line(kFindStarTitle)))
            activate_text_itemX(win::star_search, 4);
    } else if (code == 0xce04) {
        center_antipode(state);
    } else if (code == 0xce05 || code == 0xd107) {
        state->center_alt = Half_pi;
        // Turns altitude 90 degrees at the current azimuth into right ascension and declination
        // for the viewer's latitude, writing them straight into the state. center_az is only read,
        // which is how the azimuth is kept.
        hor_to_ceq(state, state->latitude, kZenith, state->center_az, &state->center_ra, &state->center_dec);
        if (set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view)) {
            consistify_state(state);
            refresh_display(state);
        }
    }
}

// Searches the loaded objects, then the planets, then tries the Moon and the Sun by name. A loaded
// object therefore wins over a planet of the same name. A null name returns before any field of
// the lock is touched.
long set_lock_object(State_str* state, long, char* name, long)
{
    if (!name)
        return 0;
    Orbit_str* body = search_ss_list(Vt_lists[kGenObjectsSlot], name, 0);
    if (!body)
        body = search_ss_list(Vt_lists[kPlanetsSlot], name, 0);
    // A body found in a list keeps its name as given; otherwise the name is turned back from the
    // local language, since Pnames is what it is compared with.
    const std::string_view english(body ? name : unlocalize_name(name));
    if (body) {
        state->lock_index = 0;
    } else if (begins_with(english, Pnames[kMoon], 4)) {
        state->lock_index = 2;
    } else if (begins_with(english, Pnames[kSun], 3)) {
        state->lock_index = 1;
    } else {
        state->lock_node = nullptr;
        state->lock_index = -1;
        return 0;
    }
    // Null for the Sun and the Moon, which are told apart by lock_index 1 and 2. An index of 0
    // means that this pointer is the target, and -1 that there is none.
    state->lock_node = body;
    // Cleared in full first, so that a short name leaves no tail of a longer one before it. A name
    // of 14 letters is kept as its first 10.
    std::memset(state->lock_name, 0, sizeof state->lock_name);
    std::memcpy(state->lock_name, name, std::min(std::strlen(name), kLockNameLength));
    set_flag(state->flags, flag::locked);
    set_lock_direction(state);
    // When view_changed is set the redraw here is left out. The flag is then cleared in either
    // case, so it does not suppress the redraw of the next lock.
    if (!flag_on(state->flags, flag::view_changed))
        refresh_display(state);
    clear_flag(state->flags, flag::view_changed);
    return 1;
}

void lock_on_an_object(State_str* state)
{
    // Opening the list locks nothing yet; set_lock_object runs as its action when a name is
    // picked.
    if (open_listviewX(state, win::lock_view, 1, kLockList, set_lock_object, kLockWindowFlags,
                       message_line(kLockTitle)))
        load_listviewX(win::lock_view, kLockList, kListFill, kListFillFlags);
}

void reset_display(State_str* state, const char* file)
{
    State_str* reset = dupe_state(state);
    if (!reset)
        return;
    const std::string path = std::string(Dirs[kDirEvents]) + file;
    if (load_state(reset, path.c_str(), kScratchLoad)) {
        // A copy by value, taken before the block is overwritten, because the loop reads the
        // user's settings from it. If expert_menus is on and the file has it off, the block turns
        // it off and the loop turns it on again.
        const Flag_str live = state->flags;
        put_switch_block(*state, switch_block_of(*reset));
        for (Flag_bit bit : kKeptByReset)
            keep_switch(state->flags, live, bit);
        show_attached_body(state);
    }
    // Reached with or without a successful load, so the duplicate is released and the star colours
    // are set in both cases. Only a failed duplicate returns earlier.
    free_X(reset);
    set_star_colorsX(state, 3, win::sky);
}

void process_landscape(State_str* state, long)
{
    if (flag_on(state->flags, flag::landscape)) {
        clear_flag(state->flags, flag::landscape);
        refresh_display(state);
    } else {
        set_flag(state->flags, flag::landscape);
        // The landscape is prepared only while landscape_loaded is off, so later switchings skip
        // this step.
        if (!flag_on(state->flags, flag::landscape_loaded))
            init_landscapeX(state);
        // Remembered because set_lookangle changes center_ra; the comparison below shows whether
        // the view was moved.
        const double ra = state->center_ra;
        double new_ra = state->center_ra, new_dec = state->center_dec;
        lower_centre_toward_horizon(state, &new_ra, &new_dec);
        set_lookangle(state, new_ra, new_dec, state->field_of_view);
        // With the same right ascension and no horizon line, rebuilding the front window is
        // enough. Otherwise the whole display is drawn again.
        if (!flag_on(state->flags, flag::horizon_line) && state->center_ra == ra)
            build_front_window(state);
        else
            refresh_display(state);
    }
    // Read after the switch, so the check mark shows the new setting in both branches.
    menu_toggleX(ExtrasMenu, 4, flag_on(state->flags, flag::landscape) ? 1 : 0);
}
