// Identification by the pick buffers and the opening of the information windows.  Owns the
// marker (Object_MN, Flasher_x, Flasher_y), the ids shown by the information windows, Help_page,
// Ra, Dec and the count of pick blocks added, Num_buffers.
#include "ToolWindows/PI.h"

#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Astronomy/RiseSet.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/PI_DSO.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_PMOON.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/PI_SUNMOON.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/SOUNDX.h"

#include <cstdio>
#include <cstdlib>

// Finds which object lies under the pointer and opens the window for it. Drawing code records
// screen positions and ids through put_star_into_buffer, in chains of blocks; id_object searches
// them together with the rendered globes, the Sun and Moon boxes and the user's objects, and
// display_pidat chooses the window from the number range of the id. Object_MN keeps the type of
// the last object identified, not its id, and with Flasher_x and Flasher_y it tells where a marker
// has to be erased. These are screen positions, so after the view changes set_flashing_star has to
// look the star up again in the newly filled chain.
long Object_MN = -1;
// Starts at the parked position, where a marker of size 5 lies wholly left of column 0.
long Flasher_x = -10, Flasher_y = 0;
long Ic_star_pi_idnum = -1;
long Dso_id_num = 0;
long Pmoon_num = 0;
long Num_buffers = 0;
std::int16_t Help_page = kStarHelpPage;
double Ra = 0, Dec = 0;

namespace {

constexpr long kIdentifySound = 5;
constexpr long kCentreSound = 8;
constexpr long kDsoEffect = 17;
constexpr long kSunMoonEffect = 18;
constexpr long kMarkerColour = 70;
constexpr long kBlinkColours[2] = {16, 66};  // even and odd steps
constexpr long kMarkerOffColour = 64;
constexpr long kMarkerSize = 5;
constexpr long kParked = -10;
constexpr long kUserObjectPixel = 5;
constexpr std::int32_t kBehindDepth = -30;
constexpr int kNotesTitle = 156;
constexpr Flag_bit kUserObjectsShown{2, 0x0010};
// Nearest offsets first, so the point itself is tried before its neighbours.
constexpr long kSearchOffsets[] = {0, -1, 1, -2, 2};

struct Id_range {
    // Both ends belong to the range. An id between ranges, such as 199 or 50000, has no type.
    long low, high, type;
};
// Tested in this order.
constexpr Id_range kIdRanges[] = {
    {100000, 199999, object_kind::bright_star},
    {200000, 0x7fffffff, object_kind::faint_star},
    {30000, 49999, object_kind::user_object},
    {60000, 99999, object_kind::dso},
    {100, 198, object_kind::planet},
    {200, 298, object_kind::planet_moon},
    {1, 2, object_kind::sun_or_moon},
    {20000, 29899, object_kind::asteroid},
    {29900, 29999, object_kind::comet},
    {10000, 19999, object_kind::surface_feature},
};

bool entry_matches(long ex, long ey, long x, long y, long mode)
{
    if (mode == kPickExact)
        return ex == x && ey == y;
    // Nearness is a square of kPickSlop pixels each way, edges included, not a distance.
    return std::labs(ex - x) <= kPickSlop && std::labs(ey - y) <= kPickSlop;
}

long palette_index_under(long x, long y)
{
    return read_pixelX(win::sky, x, y);
}

bool inside_box(long x, long y, std::int32_t cx, std::int32_t cy, std::int32_t diameter)
{
    // A diameter of 0 or less is a body without a disc on the screen and cannot be hit.
    if (diameter <= 0)
        return false;
    // Integer halving: a diameter of 9 gives 4, so the box runs from 4 pixels before the centre to
    // 4 after it.
    const long half = diameter / 2;
    return x >= cx - half && x <= cx + half && y >= cy - half && y <= cy + half;
}

void show_star_window(State_str* state, long id)
{
    Help_page = kStarHelpPage;
    // Set before the window is built or opened, since neither call is given the id.
    Ic_star_pi_idnum = id;
    if (win_open(win::star_data))
        build_star_pidat_window(state, win::star_data);
    else
        open_windowX(state, win::star_data, win::sky, 2, nullptr);
    toggle_star_notes_button(win::star_data, id, 3);
}

void show_planet_window(State_str* state, long id)
{
    Help_page = kPlanetHelpPage;
    open_windowX(state, win::planet_data, win::sky, 2, nullptr);
    // Planets have ids below 200 and asteroids and comets start at 20000, so 19999 separates the
    // two lists. The rise and set times are computed before the window is filled.
    calc_planet_rise_set(state, id <= 19999 ? kPlanetsSlot : kGenObjectsSlot);
    build_planet_window(state, win::planet_data, id);
}

void show_dso_window(State_str* state, long id)
{
    if (flag_on(state->flags, flag::sound_effects))
        sfxX(kDsoEffect, 0);
    Help_page = kDsoHelpPage;
    // The opening call carries no id, so the number has to be in place beforehand.
    Dso_id_num = id;
    open_windowX(state, win::dso_data, win::sky, 2, nullptr);
}

void show_planet_moon_window(State_str* state, long id)
{
    Help_page = kPlanetMoonHelpPage;
    Pmoon_num = id;
    if (win_open(win::planet_moon_data))
        display_planet_moon_data(state, win::planet_moon_data, id);
    else
        open_windowX(state, win::planet_moon_data, win::sky, 2, nullptr);
}

void show_sun_moon_window(State_str* state, long id)
{
    Help_page = kSunMoonHelpPage;
    // The other information windows, and an open Sun and Moon window too, are closed first, so
    // this one is opened afresh each time.
    close_pidat_windows(state, 0);
    if (flag_on(state->flags, flag::sound_effects))
        sfxX(kSunMoonEffect, 30);
    open_windowX(state, win::sun_moon_data, win::sky, 2, nullptr);
    build_sun_moon_data_window(state, win::sun_moon_data, id);
}

// Every feature record of the id, in list order, opens its packet (named by its short name)
// under its label; the last one stays shown.
void show_feature_packets(long id)
{
    for (Feature_label_str* list : Planet_features)
        for (const Feature_label_str* feature = list; feature; feature = feature->next)
            if (feature->feature_id == id)
                info_window(win::explore, feature->short_name, feature->text, 0);
}

// The caller makes sure there is room. Coordinates are cut to 16 bits, and an x of -1 would read
// as an empty slot in the searches.
void store_pick(P_I_buff* block, std::int16_t& count, long id, long x, long y, unsigned char attribute)
{
    P_I_star& entry = block->stars[count++];
    entry.x = std::int16_t(x);
    entry.y = std::int16_t(y);
    entry.code = attribute;
    entry.id = std::uint32_t(id);
}

// The chain's block is full: a new one is chained on for the entry.  Out of line, so that an
// entry put where there is room (all but one in kPickRecords) costs no set-up for the call.
[[gnu::noinline]] long put_into_new_block(P_I_buff*& current, std::int16_t& count, long id, long x, long y,
                                          unsigned char attribute)
{
    ++Num_buffers;
    P_I_buff* block = alloc_pi_buffer();
    // When no block can be had, current and count stay as they were: the full block remains the
    // last one and the next entry tries again.
    if (!block)
        return 0;
    // The old block must be linked before current moves on, or the new one would be cut off from
    // the chain.
    current->next = block;
    current = block;
    count = 0;
    store_pick(current, count, id, x, y, attribute);
    return 1;
}

}  // namespace

long put_star_into_buffer(State_str* state, long id, long x, long y, unsigned char attribute, long which)
{
    const bool stars = which == kStarChain;
    // References into the state, so that a new block and the raised count are seen by the next
    // call.
    P_I_buff*& current = stars ? state->star_buff_cur : state->object_buff_cur;
    std::int16_t& count = stars ? state->star_buff_count : state->object_buff_count;
    if (!current)
        return 0;
    if (stars)
        ++state->stars_buffered;
    if (count >= kPickRecords)
        return put_into_new_block(current, count, id, x, y, attribute);
    store_pick(current, count, id, x, y, attribute);
    return 1;
}

long object_type(long id)
{
    for (const Id_range& range : kIdRanges)
        if (id >= range.low && id <= range.high)
            return range.type;
    return object_kind::none;
}

// The first match in chain order wins, not the nearest. On a hit x and y move to the recorded
// position, while pixel keeps the colour read at the point originally asked for.
long find_pi_object(P_I_buff* chain, long* x, long* y, long* id, long* pixel, long mode)
{
    *id = 0;
    *pixel = palette_index_under(*x, *y);
    for (P_I_buff* block = chain; block; block = block->next) {
        // Every slot of a block is visited, whatever the fill count, so unused slots are
        // recognised by their x of -1.
        for (const P_I_star& entry : block->stars) {
            if (entry.x == -1 || !entry_matches(entry.x, entry.y, *x, *y, mode))
                continue;
            *id = long(entry.id);
            *x = entry.x;
            *y = entry.y;
            return 1;
        }
    }
    // User objects are not in the chains and are tried at the end of each chain search. In
    // id_object they therefore come before globes, Sun and Moon.
    return find_user_object(x, y, id, pixel, mode);
}

long find_user_object(long* x, long* y, long* id, long* pixel, long mode)
{
    if (!State || !flag_on(State->flags, kUserObjectsShown) || !Vt_lists[kUserObjectsSlot])
        return 0;
    for (auto* buffer = static_cast<Sky_text_buff*>(Vt_lists[kUserObjectsSlot]->data); buffer; buffer = buffer->next) {
        for (const Sky_text_str& record : buffer->records) {
            // An id of 0 ends the whole search, not just this block: records are expected to be
            // filled without gaps.
            if (record.id == 0)
                return 0;
            std::int32_t xr = 0, yr = 0, zr = 0, sx = 0, sy = 0;
            // Records hold sky directions, not screen positions, so each is rotated and projected
            // for the present view.
            rotate_sky(State, record.x, record.y, record.z, &xr, &yr, &zr);
            // Dropped before projection, as a direction behind the viewer has no place on the
            // screen.
            if (xr <= kBehindDepth)
                continue;
            convert_rect_to_screen(State, xr, yr, zr, &sx, &sy);
            if (!entry_matches(sx, sy, *x, *y, mode))
                continue;
            *id = record.id;
            *pixel = kUserObjectPixel;
            *x = sx;
            *y = sy;
            return 1;
        }
    }
    return 0;
}

long is_it_sun_or_moon(State_str* state, long* x, long* y, long* id, long* pixel)
{
    // Reads the pointer anew, replacing whatever earlier searches left in x and y. A hit does not
    // move them to the disc's centre.
    pointer_locationX(state->display.front_win, x, y);
    *pixel = palette_index_under(*x, *y);
    // Misc holds two triples of centre x, centre y and diameter. The first gives id 1, the second
    // id 2, and the first wins where the discs overlap.
    if (inside_box(*x, *y, Misc[0], Misc[1], Misc[2])) {
        *id = 1;
        return 1;
    }
    if (inside_box(*x, *y, Misc[3], Misc[4], Misc[5])) {
        *id = 2;
        return 1;
    }
    return 0;
}

long search_for_star(State_str* state, long* x, long* y)
{
    // The first preference value is the colour index of empty sky. Without preferences -1 excludes
    // nothing further, since indices must be above 0 anyway.
    const long empty_sky = state->prefs_ptr ? *state->prefs_ptr : -1;
    // Walks up to 25 points, a full column at a time: (0,0), (0,-1), (0,1), (0,-2), (0,2), then
    // the column at -1. The point is moved only on a hit.
    for (long dx : kSearchOffsets)
        for (long dy : kSearchOffsets) {
            const long index = palette_index_under(*x + dx, *y + dy);
            if (index > 0 && index != empty_sky) {
                *x += dx;
                *y += dy;
                return 1;
            }
        }
    return 0;
}

long get_star_screen_coords(State_str* state, long window, long id, long* x, long* y)
{
    // No position is given during a zoom or a drag; set_flashing_star then parks the marker.
    if (flag_on(state->flags, flag::zooming) || flag_on(state->flags, flag::dragging))
        return 0;
    // For the printer page the position is looked up in the object chain, for other windows in the
    // star chain.
    P_I_buff* chain = window == win::printer_page ? state->object_buff_head : state->star_buff_head;
    zz(1);
    is_point_inside_window(window, 0, 0, 0, 1);
    for (P_I_buff* block = chain; block; block = block->next)
        for (const P_I_star& entry : block->stars)
            if (entry.x != -1 && long(entry.id) == id && is_point_inside_window(window, entry.x, entry.y, 0, 0)) {
                *x = entry.x;
                *y = entry.y;
                return 1;
            }
    return 0;
}

long id_object(State_str* state)
{
    long x = 0, y = 0, id = 0, pixel = 0;
    pointer_locationX(state->display.front_win, &x, &y);
    // Objects are tried before stars, so a planet or deep-sky object near the pointer wins over a
    // star in the same place.
    bool hit = find_pi_object(state->object_buff_head, &x, &y, &id, &pixel, kPickNear) != 0;
    if (!hit && flag_on(state->flags, flag::planets_3d)) {
        const long globe = search_for_rendered_planets(state, &x, &y);
        if (globe > 0) {
            id = globe;
            hit = true;
        }
    }
    if (!hit)
        hit = is_it_sun_or_moon(state, &x, &y, &id, &pixel) != 0;
    if (!hit) {
        // A star needs a lit pixel near the pointer first. The exact match on that pixel is tried
        // before the near one, or a neighbour standing earlier in the chain could be taken
        // instead.
        if (!search_for_star(state, &x, &y))
            return 0;
        hit = find_pi_object(state->star_buff_head, &x, &y, &id, &pixel, kPickExact) ||
              find_pi_object(state->star_buff_head, &x, &y, &id, &pixel, kPickNear);
        if (!hit)
            return 0;
    }
    play_sound_idX(kIdentifySound);
    draw_shrinking_diamond(win::sky, x, y, 400, 3, kMarkerColour);
    const long type = display_pidat(state, id, pixel);
    // The old marker is erased with the old position and type, so this must precede the three
    // assignments. Switching off can also reset Object_MN, which the new type then replaces.
    flash_highlight(win::sky, Flasher_x, Flasher_y, Object_MN, 0);
    Object_MN = type;
    Flasher_x = x;
    Flasher_y = y;
    if (type == object_kind::user_object) {
        // The frame is switched for this one conversion so that Ra and Dec come out equatorial
        // whatever frame the sky is shown in, then put back.
        const std::int16_t frame = state->frame_mode;
        state->frame_mode = sky_frame::equatorial;
        screen_to_sky(state, std::int32_t(x), std::int32_t(y), &Ra, &Dec);
        state->frame_mode = frame;
    }
    return 1;
}

long display_pidat(State_str* state, long id, long pixel)
{
    const long type = object_type(id);
    // Windows that do not fit the new type are closed before its own is opened. A bright star
    // keeps an open star window, which show_star_window then refills in place.
    if (type != object_kind::sun_or_moon && win_open(win::sun_moon_data))
        close_windowX(state, win::sun_moon_data, 0);
    if (type != object_kind::faint_star && win_open(win::dso_data))
        close_windowX(state, win::dso_data, 0);
    if (type != object_kind::bright_star && win_open(win::star_data))
        close_windowX(state, win::star_data, 0);
    switch (type) {
    case object_kind::bright_star:
    case object_kind::faint_star: show_star_window(state, id); break;
    case object_kind::user_object: display_usr_pidat(state, win::text_viewer, id, pixel); break;
    case object_kind::planet:
    case object_kind::asteroid:
    case object_kind::comet: show_planet_window(state, id); break;
    case object_kind::dso: show_dso_window(state, id); break;
    case object_kind::planet_moon: show_planet_moon_window(state, id); break;
    case object_kind::sun_or_moon: show_sun_moon_window(state, id); break;
    case object_kind::surface_feature: show_feature_packets(id); break;
    default: break;
    }
    return type;
}

void display_usr_pidat(State_str* state, long, long id, long)
{
    char path[300];
    // The notes file is named by the id: object 30005 has 30005.cmt in the user folder.
    std::snprintf(path, sizeof path, "%s%ld.cmt", Dirs ? Dirs[kDirUser] : "", id);
    display_scroll_textX(state, win::sky, 100, 100, path, nullptr, message_line(kNotesTitle), 7);
}

void flash_highlight(long, long x, long y, long type, long on)
{
    // Shared by all callers and advanced on every call, even one that draws nothing; its parity
    // picks the blink colour.
    static long step = 0;
    ++step;
    // Only bright stars get a blinking marker. For other types nothing is drawn and Object_MN is
    // kept, also when switching off.
    if (type != object_kind::bright_star)
        return;
    long colour = kBlinkColours[step % 2];
    if (!on) {
        colour = kMarkerOffColour;
        // Forgetting the type stops later calls that pass Object_MN from drawing the marker again.
        Object_MN = -1;
    }
    draw_diamond(win::sky, x, y, kMarkerSize, colour, 0);
}

void turn_off_pi_flasher()
{
    flash_highlight(win::sky, Flasher_x, Flasher_y, Object_MN, 0);
}

void set_flashing_star(State_str* state)
{
    // A negative id means that no star has been shown yet.
    if (Ic_star_pi_idnum < 0)
        return;
    // The lookup writes the position only when it finds the star. Otherwise x is parked, so the
    // marker does not blink at a stale place.
    if (!get_star_screen_coords(state, win::sky, Ic_star_pi_idnum, &Flasher_x, &Flasher_y))
        Flasher_x = kParked;
}

void close_pidat_windows(State_str* state, long)
{
    if (win_open(win::view_list)) {
        show_view_image_list(state, win::view_list, 0, nullptr);
        close_windowX(state, win::view_list, 0);
    }
    for (long n : {win::text_viewer, win::sun_moon_data, win::dso_data, win::star_data, win::planet_data})
        if (win_open(n))
            close_windowX(state, n, 0);
}

void close_data_window(State_str*, long) {}

bool redraw_info_window(long window, std::span<const Info_separator> separators)
{
    DialogPtr dialog = window_dialog(window);
    // The false return tells the caller that there is nothing on the screen to draw into.
    if (!dialog || !win_open(window))
        return false;
    UpdateDialogItems(dialog);
    for (const Info_separator& line : separators) {
        if (line.across)
            Draw3DHorizontalLine(dialog, line.item);
        else
            Draw3DVerticalLine(dialog, line.item);
    }
    return true;
}

long text_into_item(long window, short item, const char* text, long start, char close)
{
    char value[256];
    // The copy is limited to the size of value. The position returned goes back to the caller,
    // which can go on from there in the same text.
    const long stop = CopyTextFromTo(text, value, start, ':', close, long(sizeof value));
    set_static_text_itemX(window, item, StrTrim2(value), 0);
    return stop;
}

// Ra and Dec must already hold the shown object's place. The horizontal centre is computed from
// the same pair, so both descriptions of the view centre agree.
void centre_on_shown_object(State_str* state, bool marked)
{
    state->center_ra = Ra;
    state->center_dec = Dec;
    ceq_to_hor(state, state->latitude, Ra, Dec, &state->center_alt, &state->center_az);
    set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
    refresh_display(state);
    if (!marked)
        return;
    play_sound_idX(kCentreSound);
    std::int32_t x = 0, y = 0;
    // The screen position is taken after the view has been turned and redrawn: earlier it would
    // belong to the old view, and the circle would be painted over.
    get_screen_coords(state, Ra, Dec, &x, &y);
    draw_shrinking_circle(state, win::sky, x, y, 21, 2, 0);
}

bool info_packet_exists(const char* base)
{
    // An empty base is refused here, since it would otherwise ask for a file named just ".inf".
    if (!Dirs || !base || !base[0])
        return false;
    char path[300];
    std::snprintf(path, sizeof path, "%s%s.inf", Dirs[kDirInfoPackets], base);
    return file_existsX(nullptr, nullptr, path) != 0;
}

// True means the message is dealt with, which includes window messages of other kinds than close
// and repaint; false leaves it to the caller. Closing goes through the function passed in, so each
// window can do its own clearing up.
bool take_window_message(State_str* state, Message_str* message, long window, Close_action close)
{
    switch (message->type) {
    case message_kind::window:
        if (message->sub == kCloseRequest)
            close(state, window);
        else if (message->sub == kRepaint)
            refresh_window(state, window);
        return true;
    case message_kind::menu: process_main_menus(state, message); return true;
    case message_kind::key: handle_kbd_shortcutX(window, message, 1); return true;
    default: return false;
    }
}
