// The navigator (see NAV.h).  Owns its object lists, viewer, tilt, spin, off-screen map and
// switches.
#include "SkyDisplay/NAV.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "Catalogues/Search.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/STARWIN_MOUSE.h"
#include "SkyDisplay/SearchCentring.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/ToolboxWindow.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "Toolbox/QuickDraw.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_MOUSE.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_STATE.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Draws a small 3D map of where the sky view points, or of where the viewpoint stands in space,
// and turns drags and button presses on it into changes of the State record. The view mode, then
// the frame, picks one of three model lists; the map is drawn off screen and then copied to the
// window. All three maps share one tilt and one spin. init_nav_window has to run first, since it
// measures the map and info rectangles and makes the off-screen map; update_nav_window then sets
// up the viewpoint that drawing needs.
Object_list_3d Equ_objlist;
Object_list_3d Local_objlist;
Object_list_3d Oev_objlist;
// Tilt and spin of the map in radians. Tilt stays within a quarter turn either way; spin goes
// through adjust_angle_rads after each step.
double Local_roty = 0;
double Local_rotz = 0;
// The last mode given to rotate_nav_map, which a negative mode repeats: 1 and 2 spin, 4 and 5
// tilt, 3 stands still.
std::int32_t Map_activity = 3;
std::int16_t Markers_on = 0;
std::int16_t Nav_window_animation_shown = 0;
const char* Nav_markers_default = "navmark.sta";

namespace {

constexpr long kWindow = win::navigator;
constexpr long kMap = win::where_map;
constexpr double kQuarterTurn = 1.570796327;
constexpr double kOneDegree = 0.017453292520882225;
constexpr double kDragLongitudeStep = 0.02268928027714689;  // 1.3 degrees a pixel
constexpr double kTurnStep = 0.03490658504176445;           // 2 degrees a pixel
constexpr double kSpinStep = 0.1396263401670578;            // 8 degrees
constexpr double kTiltStep = 0.05235987756264667;           // 3 degrees
constexpr double kMinField = 0.01 * Deg_to_rad, kMaxField = 180 * Deg_to_rad;
constexpr double kMinVpDistance = 0.3;  // AU
constexpr double kVpDistanceStep = 0.15;
constexpr std::int32_t kMarkerRadius = 320;
constexpr double kInnerOrbitsLimit = 12.0;  // AU
constexpr long kBackground = 64, kInfoText = 68, kInfoFont = 13;
constexpr long kFindTitle = 152, kListTitle = 144;
constexpr long kDragPlain = 5, kDragOption = 7;
constexpr std::int16_t kTurningMap = 10001, kDraggingViewpoint = 10002;
constexpr char kDegreeSign = char(0xA1);
constexpr short kDownLines[] = {14, 17}, kAcrossLines[] = {8, 16, 15};

// Sized from Where_win by update_nav_window before each of its redraws; the drags reuse it as it
// was left.
Viewpoint_str Viewp;
Win_specs Where_win{};
Win_specs Info_win{};
// The view mode at the last update. When it differs from the current one, update_nav_window sets
// the radio button again.
std::int16_t Last_view_mode = -1;

// The values fill Win_specs by position, height before width: a rectangle with left 10, top 20,
// right 210, bottom 120 gives 100, 200, 10, 20.
Win_specs specs_of(const Rect& r)
{
    return {std::int16_t(r.bottom - r.top), std::int16_t(r.right - r.left), r.left, r.top};
}

// Walks the item numbers from kNavEquatorial to kNavHorizon, so kNavOffEarth has to lie between
// them or its button would be neither set nor cleared.
void set_radio(long chosen)
{
    for (long item = kNavEquatorial; item <= kNavHorizon; ++item)
        set_mex_valueX(kWindow, item, item == chosen ? 1 : 0);
}

// Starts from the identity matrix, so tilt and spin are absolute angles and repeated redraws do
// not add up. The matrix is left in the object, and display_oev_map copies it to the axes.
void turn_object(Object_3d_str* o, double tilt, double spin)
{
    identity_mat_int(o->matrix);
    rotate_on_Y_int(o->matrix, tilt);
    rotate_on_Z_int(o->matrix, -spin);
    transform_obj(o, &Viewp, 0, 1);
}

// The cone pointing at (longitude, latitude) of the map's frame, turned with the map.
void aim_cone(Object_3d_str* cone, double latitude, double longitude, double tilt)
{
    // Two passes are needed because the matrix is reset between them: the first leaves the cone
    // raised to its latitude, the second adds the map's tilt and the longitude. Joining them would
    // change the order of the turns.
    identity_mat_int(cone->matrix);
    rotate_on_Y_int(cone->matrix, latitude);
    transform_obj(cone, &Viewp, 0, 1);
    identity_mat_int(cone->matrix);
    rotate_on_Y_int(cone->matrix, tilt);
    rotate_on_Z_int(cone->matrix, longitude);
    transform_obj(cone, &Viewp, 0, 2);
}

// Puts a dot on the sphere of radius kMarkerRadius, with one size and colour for the far side and
// another for the near side. Longitude comes before latitude here, the reverse of aim_cone.
void marker(long surface, const Viewpoint_str* vp, const Object_3d_str* globe, double lon, double lat, long far_size,
            long far_colour, long near_size, long near_colour)
{
    Long_point_str p;
    sphere_to_rect(lon, lat, kMarkerRadius, &p.x, &p.y, &p.z);
    long x = 0, y = 0;
    const bool far = attach_point_to_object(vp, globe, p, &x, &y) != 0;
    draw_circleX(surface, x, y, far ? far_size : near_size, far ? far_colour : near_colour, 0, 1 | 8, 1);
}

// Null when the planets are not loaded, so callers test the result and leave that body out.
const Orbit_str* planet(long id)
{
    return Vt_lists[kPlanetsSlot] ? static_cast<const Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot], int(id)))
                                  : nullptr;
}

void clear_map(long surface, const Viewpoint_str* vp)
{
    draw_rectX(surface, 0, 0, vp->width, vp->height, kBackground);
}

// Off-earth is tested before the frame, so out in space the frame does not matter. With any other
// frame nothing is drawn, and redraw_map copies the map as it last was.
void draw_current_map(State_str* state)
{
    if (state->view_mode == viewing::off_earth)
        display_oev_map(state, kMap, &Viewp, Local_roty, Local_rotz);
    else if (state->frame_mode == sky_frame::horizon)
        display_local_map(state, kMap, &Viewp, Local_roty, Local_rotz);
    else if (state->frame_mode == sky_frame::equatorial)
        display_equatorial_map(state, kMap, &Viewp, Local_roty, Local_rotz);
}

// The whole map is drawn off screen and copied in one go, so the window does not show it half
// drawn. Without an off-screen map, before init_where_display or after closing, it does nothing.
void redraw_map(State_str* state)
{
    if (!where_bmap)
        return;
    draw_current_map(state);
    copy_3d_map(where_bmap, kWindow, Where_win.left, Where_win.top, Where_win.width, Where_win.height);
}

void opening_animation()
{
    if (Nav_window_animation_shown)
        return;
    // From a tilt of 90 degrees, 15 steps of 3 degrees bring it down to 45, then 20 steps of 8
    // degrees spin it through 160. The last call moves nothing and only leaves Map_activity at 3.
    Local_roty = kQuarterTurn;
    rotate_nav_map(kWindow, 15, 5);
    rotate_nav_map(kWindow, 20, 1);
    rotate_nav_map(kWindow, 0, 3);
    Nav_window_animation_shown = 1;
}

void line_at(long win, long line, const char* text, long colour, long mode, long font, long step)
{
    put_textX(win, text, Info_win.left + 5, Info_win.top + 15 + line * step, colour, kBackground, font, mode);
}

// Centres the view on Pnames[9] once the viewpoint has moved. If the view hovers at that same
// object, the hover position first takes over the dragged viewpoint, and the hover and locked
// flags are down while center_object runs, then set again.
void centre_on_sun_after_drag(State_str* state)
{
    char sun[8];
    std::snprintf(sun, sizeof sun, "%s", Pnames[9]);
    if (flag_on(state->flags, flag::hover) && state->hover_index == 9) {
        clear_flag(state->flags, flag::hover);
        clear_flag(state->flags, flag::locked);
        state->hover_lon = state->vp_l;
        state->hover_lat = state->vp_b;
        state->hover_distance = state->vp_r;
        center_object(state, win::back_buffer, sun, kCenterRedraw);
        set_flag(state->flags, flag::hover);
        set_flag(state->flags, flag::locked);
    } else {
        center_object(state, win::back_buffer, sun, kCenterRedraw);
    }
}

}  // namespace

// One bit for each 10 degrees of field, choosing which of the cone's groups is drawn: 45 degrees
// gives 45 / 10 = 4, so mask 16. Fields of 100 degrees and more share bit 10.
std::uint32_t cone_group_mask(double field_rad)
{
    // In degrees to a millionth, so that a field set in whole degrees takes its own group.
    const long k = std::clamp(long(std::round(field_rad * Deg_per_rad * 1e6) / 1e6) / 10, 0L, 10L);
    return 1u << k;
}

// Loads only lists whose first entry is still null, so calling it at every update costs little,
// and a list that failed to load is tried again next time.
void display_map_init(State_str*, long)
{
    if (!Equ_objlist[0])
        initobjlist("equ_ol.txt", Equ_objlist);
    if (!Local_objlist[0])
        initobjlist("local_ol.txt", Local_objlist);
    if (!Oev_objlist[0])
        initobjlist("oev_ol.txt", Oev_objlist);
}

// Bit 0 of flags measures the two rectangles and makes the off-screen map to fit; bit 3 releases
// that map. The models are loaded whichever bit is given, and closing does not unload them.
void init_where_display(State_str* state, long win, long flags)
{
    display_map_init(state, win);
    if (flags & 1) {
        Rect r{};
        get_dialog_item_sizeX(win, kNavMap, &r);
        Where_win = specs_of(r);
        get_dialog_item_sizeX(win, kNavInfo, &r);
        Info_win = specs_of(r);
        make_3d_map(&where_bmap, Where_win.width, Where_win.height);
    }
    if (flags & 8)
        release_3d_map(&where_bmap);
}

void init_nav_window(State_str* state, long win)
{
    init_where_display(state, win, 1);
    // Lets the animation play once for each opening; build_nav_window runs it after drawing the
    // window.
    Nav_window_animation_shown = 0;
    Local_roty = kQuarterTurn;
    init_nav_controls(state, win);
    // Either constellation flag counts as markers on, so the first press of the button then clears
    // all six flags that toggle_nav_markers handles.
    Markers_on = flag_on(state->flags, flag::const_names) || flag_on(state->flags, flag::const_lines) ? 1 : 0;
}

void close_nav_window(State_str* state, long win)
{
    init_where_display(state, win, 8);
}

// Tests off-earth first, in the same order as draw_current_map, so the button set matches the map
// drawn.
void init_nav_controls(State_str* state, long)
{
    if (state->view_mode == viewing::off_earth)
        set_mex_valueX(kWindow, kNavOffEarth, 1);
    else if (state->frame_mode == sky_frame::equatorial)
        set_mex_valueX(kWindow, kNavEquatorial, 1);
    else if (state->frame_mode == sky_frame::horizon)
        set_mex_valueX(kWindow, kNavHorizon, 1);
}

void update_nav_window(State_str* state, long win)
{
    if (!win_open(win))
        return;
    // Must come before redraw_map, which projects the models through Viewp.
    init_gen_3d_viewpoint(&Viewp, Where_win.width, Where_win.height);
    display_map_init(state, win);
    redraw_map(state);
    show_nav_infoX(state, win, kInfoText, 8, 7, kInfoFont);
    if (state->view_mode != Last_view_mode)
        init_nav_controls(state, win);
    Last_view_mode = state->view_mode;
}

void build_nav_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    set_dsurfX(win);
    Beveled_box_attrs_str box{};
    init_bbox_attrs(&box, 15, 19, kBackground, kBackground, -3, 1);
    draw_rectX(win, Where_win.left, Where_win.top, Where_win.width, Where_win.height, kBackground);
    draw_beveled_box(win, Where_win.left, Where_win.top, Where_win.width, Where_win.height, &box);
    update_nav_window(state, win);
    // This box goes over the panel that update_nav_window has just written, so the text has to be
    // written again after it.
    draw_beveled_box(win, Info_win.left, Info_win.top, Info_win.width, Info_win.height, &box);
    show_nav_infoX(state, win, kInfoText, 8, 7, kInfoFont);
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(win, kNavClose);
    opening_animation();
}

// Depth comes from drawing order: the globe's far side, then the cone, then the near side, so the
// cone appears to stand inside the globe. Labels and markers come last to stay on top. The model's
// first entry is the globe and its second the cone; without either, the old map is left alone.
void display_equatorial_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin)
{
    Object_3d_str* globe = Equ_objlist[0].get();
    Object_3d_str* cone = Equ_objlist[1].get();
    if (!globe || !cone)
        return;
    cone->position = globe->position;
    cone->group_mask = cone_group_mask(state->field_of_view);
    clear_map(surface, vp);
    turn_object(globe, tilt, spin);
    draw_3d_vector_object(surface, vp, globe, kClearProjected | kDrawFar);
    // Spin is subtracted because turn_object also turns the globe by minus the spin. The
    // 6.283185307 is a whole turn and leaves the direction unchanged.
    aim_cone(cone, state->center_dec, state->center_ra - spin - 6.283185307, tilt);
    draw_3d_vector_object(surface, vp, cone, kClearProjected | kDrawNear | kDrawFar);
    draw_3d_vector_object(surface, vp, globe, kDrawNear);
    // Strings 31 to 34 go on these vertices of the globe, so reordering the vertices in its model
    // moves the labels.
    static const long kLabelVertices[] = {0, 6, 12, 18};
    for (int i = 0; i < 4; ++i) {
        char text[256] = {};
        LoadExtraString(31 + i, text);
        write_text_on_point(surface, vp, text, kLabelVertices[i], globe, 9, 2);
    }
    marker(surface, vp, globe, state->sun_ra, state->sun_dec, 6, 71, 8, 70);
    marker(surface, vp, globe, state->moon_ra, state->moon_dec, 6, 19, 8, 15);
    for (long id = 101; id <= 109; ++id)
        if (const Orbit_str* body = planet(id)) {
            // Near and far dots are both of size 2, so colour alone tells them apart. As 19 is the
            // far colour, a body whose glyph is 19 gets 24 on the near side.
            const long colour = body->glyph == 19 ? 24 : body->glyph;
            marker(surface, vp, globe, body->ra, body->dec, 2, 19, 2, colour);
        }
}

// Draws the dome and cone in the same back-to-front order as the equatorial map. Azimuth is
// negated throughout, because it runs against the map's longitude.
void display_local_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin)
{
    Object_3d_str* dome = Local_objlist[0].get();
    Object_3d_str* cone = Local_objlist[1].get();
    if (!dome || !cone)
        return;
    cone->position = dome->position;
    cone->group_mask = cone_group_mask(state->field_of_view);
    clear_map(surface, vp);
    turn_object(dome, tilt, spin);
    draw_3d_vector_object(surface, vp, dome, kClearProjected | kDrawFar);
    // Limits only this copy; the altitude in state is not changed.
    const double altitude = std::clamp(state->center_alt, -kQuarterTurn, kQuarterTurn);
    aim_cone(cone, altitude, -state->center_az - spin, tilt);
    draw_3d_vector_object(surface, vp, cone, kClearProjected | kDrawNear | kDrawFar);
    draw_3d_vector_object(surface, vp, dome, kDrawNear);
    // Messages 15 and 14 are the same west and east words that show_nav_infoX puts after the
    // longitude, so they must keep their places in the message list.
    static const struct {
        int message;
        long vertex;
    } kLabels[] = {{16, 0}, {15, 6}, {17, 12}, {14, 18}};
    for (const auto& label : kLabels)
        write_text_on_point(surface, vp, message_line(label.message), label.vertex, dome, 3, 9);
    Long_point_str pole;
    // The celestial pole stands as high above the horizon as the observer's latitude: at 40
    // degrees north it is drawn 40 degrees up at azimuth 0. For a southern latitude the point
    // falls below the horizon and is still drawn.
    sphere_to_rect(0, state->latitude, kMarkerRadius, &pole.x, &pole.y, &pole.z);
    long x = 0, y = 0;
    const bool far = attach_point_to_object(vp, dome, pole, &x, &y) != 0;
    draw_color_starX(surface, x, y, far ? 32 : 28);
    const auto body_marker = [&](double ra, double dec, long far_size, long far_colour, long near_size,
                                 long near_colour) {
        double alt = 0, az = 0;
        ceq_to_hor(state, state->latitude, ra, dec, &alt, &az);
        // Bodies below the horizon or exactly on it are left out, unlike the pole.
        if (alt > 0)
            marker(surface, vp, dome, -az, alt, far_size, far_colour, near_size, near_colour);
    };
    body_marker(state->sun_ra, state->sun_dec, 6, 71, 8, 70);
    body_marker(state->moon_ra, state->moon_dec, 6, 19, 8, 15);
    for (long id = 101; id <= 109; ++id)
        if (const Orbit_str* body = planet(id))
            body_marker(body->ra, body->dec, 2, 19, 2, body->glyph == 19 ? 23 : body->glyph);
}

// Draws the orbits, their axes, the planets and the viewpoint around the Sun at the model's
// origin, at 100 model units to the AU. The orbits must be turned before the points are attached
// to them.
void display_oev_map(State_str* state, long surface, Viewpoint_str* vp, double tilt, double spin)
{
    Object_3d_str* orbits = Oev_objlist[0].get();
    Object_3d_str* axes = Oev_objlist[2].get();
    if (!orbits || !axes)
        return;
    const std::int32_t d = trunc_to_i32(state->vp_r * 100);
    // The model is pushed back by twice the viewpoint's distance, so the map takes in more as the
    // viewpoint recedes: at 5 AU, d is 500 and the offset 1000.
    orbits->position.x = 2 * d;
    // Beyond 12 AU the lowest four groups are dropped. The planet loop below reads the same mask,
    // so bodies 101 to 104 vanish along with them.
    orbits->group_mask = state->vp_r <= kInnerOrbitsLimit ? 0xFFFF : 0xFFF0;
    clear_map(surface, vp);
    turn_object(orbits, tilt, spin);
    draw_3d_vector_object(surface, vp, orbits, kClearProjected | kDrawNear | kDrawFar);
    axes->position.x = orbits->position.x;
    // The axes borrow the orbits' matrix instead of being turned on their own, so the two cannot
    // drift apart.
    axes->matrix = orbits->matrix;
    transform_obj(axes, vp, 0, 1);
    draw_3d_vector_object(surface, vp, axes, kClearProjected | kDrawNear | kDrawFar);
    Long_point_str v;
    sphere_to_rect(state->vp_l, state->vp_b, d, &v.x, &v.y, &v.z);
    // The foot is the viewpoint dropped straight onto the plane z = 0. The three lines join
    // viewpoint, foot and Sun in a triangle that shows the height over the plane, and its colours
    // tell above from below.
    const Long_point_str foot{v.x, v.y, 0}, sun{};
    long vx = 0, vy = 0, fx = 0, fy = 0, sx = 0, sy = 0;
    const bool far = attach_point_to_object(vp, orbits, v, &vx, &vy) != 0;
    attach_point_to_object(vp, orbits, foot, &fx, &fy);
    attach_point_to_object(vp, orbits, sun, &sx, &sy);
    const bool above = state->vp_b > 0;
    draw_lineX(surface, vx, vy, fx, fy, above ? 68 : 67, 0);
    draw_lineX(surface, vx, vy, sx, sy, above ? 25 : 26, 0);
    draw_lineX(surface, fx, fy, sx, sy, above ? 25 : 26, 0);
    draw_circleX(surface, sx, sy, 8, 10, 0, 1 | 8, 1);
    draw_circleX(surface, vx, vy, far ? 4 : 6, 68, 0, 1 | 8, 1);
    for (long i = 0; i <= 8; ++i) {
        const Orbit_str* body = planet(101 + i);
        if (!body || !(orbits->group_mask & (1u << i)))
            continue;
        Long_point_str p;
        sphere_to_rect(body->helio_l, body->helio_b, trunc_to_i32(body->helio_r * 100), &p.x, &p.y, &p.z);
        long x = 0, y = 0;
        attach_point_to_object(vp, orbits, p, &x, &y);
        draw_circleX(surface, x, y, 2, body->glyph, 0, 1 | 8, 1);
    }
}

// Moves the map by one step and redraws it from the global State. Steps of zero are useful too:
// the drags pass them to redraw after changing the state.
void rotate_nav_map2(long win, double spin_step, double tilt_step)
{
    if (!win_open(win) || !State)
        return;
    Local_roty = std::clamp(Local_roty + tilt_step, -kQuarterTurn, kQuarterTurn);
    Local_rotz += spin_step;
    adjust_angle_rads(&Local_rotz);
    redraw_map(State);
}

void rotate_nav_map(long win, long count, long mode)
{
    if (mode < 0)
        mode = Map_activity;
    // Remembered even when the window is closed or the mode moves nothing, so a later negative
    // mode repeats it.
    Map_activity = mode;
    if (mode == 3 || !win_open(win))
        return;
    const double spin = mode == 1 ? kSpinStep : mode == 2 ? -kSpinStep : 0;
    const double tilt = mode == 4 ? kTiltStep : mode == 5 ? -kTiltStep : 0;
    if (spin == 0 && tilt == 0)
        return;
    for (long i = 0; i < count; ++i)
        rotate_nav_map2(win, spin, tilt);
}

// A plain drag moves the viewpoint round the Sun: dx 10 and dy -20 add 13 degrees of longitude and
// 20 of latitude, which stops at 90. An option drag changes the distance by 0.15 AU a pixel, down
// to 0.3 AU and with no upper limit.
void nav_vp_step(State_str* state, long code, long dx, long dy)
{
    if (code == kDragPlain) {
        state->vp_b = std::clamp(state->vp_b - dy * kOneDegree, -kQuarterTurn, kQuarterTurn);
        state->vp_l += dx * kDragLongitudeStep;
    } else if (code == kDragOption) {
        state->vp_r = std::max(state->vp_r + dy * kVpDistanceStep, kMinVpDistance);
    }
}

void nav_viewcone_step(State_str* state, long code, long dx, long dy)
{
    if (code == kDragPlain && state->frame_mode == sky_frame::horizon) {
        // dx is subtracted here but added to the right ascension below, because the map shows
        // azimuth negated; the cone thus follows the pointer the same way in both frames.
        state->center_az -= dx * kDragLongitudeStep;
        adjust_angle_rads(&state->center_az);
        state->center_alt = std::clamp(state->center_alt - dy * kOneDegree, -kQuarterTurn, kQuarterTurn);
        // The equatorial centre is worked out again from the new altitude and azimuth, so both
        // pairs name the same direction.
        hor_to_ceq(state, state->latitude, state->center_alt, state->center_az, &state->center_ra, &state->center_dec);
        set_lookangle(state, state->center_ra, state->center_dec, state->field_of_view);
    } else if (code == kDragPlain) {
        state->center_dec = std::clamp(state->center_dec - dy * kOneDegree, -90 / Deg_per_rad, 90 / Deg_per_rad);
        state->center_ra += dx * kDragLongitudeStep;
        adjust_angle_rads(&state->center_ra);
    } else if (code == kDragOption) {
        // One degree a pixel in either frame, held between 0.01 and 180 degrees.
        state->field_of_view = std::clamp(state->field_of_view + dy / Deg_per_rad, kMinField, kMaxField);
    }
}

// Turns only the map, 2 degrees a pixel, so there is no change to the sky to refresh afterwards.
void drag_nav_window(State_str*)
{
    follow_3d_drag(kWindow, [](long, long dx, long dy) { rotate_nav_map2(kWindow, -dx * kTurnStep, dy * kTurnStep); });
}

void drag_nav_vp(State_str* state)
{
    follow_3d_drag(kWindow, [state](long code, long dx, long dy) {
        nav_vp_step(state, code, dx, dy);
        // Only the map follows the drag; the sky is redrawn once, when the drag ends. This redraw
        // reads the global State, so `state` must be that same record for the drag to show.
        rotate_nav_map2(kWindow, 0, 0);
    });
    centre_on_sun_after_drag(state);
}

void drag_nav_viewcone(State_str* state)
{
    follow_3d_drag(kWindow, [state](long code, long dx, long dy) {
        nav_viewcone_step(state, code, dx, dy);
        rotate_nav_map2(kWindow, 0, 0);
    });
    refresh_display(state);
}

// Clears the panel and writes its lines from the top. Bit 0 of parts asks for the date and time,
// bit 1 for the position; the field of view is written whatever the bits.
void show_nav_infoX(State_str* state, long win, long colour, long mode, long parts, long font)
{
    if (!win_open(win))
        return;
    draw_rectX(win, Info_win.left, Info_win.top, Info_win.width, Info_win.height, kBackground);
    set_fontX(win, font);
    long average = 0;
    get_text_extentsX(win, nullptr, &average, nullptr);
    const long step = average + 5;
    char text[256];
    long line = 0;
    if (parts & 1) {
        char date[Angle_text_size], time[Angle_text_size];
        get_date_str(&state->gmt_date, date, state->time_format);
        get_time_str(&state->gmt_date, time, state->time_format, 1);
        std::snprintf(text, sizeof text, "%s : %s, %s  ", message_line(3), date, time);
        line_at(win, line, text, colour, mode, font, step);
    }
    ++line;
    if (parts & 2) {
        char first[Angle_text_size], second[Angle_text_size];
        if (state->view_mode == viewing::off_earth || state->frame_mode == sky_frame::equatorial) {
            deg_to_hm(state->center_ra * Deg_per_rad, first, nullptr, nullptr, nullptr, nullptr);
            deg_to_ddmm(state->center_dec * Deg_per_rad, second, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
            std::snprintf(text, sizeof text,
                          state->view_mode == viewing::off_earth ? "%s : %s, %s  : %s   " : "%s    : %s, %s  : %s   ",
                          message_line(10), first, message_line(11), second);
            line_at(win, line++, text, colour, mode, font, step);
        }
        if (state->view_mode == viewing::off_earth) {
            // The int conversions cut toward zero, so a latitude of -12.7 degrees reads -12.
            std::snprintf(text, sizeof text, "%s : %2d%c, %s: %2d%c, %s : %3.2f %s  ", message_line(5),
                          int(state->vp_b * Deg_per_rad), kDegreeSign, message_line(4), int(state->vp_l * Deg_per_rad),
                          kDegreeSign, message_line(7), state->vp_r, message_line(8));
            line_at(win, line++, text, colour, mode, font, step);
        } else if (state->frame_mode == sky_frame::horizon) {
            deg_to_ddmm(state->center_alt * Deg_per_rad, first, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
            deg_to_ddmm(state->center_az * Deg_per_rad, second, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 1);
            std::snprintf(text, sizeof text, "%s : %s, %s : %s", message_line(12), first, message_line(13), second);
            line_at(win, line++, text, colour, mode, font, step);
            const double longitude = state->longitude * Deg_per_rad;
            // Longitude is counted westward through the whole circle, so 200 degrees is shown as
            // 360 - 200 = 160 east.
            const bool east = longitude > 180;
            deg_to_ddmm(state->latitude * Deg_per_rad, first, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
            deg_to_ddmm(east ? 360 - longitude : longitude, second, kDegreeSign, nullptr, nullptr, nullptr, nullptr, 0);
            std::snprintf(text, sizeof text, "%s : %s  %s : %s %s   ", message_line(18), first, message_line(19),
                          second, message_line(east ? 14 : 15));
            line_at(win, line++, text, colour, mode, font, step);
        }
    }
    std::snprintf(text, sizeof text, "%s : %3.2f%c", message_line(20), state->field_of_view * Deg_per_rad, kDegreeSign);
    line_at(win, line, text, colour, mode, font, step);
}

// Switching off is not the plain reverse of switching on: it clears the six flags and then also
// calls reset_display with Nav_markers_default. The menus are brought into line before the sky is
// redrawn.
void toggle_nav_markers(State_str* state)
{
    static const Flag_bit kMarkers[] = {flag::au_grid, flag::const_names, flag::const_lines,
                                        flag::labels,  flag::star_names,  flag::orbits};
    if (Markers_on) {
        for (Flag_bit bit : kMarkers)
            clear_flag(state->flags, bit);
        reset_display(state, Nav_markers_default);
        Markers_on = 0;
    } else {
        for (Flag_bit bit : kMarkers)
            set_flag(state->flags, bit);
        Markers_on = 1;
    }
    consistify_menusX(state);
    refresh_display(state);
}

namespace {

void find_by_name(State_str* state)
{
    // The action is stored before the entry window opens, so that the name entered there is handed
    // to center_object.
    if (windows_str* entry = window_record(win::enter))
        entry->action = center_object;
    if (open_windowX(state, win::enter, win::sky, 2, message_line(kFindTitle)))
        activate_gadgetX(win::enter, 3);
}

void choose_from_list(State_str* state)
{
    zz(1);
    // An open list is closed first, so the new one starts with its own callback and title. Items
    // are loaded only if it opens.
    if (win_open(win::list))
        close_windowX(state, win::list, 0);
    if (open_listviewX(state, win::list, 1, 0, center_object_userproc, 2, message_line(kListTitle)))
        load_listviewX(win::list, 0, 3900, 7);
    zz(0);
}

// The command key turns the map itself in any mode. Otherwise the drag moves what the map shows:
// the viewpoint when off the Earth, the view cone when on it.
void map_click(State_str* state, long modifiers)
{
    if (modifiers & cmdKey) {
        Mouse_op = kTurningMap;
        drag_nav_window(state);
    } else if (state->view_mode == viewing::off_earth) {
        if (!(modifiers & optionKey))
            Mouse_op = kDraggingViewpoint;
        drag_nav_vp(state);
    } else {
        drag_nav_viewcone(state);
    }
}

}  // namespace

constexpr int kAimTitleLine = 150;
constexpr long kOffEarthButton = 5;

void nav_item_action(State_str* state, short item, long modifiers)
{
    switch (item) {
    case kNavClose: close_windowX(state, kWindow, 1); break;
    case kNavFind: find_by_name(state); break;
    case kNavList: choose_from_list(state); break;
    case kNavDateTime: open_windowX(state, win::when_where, win::sky, 2, nullptr); break;
    case kNavPlanets: open_windowX(state, win::planet_center, win::sky, 2, nullptr); break;
    case kNavMarkers: toggle_nav_markers(state); break;
    case kNavEquatorial:
        set_radio(kNavEquatorial);
        process_vp_menu(state, 0xcb01);
        // Written after the menu command, so the frame holds whatever the command did, and before
        // the update, which picks the map by it. The horizon case keeps the same order.
        state->frame_mode = sky_frame::equatorial;
        update_nav_window(state, kWindow);
        break;
    case kNavOffEarth:
        // As the toolbox's button does: the viewpoint goes out into space, never left on the
        // Earth's centre with the sky still drawn from its surface.
        tbox_button_action(state, kOffEarthButton, 0);
        set_radio(kNavOffEarth);
        break;
    case kNavHorizon:
        set_radio(kNavHorizon);
        process_quickview(state, 0xc902);
        process_new_menus(state, 0xca02, 0, 0);
        state->frame_mode = sky_frame::horizon;
        update_nav_window(state, kWindow);
        break;
    case kNavMap: map_click(state, modifiers); break;
    case kNavAim: open_windowX(state, win::aim_panel, win::sky, 2, message_line(kAimTitleLine)); break;
    default: break;
    }
}

// Handles one message at a time: one that arrives while an action is still running is answered
// with 1 and dropped. Each path has to reach the line that clears busy; a return in between would
// leave the window ignoring everything after it.
long process_nav_window(State_str* state, Message_str* message, long win)
{
    static bool busy = false;
    if (busy)
        return 1;
    busy = true;
    if (!process_window_basics(state, message, win, 1)) {
        // Only messages that process_window_basics did not take come here. The close box is tested
        // first, whatever the message type, and items are passed on without modifier keys.
        const bool item_kind = message->type == message_kind::item || message->type == message_kind::radio ||
                               message->type == message_kind::control;
        if (message->gadget == kCloseBoxGadget)
            close_windowX(state, win, 1);
        else if (item_kind)
            nav_item_action(state, message->gadget, 0);
    } else if (message->type == message_kind::window && message->sub == kRepaint) {
        // Does nothing once the animation has played for this opening, so ordinary repaints do not
        // start it again.
        opening_animation();
    }
    busy = false;
    return 1;
}
