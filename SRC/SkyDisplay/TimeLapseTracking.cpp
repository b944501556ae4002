// Time-lapse tracking (see TimeLapseTracking.h).  No globals.
#include "SkyDisplay/TimeLapseTracking.h"

#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Astronomy/Projection.h"
#include "Astronomy/SolarSystem.h"
#include "Astronomy/SunMoon.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS.h"
#include "MacSrc/STUBS_STATUSBAR.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/GridLines.h"
#include "SkyDisplay/MoonPhase.h"
#include "SkyDisplay/NAV.h"
#include "SkyDisplay/SKYRENDE_SUN.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "SkyDisplay/StatusBarFields.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/DateTimeWindow.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MISC_UTL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Steps the date forward until a click and shows how the bodies move. advance_track either redraws
// the whole view at each step or, when tracking proper, saves the state, clears some switches and
// moves just the bodies over a standing picture. In that second way images go on the window alone,
// while lines, dots and dates go on the back buffer too, so copying an old place back from the
// back buffer removes the image and keeps the track. Marks are also recorded in the pick buffers
// hung on Vt_lists. Misc carries the last screen places of the Sun (0, 1) and the Moon (3, 4)
// between steps. finish_tracking then puts the switches back and rebuilds the display for the date
// reached.
constexpr long kCopyMode = 8;
// Stands in the x coordinate for a body without a screen place; the tests here look at x alone.
constexpr std::int16_t kNotOnScreen = -1000;
constexpr int kSun = 9;
constexpr Flag_bit kTotality{2, 0x0100};
constexpr double kTrackedField = 0.523598776;
constexpr long kDragMagnitude = 40;
constexpr long kDateFont = 16, kSunDateFont = 1;
constexpr long kLabelColour = 67;
constexpr long kTailColour = 15, kTailMode = 7;
constexpr std::int16_t kEarth = 103;

// The track colours: drawing colours of the preferences by entry (the RGB colour at
// 0x40C + 6 k).
constexpr int kSunColour = 2, kMoonColour = 1, kSkyColour = 0, kObjectDateColour = 85;
constexpr int kCometColour = 80, kAsteroidColour = 79, kOtherColour = 78, kCraftColour = 81;
constexpr int kPlanetColours[] = {5, 6, 7, 8, 9, 10, 12, 11, 13};  // Mercury .. Pluto

bool on(const State_str* state, Flag_bit bit)
{
    return flag_on(state->flags, bit);
}
bool on(const State_str& state, Flag_bit bit)
{
    return flag_on(state.flags, bit);
}

// Both surfaces need the colour because track_marks draws the same marks on the two of them.
void set_colour_both(int entry)
{
    for (long w : {win::sky, win::back_buffer})
        set_rgbX(w, &gThePreferences.colors[size_t(entry)], nullptr);
}

// The slot is tested before the id, so craft, comets and asteroids are never matched against the
// planet ids. A planet's id indexes the table from 101: id 104 takes element 3, which is colour
// entry 8.
int track_colour(const Orbit_str& body, long slot, long view_mode)
{
    if (slot == kSpacecraftSlot)
        return kCraftColour;
    if (slot == kGenObjectsSlot)
        return body.kind == 2 ? kCometColour : body.kind == 3 ? kAsteroidColour : kOtherColour;
    if (body.id == kEarth && view_mode == viewing::on_earth)
        return kSkyColour;
    if (body.id >= 101 && body.id <= 109)
        return kPlanetColours[body.id - 101];
    return kOtherColour;
}

// The pick buffer of the slot with room for `needed` more entries, a new one chained on when the
// present one is too full; the index of its first free entry through `used`.
P_I_buff* buffer_with_room(long slot, int needed, int* used)
{
    // The list head's cursor points at the pick buffer being filled. A slot out of range, a
    // missing head or a missing cursor gives null, and the callers then record nothing.
    dNode* head = slot >= 0 && slot < kListSlots ? Vt_lists[slot] : nullptr;
    if (!head || !head->cursor)
        return nullptr;
    auto* buffer = static_cast<P_I_buff*>(head->cursor);
    int k = 0;
    // An x of -1 marks the first free entry; there is no stored count, so the end is searched for
    // on each call.
    while (k < kPickRecords && buffer->stars[k].x != -1)
        ++k;
    // The entries of one request stay together. With a single entry left, a line, which needs two,
    // goes whole into the new buffer and that last entry stays unused.
    if (k + needed > kPickRecords) {
        P_I_buff* next = alloc_pi_buffer();
        if (!next)
            return nullptr;
        // The full buffer is linked to the new one before the cursor moves on, since the cursor no
        // longer leads to it afterwards.
        buffer->next = next;
        head->cursor = next;
        buffer = next;
        k = 0;
    }
    *used = k;
    return buffer;
}

void put_entry(P_I_star& entry, long x, long y, std::uint8_t code, std::uint32_t id)
{
    entry.x = std::int16_t(x);
    entry.y = std::int16_t(y);
    entry.code = code;
    entry.id = id;
}

void date_label(const State_str* state, char* text, std::size_t size)
{
    const Date_str& d = state->gmt_date;
    // Month first and without padding: 14 March 1999 gives <3/14/99.
    std::snprintf(text, size, "<%d/%d/%d", d.month, d.day, d.year % 100);
}

// A line, a dot and a date label of one step, on the back buffer and the window with their pick
// entries, each under its switch.
void track_marks(State_str* state, long x, long y, long px, long py, bool line, bool mark, int date_colour,
                 long date_font, long pick_dots = kPointPickSlot)
{
    // The line has its own condition, so it can be drawn for a step that gets no dot or date.
    // Drawing on the back buffer as well is what lets it survive the later restore_area calls.
    if (line && on(state, flag::track_lines)) {
        for (long w : {win::back_buffer, win::sky})
            draw_lineX(w, x, y, px, py, -1, kCopyMode);
        put_line_into_buffer(kLinePickSlot, x, y, px, py, 0);
    }
    if (!mark)
        return;
    if (on(state, flag::track_dots)) {
        for (long w : {win::back_buffer, win::sky})
            draw_pointX(w, x, y, -1, kCopyMode);
        // A negative pick_dots draws the dot but records no entry for it; the Moon's track uses
        // this.
        if (pick_dots >= 0)
            put_dot_into_buffer(pick_dots, x, y);
    }
    if (on(state, flag::track_dates)) {
        char text[32];
        date_label(state, text, sizeof text);
        // This leaves both surfaces in the date's colour, so a caller has to set its own colour
        // again before the next body's marks.
        set_colour_both(date_colour);
        for (long w : {win::back_buffer, win::sky})
            put_textX(w, text, x + 3, y + 3, kLabelColour, -1, date_font, 1);
        // The entry holds the label's corner, 3 pixels right of and below the body, not the body's
        // own place.
        put_date_into_buffer(kDatePickSlot, x + 3, y + 3, 0, state->gmt_date.day, state->gmt_date.month,
                             state->gmt_date.year);
    }
}

// Copies the back buffer's w x h area at (x, y) back onto the window.
void restore_area(long x, long y, long w, long h)
{
    copy_rectX(win::back_buffer, x, y, win::sky, x, y, w, h, nullptr);
}

// The square of half side `half` round an old place copied back from the back buffer.
void restore_square(long x, long y, long half)
{
    if (x != kNotOnScreen)
        restore_area(x - half, y - half, 2 * half, 2 * half);
}

// Both ends must lie less than 20 pixels outside the window: for a width of 800, x may run from
// -19 to 819. A segment that crosses the window with an end farther out is left undrawn.
bool segment_near_window(const State_str* state, long x, long y, long px, long py)
{
    const long margin = 20, w = state->display.win_width, h = state->display.win_height;
    const auto inside = [&](long u, long v) { return u > -margin && u < w + margin && v > -margin && v < h + margin; };
    return px != kNotOnScreen && inside(x, y) && inside(px, py);
}

void track_sun(State_str* state, long window)
{
    std::int32_t x = 0, y = 0;
    get_screen_coords(state, state->sun_ra, state->sun_dec, &x, &y);
    if (!on(state, flag::sun_image))
        return;
    set_colour_both(kSunColour);
    // Misc still holds the previous step's place here and serves as the start of the line, so it
    // may be overwritten only after this call.
    track_marks(state, x, y, Misc[0], Misc[1], segment_near_window(state, x, y, Misc[0], Misc[1]), true, kSunColour,
                kSunDateFont);
    if (on(state, flag::track_images))
        draw_algo_sun(state, window, x, y, 0);
    // Kept for the next step, as the start of its line and as the centre of the square that
    // display_tracker_sun_moon restores.
    Misc[0] = x;
    Misc[1] = y;
}

void track_moon(State_str* state, long window)
{
    std::int32_t x = 0, y = 0;
    get_screen_coords(state, state->moon_ra, state->moon_dec, &x, &y);
    if (!on(state, flag::moon_image))
        return;
    set_colour_both(kMoonColour);
    // Differs from the Sun in its date colour and font, and in passing -1 so that its dots are not
    // recorded for picking.
    track_marks(state, x, y, Misc[3], Misc[4], segment_near_window(state, x, y, Misc[3], Misc[4]), true,
                kObjectDateColour, kDateFont, -1);
    if (on(state, flag::track_images))
        draw_algo_moonX(state, window, x, y, state->moon_phase, state->moon_dist, 2, 0);
    Misc[3] = x;
    Misc[4] = y;
}

// The solar system worked out for the new date without a redraw: the elements, the places and,
// from the Earth, the apparent places and the Sun's and Moon's tracks, then the screen places.
void place_for_step(State_str* state)
{
    const bool minor = on(state, flag::minor_bodies);
    // The order matters: the elements for the new date come first, then the places worked from
    // them, then the apparent places, and the screen places last.
    calc_orb_elements(&state->gmt_date);
    calc_all_hcoords(state, kPlanetsSlot, 0);
    double ra = 0, dec = 0, phase = 0;
    calc_moon_pos_jm(state, &state->gmt_date, &ra, &dec, &phase);
    if (minor) {
        calc_all_hcoords(state, kGenObjectsSlot, 0);
        calc_all_hcoords(state, kSpacecraftSlot, 0);
    }
    // Off the Earth this whole block is skipped, so the Sun and Moon get no track there.
    if (state->view_mode == viewing::on_earth) {
        calc_all_object_ceqs(state, kPlanetsSlot, 0);
        if (minor) {
            calc_all_object_ceqs(state, kGenObjectsSlot, 0);
            calc_all_object_ceqs(state, kSpacecraftSlot, 0);
        }
        display_tracker_sun_moon(state, win::sky, 0);
    }
    // erase_tracker_objects reads screen_x and screen_y, so this has to be done before track_step
    // calls it.
    get_ss_screen_locations(state, kPlanetsSlot, state->view_mode);
    if (minor) {
        get_ss_screen_locations(state, kGenObjectsSlot, state->view_mode);
        get_ss_screen_locations(state, kSpacecraftSlot, state->view_mode);
    }
}

// One step of tracking proper; the caller has already moved gmt_date. The places are worked out
// first, then the old images go and the marks are drawn, then the new images, and the read-outs
// come last.
void track_step(State_str* state)
{
    const bool minor = on(state, flag::minor_bodies);
    if (state->frame_mode == sky_frame::horizon) {
        set_flag(state->flags, flag::narrow_field);
        consistify_state(state);
    }
    place_for_step(state);
    if (on(state, flag::earth_shadow))
        draw_earths_shadow(state, win::sky, 67, 1);
    // The three lists are all erased before any of them is drawn again. Done list by list, the
    // rectangle restored for one body could cut into the fresh image of a body from another list.
    if (minor)
        erase_tracker_objects(state, kGenObjectsSlot, -1, state->view_mode);
    erase_tracker_objects(state, kPlanetsSlot, -1, state->view_mode);
    if (minor)
        erase_tracker_objects(state, kSpacecraftSlot, -1, state->view_mode);
    // With images off, the bodies leave just their lines, dots and dates.
    if (on(state, flag::track_images)) {
        display_ss_objects(state, win::sky, kPlanetsSlot);
        if (minor) {
            display_ss_objects(state, win::sky, kGenObjectsSlot);
            display_ss_objects(state, win::sky, kSpacecraftSlot);
        }
    }
    set_pensX(win::sky, 66, 64);
    if (on(state, flag::status_bar)) {
        set_pensX(win::sky, 68, 64);
        // Flags of 1 renew the date and sidereal time alone; the position and field texts are left
        // as they were written before the loop.
        show_infoX(state, win::sky, 20, 20, -1, 0, 1, 6);
    }
    if (on(state, flag::toolbox_info))
        show_toolbox_info(state, 64, 1);
    if (win_open(win::when_where))
        display_ww_data(win::when_where, state);
    if (win_open(win::navigator))
        show_nav_infoX(state, win::navigator, 68, 8, 7, 13);
}

// The horizon frame's first picture: the window and the back buffer cleared, the pictures, the
// lines and the comets and asteroids.
void prepare_horizon_frame(State_str* state)
{
    const RGBColor black{0, 0, 0};
    // The back buffer is cleared too, because the steps restore old places from it and would
    // otherwise bring back pieces of the former picture.
    for (long w : {win::sky, win::back_buffer})
        clear_windowX(w, &black, nullptr);
    display_images(state, win::sky);
    // The lines go on both surfaces so that a restored rectangle still contains them. The comets
    // and asteroids below go on the window alone, being images that have to be erasable.
    for (long w : {win::sky, win::back_buffer}) {
        if (on(state, flag::altitude_lines))
            draw_local_altitude(state, w);
        if (on(state, flag::horizon_line))
            draw_horizon_line(state, w);
    }
    if (on(state, flag::minor_bodies)) {
        get_ss_screen_locations(state, kGenObjectsSlot, state->view_mode);
        display_ss_objects(state, win::sky, kGenObjectsSlot);
    }
    if (on(state, flag::status_bar))
        show_infoX(state, win::sky, 20, 20, 68, 1, 2, 6);
}

// After the click: the solar system for the date the steps reached, the view again.
void finish_tracking(State_str* state, const State_str& saved, bool attached_off_earth)
{
    // The switches come back from `saved`, but gmt_date does not: the date the steps reached is
    // kept, and the calls below work from it.
    put_switch_block(*state, switch_block_of(saved));
    zz(1);
    if (on(state, flag::status_bar))
        show_infoX(state, win::back_buffer, 20, 20, 64, 1, 2, 6);
    complete_date_info(state, &state->gmt_date);
    update_ss_objects(state, state->view_mode);
    if (state->view_mode == viewing::on_earth)
        display_images(state, win::sky);
    if (state->frame_mode == sky_frame::horizon) {
        get_ranges(state);
        enforce_limits(state);
        init_extents(state);
        rotate_extents(state);
        set_limits(state);
        // The fixed items are built on the back buffer and copied to the window before the bodies
        // are drawn, since the copy would cover bodies drawn earlier.
        refresh_fixed_items(state, win::back_buffer);
        copy_backwin_to_frontX(state);
        if (on(state, flag::minor_bodies)) {
            display_ss_objects(state, win::sky, kGenObjectsSlot);
            display_ss_objects(state, win::sky, kSpacecraftSlot);
        }
        display_ss_objects(state, win::sky, kPlanetsSlot);
        display_images(state, win::sky);
    }
    refresh_all_windows(state);
    if (attached_off_earth)
        build_front_window(state);
    if (on(saved, flag::planets_3d))
        set_flag(state->flags, flag::planets_3d);
    if (on(state, flag::planets)) {
        // Unlike during the steps, the planets now go on the back buffer as well, as no further
        // step has to erase them.
        display_ss_objects(state, win::back_buffer, kPlanetsSlot);
        display_ss_objects(state, win::sky, kPlanetsSlot);
    }
    // Any one of these four switches leaves the picture as the steps drew it, unless hover is on.
    // With dots on and hover off there is no full redraw; with none of the four on, or with hover,
    // there is.
    const bool tracks_stay = (on(state, flag::track_dates) || on(state, flag::track_lines) ||
                              on(state, flag::track_dots) || on(state, flag::drop_lines)) &&
                             !on(state, flag::hover);
    if (!tracks_stay)
        refresh_display(state);
    zz(0);
}

// A click in the sky window ends the tracking; so does a press anywhere else, which is taken
// from the queue so that it cannot stand in front of the sky window's for ever.
bool click_ends_tracking()
{
    if (left_mouse_clickedX(win::sky))
        return true;
    EventRecord press;
    // EventAvail looks at the queue without removing anything, so GetNextEvent has to follow to
    // take the press out.
    if (!EventAvail(mDownMask, &press))
        return false;
    GetNextEvent(mDownMask, &press);
    return true;
}

}  // namespace

// A line is two entries in a row with nothing to mark the pair, so a slot used for lines has to be
// read two at a time. If no buffer can be had, the line is silently not recorded.
void put_line_into_buffer(long slot, long x1, long y1, long x2, long y2, long)
{
    int k = 0;
    if (P_I_buff* buffer = buffer_with_room(slot, 2, &k)) {
        put_entry(buffer->stars[k], x1, y1, 0, 0);
        put_entry(buffer->stars[k + 1], x2, y2, 0, 0);
    }
}

void put_dot_into_buffer(long slot, long x, long y)
{
    int k = 0;
    if (P_I_buff* buffer = buffer_with_room(slot, 1, &k))
        put_entry(buffer->stars[k], x, y, 0, 0);
}

void put_date_into_buffer(long slot, long x, long y, long, long day, long month, long year)
{
    int k = 0;
    // The month goes into the code byte, and the year and day are packed into the id: 14 March
    // 1999 becomes code 3 and id 199914, so the day is the id modulo 100.
    if (P_I_buff* buffer = buffer_with_room(slot, 1, &k))
        put_entry(buffer->stars[k], x, y, std::uint8_t(month), std::uint32_t(year * 100 + day));
}

// Besides wiping each body's old image, this draws the new line, dot, date and drop line. `slot`
// indexes Vt_lists directly and must be a valid list slot. A `colour` of 0 or more overrides the
// body's own track colour; track_step passes -1.
void erase_tracker_objects(State_str* state, long slot, long colour, long view_mode)
{
    dNode* head = Vt_lists[slot];
    if (!head)
        return;
    // jd100 counts hundredths of a day: 245154550 gives day 2451545.
    const std::int32_t day = state->gmt_date.jd100 / 100;
    for (dNode* node = head->next; node; node = node->next) {
        Orbit_str* record = nullptr;
        // The element set for the day and the body's record can be different objects. Screen
        // places, label and switches are read from the record, and the set stands in when no
        // record is handed back.
        Orbit_str* set = get_orbit(node, std::int32_t(slot), day, &record);
        if (!record)
            record = set;
        if (!set) {
            // A craft without a segment of the day: its old label goes.
            if (record && record->prev_x != kNotOnScreen && record->label)
                restore_area(record->prev_x - 2, record->prev_y - 3, get_text_widthX(win::sky, record->label) + 20, 15);
            continue;
        }
        if (!record->enabled)
            continue;
        // The end points are those kept from the last drawing of the tail, so this must come
        // before draw_tail stores new ones.
        if (record->kind == 2 && record->tail_x1 != kNotOnScreen)
            draw_lineX(win::sky, record->tail_x1, record->tail_y1, record->tail_x2, record->tail_y2, kTailColour,
                       kTailMode);
        // The width covers the glyph alone, or the glyph and its name when labels are on. A comet
        // whose name is 40 pixels wide gets 60, one without a name 20, and planets a flat 75.
        long width = 5;
        if (on(state, flag::labels))
            width = slot == kPlanetsSlot ? 75 : (record->label ? get_text_widthX(win::sky, record->label) : 0) + 20;
        if (on(state, flag::track_images) && record->prev_x != kNotOnScreen)
            restore_area(record->prev_x - 2, record->prev_y - 8, width, 17);
        set_colour_both(colour >= 0 ? int(colour) : track_colour(*record, slot, view_mode));
        const long x = record->screen_x, y = record->screen_y, px = record->prev_x, py = record->prev_y;
        // Tested after the erasing, so a body that has just left the screen still loses its old
        // image but gets no new marks.
        if (x == kNotOnScreen)
            continue;
        const bool earth_from_earth = record->id == kEarth && view_mode == viewing::on_earth;
        // A prev_x of 0 counts as no earlier place, just as the sentinel does, so no line is drawn
        // from it. The Earth seen from the Earth gets no line, dot or date at all.
        const bool line = px != kNotOnScreen && px != 0 && !earth_from_earth;
        track_marks(state, x, y, px, py, line, !earth_from_earth && view_mode <= 1, kObjectDateColour, kDateFont);
        if (view_mode == viewing::off_earth && on(state, flag::drop_lines))
            draw_dropline(state, win::sky, win::back_buffer, record);
    }
}

void display_tracker_sun_moon(State_str* state, long window, long)
{
    // Width over field is pixels per radian, so the side is 0.01 radian on the screen. The cap of
    // 30 degrees keeps the square from shrinking in wide fields: at a width of 800, a field of 0.1
    // gives 80 pixels, and any field above the cap gives 15.
    const double field = std::min(state->field_of_view, kTrackedField);
    const long side = long(state->display.win_width / field * 0.01);
    const long half = side / 2;
    if (!on(state, kTotality) && on(state, flag::track_images)) {
        // Both old squares are restored before either body is drawn, or the Moon's square could
        // wipe part of the new Sun. The Moon is then drawn second and lies over the Sun where they
        // meet.
        if (on(state, flag::sun_image))
            restore_square(Misc[0], Misc[1], half);
        if (on(state, flag::moon_image))
            restore_square(Misc[3], Misc[4], half);
    }
    track_sun(state, window);
    track_moon(state, window);
}

// Each step is put on the screen before the next one is taken, at most one a display refresh.
void advance_track_hover(State_str* state, long amount, long unit)
{
    // The click is tested before the date moves, so a press already waiting ends the run without a
    // step.
    while (!click_ends_tracking()) {
        add_to_time(&state->gmt_date, std::int32_t(amount), std::int32_t(unit));
        update_display_to_new_date(state);
        flush_windowX(win::sky);
    }
}

void advance_track(State_str* state, long amount, long unit)
{
    // These cases redraw the whole view at each step and leave no tracks. Hovering at the Sun
    // (index 9) is the exception and is tracked, even when locked is set, because the locked case
    // counts only with hover off; an active fly-by overrides this.
    const bool plain = (on(state, flag::hover) && state->hover_index != kSun) || on(state, flag::flyby_active) ||
                       (on(state, flag::locked) && !on(state, flag::hover));
    if (plain) {
        advance_track_hover(state, amount, unit);
        return;
    }
    // Taken before any switch is changed, because finish_tracking and the magnitude limit are put
    // back from it. The plain way above changes no switches and needs no copy.
    const State_str saved = *state;
    if (on(state, flag::planets_3d)) {
        clear_flag(state->flags, flag::planets_3d);
        refresh_display(state);
    }
    clear_flag(state->flags, flag::hover);
    clear_flag(state->flags, flag::locked);
    if (on(state, flag::status_bar))
        show_infoX(state, win::back_buffer, 20, 20, 68, 1, 2, 6);
    // Lays down the drop lines of the starting places; erase_tracker_objects adds those of each
    // later step.
    if (on(state, flag::drop_lines)) {
        draw_all_droplines(state, win::sky, win::back_buffer, kPlanetsSlot);
        if (on(state, flag::minor_bodies))
            draw_all_droplines(state, win::sky, win::back_buffer, kGenObjectsSlot);
    }
    if (state->frame_mode == sky_frame::horizon)
        prepare_horizon_frame(state);
    const bool attached_off_earth = state->view_mode == viewing::off_earth && on(state, flag::vp_attached);
    while (!click_ends_tracking()) {
        // Called while the state still has the old date and places; track_step makes the matching
        // call, with 1 in place of 2, once the new places are known.
        if (on(state, flag::earth_shadow))
            draw_earths_shadow(state, win::sky, 67, 2);
        add_to_time(&state->gmt_date, std::int32_t(amount), std::int32_t(unit));
        if (attached_off_earth) {
            // An attached viewpoint off the Earth takes a full update at each step instead of
            // track_step. It runs under its own magnitude limit, with fast_mode set just around
            // the update.
            state->mag_limit = std::int16_t(mag_to_color_indexX(kDragMagnitude));
            set_flag(state->flags, flag::fast_mode);
            update_display_to_new_date(state);
            clear_flag(state->flags, flag::fast_mode);
        } else {
            track_step(state);
        }
        flush_windowX(win::sky);
    }
    // The magnitude limit of before, not the deepest one.
    state->mag_limit = saved.mag_limit;
    // The magnitude limit has to be back by now, because this call redraws the sky.
    finish_tracking(state, saved, attached_off_earth);
}
