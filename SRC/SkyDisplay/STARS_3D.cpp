// The 3-D map of nearby stars (see STARS_3D.h).  Owns its object list, viewer, turn, range,
// off-screen map and switches.
#include "SkyDisplay/STARS_3D.h"

#include "Astronomy/Angles.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_CONTROLS.h"
#include "MacSrc/STUBS_PICTBUTTONS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Events.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/COMPLIBX_STARS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// Keeps a tilt, a spin and a range in globals and turns them into a picture: each control or drag
// changes one of them or a switch, then reaches rotate_stars_3d, which has display_stars_3d paint
// the off-screen map and copies the result into the window. Opening must come first, since
// init_stars_3d_window loads the objects, makes the map and sets the viewer from the map's size.
// Without an open window or a map, a redraw does nothing, so settings can change at such times and
// show at the next drawing.
Object_list_3d Stars_3d_objlist;
double Stars_roty = 0.3490658504176445;
double Stars_rotz = 0.5235987756264667;
std::int16_t Stars_3D_distance = 250;
std::int16_t Stars_3D_labels = 0;
std::int16_t Stars_3D_names = 0;
std::int16_t Stars_3D_lines = 0;

namespace {

constexpr long kWindow = win::stars_3d;
constexpr long kMap = win::stars_3d_map;
constexpr double kQuarterTurn = 1.570796327;
constexpr double kOneDegree = 0.017453292520882225;
// 20 and 30 degrees, the same values Stars_roty and Stars_rotz start with; each opening of the
// window goes back to them.
constexpr double kStartTilt = 0.3490658504176445, kStartSpin = 0.5235987756264667;
constexpr std::int16_t kMinRange = 50;
constexpr long kBackground = 64, kCaption = 68, kCaptionFont = 13;
constexpr long kTableTitle = 280, kDistanceWord = 7, kLightYears = 85;
constexpr short kDownLines[] = {9, 11}, kAcrossLines[] = {8, 10};

Viewpoint_str Viewp;
// The map area inside item 12, in window coordinates. It sets the size of the off-screen surface,
// of the viewer and of the copied rectangle, so these three must stay in step.
Win_specs Stars_3d_win{};

// Palette entries that draw_stars_3d paints as star glyphs. It shifts them by 3 either way, so the
// entries really drawn run from 25 to 66.
bool star_colour(long colour)
{
    return colour >= 28 && colour <= 63;
}

// Builds the matrix anew from the identity on each call, so rounding in the integer matrix does
// not pile up over a long drag. The tilt goes in before the spin; swapping the two would turn the
// map about other axes.
void turn_object(Object_3d_str* o, double tilt, double spin)
{
    identity_mat_int(o->matrix);
    rotate_on_Y_int(o->matrix, tilt);
    rotate_on_Z_int(o->matrix, -spin);
    transform_obj(o, &Viewp, 0, 1);
}

// Each block of six vertices in the ring object belongs to one range band, and the table gives the
// place of each string within its block. At a range of 250 the offset is 6, so string 45 goes to
// vertex 8 and string 50 to vertex 11.
void draw_ring_labels(long surface, Viewpoint_str* vp, const Object_3d_str* rings)
{
    static const long kVertexOfString[] = {2, 4, 1, 3, 6, 5};  // strings 45 to 50
    const long offset = ring_label_offset(Stars_3D_distance);
    for (int i = 0; i < 6; ++i) {
        char text[256] = {};
        LoadExtraString(45 + i, text);
        write_text_on_point(surface, vp, text, offset + kVertexOfString[i], rings, 2, 1);
    }
}

// The division drops the remainder: 250 and 259 both show 25.
void draw_caption(long surface)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s : %d %s", message_line(kDistanceWord), Stars_3D_distance / 10,
                  message_line(kLightYears));
    put_textX(surface, text, 10, 20, kCaption, kCaption, kCaptionFont, 1);
}

// Steps of zero keep the present tilt and spin, so only the changed range or switches show.
void redraw(State_str* state)
{
    rotate_stars_3d(state, kWindow, 0, 0);
}

void show_table(State_str* state)
{
    const std::string path = std::string(Dirs[kDirTables]) + "nearstar.tbl";
    display_scroll_textX(state, win::sky, 100, 100, path.c_str(), nullptr, message_line(kTableTitle), 6);
}

}  // namespace

// Both limits belong to the lower band: 150 gives 0, 151 gives 6, 500 gives 6 and 501 gives 12.
// With the table in draw_ring_labels the highest vertex asked for is 18, which the ring object
// must have.
long ring_label_offset(long range)
{
    return range <= 150 ? 0 : range <= 500 ? 6 : 12;
}

void init_stars_3d_display(State_str*, long win, long flags)
{
    if (flags & 1) {
        Rect r{};
        get_dialog_item_sizeX(win, kS3Map, &r);
        // The map lies 5 pixels inside the item on each side, hence 10 off both sizes: an item 300
        // wide gives a map 290 wide. The initialiser's order is height, width, left, top.
        Stars_3d_win = {std::int16_t(r.bottom - r.top - 10), std::int16_t(r.right - r.left - 10),
                        std::int16_t(r.left + 5), std::int16_t(r.top + 5)};
        make_3d_map(&stars_3d_bmap, Stars_3d_win.width, Stars_3d_win.height);
    }
    if (flags & 8)
        release_3d_map(&stars_3d_bmap);
}

void init_stars_3d_window(State_str* state, long win)
{
    // The object list outlives the window, so only the first opening reads the file.
    if (!Stars_3d_objlist[0])
        initobjlist("stars_3d.txt", Stars_3d_objlist);
    // Must come before init_gen_3d_viewpoint, which takes the map size worked out here.
    init_stars_3d_display(state, win, 1);
    Stars_roty = kStartTilt;
    Stars_rotz = kStartSpin;
    init_gen_3d_viewpoint(&Viewp, Stars_3d_win.width, Stars_3d_win.height);
    // One radio button is lit: first names win over second names, and with both switches off it is
    // the button for no names.
    const long radio = Stars_3D_labels ? kS3FirstNames : Stars_3D_names ? kS3SecondNames : kS3NoNames;
    for (long item = kS3FirstNames; item <= kS3NoNames; ++item)
        set_mex_valueX(win, item, item == radio ? 1 : 0);
    set_checkbox_itemX(win, kS3Lines, Stars_3D_lines ? 1 : 0);
}

void build_stars_3d_window(State_str* state, long win)
{
    DialogPtr dialog = window_dialog(win);
    if (!dialog)
        return;
    set_dsurfX(win);
    UpdateDialogItems(dialog);
    Draw3DLines(dialog, kDownLines, kAcrossLines);
    highlight_buttonX(win, kS3Close);
    Beveled_box_attrs_str box{};
    init_bbox_attrs(&box, 15, 19, -1, 64, -3, 3);
    // Growing the map by 5 pixels on each side gives back the rectangle of the map item, so the
    // frame surrounds the picture and the copied map does not cover its edge.
    draw_beveled_box(win, Stars_3d_win.left - 5, Stars_3d_win.top - 5, Stars_3d_win.width + 10,
                     Stars_3d_win.height + 10, &box);
    rotate_stars_3d(state, win, 0, 0);
}

// Releases only the off-screen map; the object list, range and switches stay for the next opening.
void close_stars_3d_window(State_str* state, long win)
{
    init_stars_3d_display(state, win, 8);
}

void rotate_stars_3d(State_str* state, long win, double tilt_step, double spin_step)
{
    if (!win_open(win) || !stars_3d_bmap)
        return;
    // The tilt stops at a quarter turn either way, so a drag cannot tip the map over, while the
    // spin runs on and is brought back into one turn.
    Stars_roty = std::clamp(Stars_roty + tilt_step, -kQuarterTurn, kQuarterTurn);
    Stars_rotz += spin_step;
    adjust_angle_rads(&Stars_rotz);
    // The whole picture is finished off screen before the copy, so the window does not show it
    // half drawn.
    display_stars_3d(state, kMap, &Viewp, Stars_roty, Stars_rotz);
    copy_3d_map(stars_3d_bmap, win, Stars_3d_win.left, Stars_3d_win.top, Stars_3d_win.width, Stars_3d_win.height);
}

void display_stars_3d(State_str*, long surface, Viewpoint_str* vp, double tilt, double spin)
{
    Object_3d_str* stars = Stars_3d_objlist[0].get();
    Object_3d_str* rings = Stars_3d_objlist[1].get();
    draw_rectX(surface, 0, 0, vp->width, vp->height, kBackground);
    if (stars && rings) {
        // The objects are pushed away from the viewer by one and a half times the range: 250 puts
        // them at 375, 1000 at 1500. A larger range thus makes the map look smaller.
        const std::int32_t d = trunc_to_i32(Stars_3D_distance * 1.5);
        stars->position.x = d;
        // The rings take the stars' y and z as well, so that both objects turn about one common
        // centre.
        rings->position = {d, stars->position.y, stars->position.z};
        turn_object(stars, tilt, spin);
        turn_object(rings, tilt, spin);
        draw_stars_3d(surface, vp, stars, kDrawFar);
        draw_3d_vector_object(surface, vp, rings, kClearProjected | kDrawNear | kDrawFar);
        draw_stars_3d(surface, vp, stars, kDrawNear);
        draw_ring_labels(surface, vp, rings);
    }
    draw_caption(surface);
}

// Stars behind the viewer (possible when the range is drawn in closely) are not drawn: their
// projection would land mirrored inside the map.
void draw_stars_3d(long surface, Viewpoint_str* vp, Object_3d_str* o, long flags)
{
    if (!o || !(o->group_mask & 1))
        return;
    const Long_point_str d{o->position.x - vp->eye.x, o->position.y - vp->eye.y, o->position.z - vp->eye.z};
    if (flags & kClearProjected)
        for (Screen_point_str& p : o->screen)
            p.x = kNotProjected;
    // The optional lists run parallel to the model's vertices and share the index i. An empty list
    // means the object lacks that property, so each is tested before it is indexed.
    for (std::size_t i = 0; i < o->model.size(); ++i) {
        const Long_point_str& t = o->transformed[i];
        // Turned x counts away from the viewer, so above zero means beyond the map's centre. It
        // also picks the dimmer or brighter variant of the colours below.
        const bool far = t.x > 0;
        if (!((flags & kDrawNear) || ((flags & kDrawFar) && far)))
            continue;
        // At a range of 250, stars with a distance above 500 are left out.
        if (!o->distances.empty() && o->distances[i] > 2 * Stars_3D_distance)
            continue;
        const std::int32_t X = d.x + t.x;
        if (X < 0)
            continue;
        const Screen_point_str p = project_3d_point(vp, X, d.y + t.y, d.z + t.z, false);
        if (!(p.x > 0 && p.x < vp->width && p.y > 0 && p.y < vp->height))
            continue;
        const long colour = o->vertex_colours.empty() ? (o->colour1 & 0xFF) : o->vertex_colours[i];
        const bool has_second = !o->second_names.empty() && !o->second_names[i].empty();
        // The line runs to the viewer's centre point and is drawn before the glyph, which then
        // covers its end. It needs a second name in the data, but not the switch that shows those
        // names.
        if (Stars_3D_lines && has_second)
            draw_lineX(surface, p.x, p.y, vp->centre_x, vp->centre_y, 26, 0);
        // Entry 40 is drawn as 43 beyond the centre and as 37 on the near side.
        if (star_colour(colour))
            draw_color_starX(surface, p.x, p.y, far ? colour + 3 : colour - 3);
        else
            draw_circleX(surface, p.x, p.y, 5, colour, 0, 1 | 8, 1);
        const long name_colour = far ? 25 : 68;
        if (Stars_3D_labels && !o->first_names.empty() && !o->first_names[i].empty())
            put_textX(surface, o->first_names[i].c_str(), p.x, p.y, name_colour, 69, 1, 1);
        if (Stars_3D_names && has_second)
            put_textX(surface, o->second_names[i].c_str(), p.x, p.y, name_colour, 69, 1, 1);
    }
}

void stars_3d_zoom_step(long dy)
{
    Stars_3D_distance = std::int16_t(Stars_3D_distance + dy);
    // A step of -230 from 250 gives 20, which is raised to 50.
    if (Stars_3D_distance < kMinRange)
        Stars_3D_distance = kMinRange;
}

void drag_stars_3d_window(State_str* state)
{
    constrain_mouseX(kWindow);
    follow_3d_drag(kWindow, [state](long, long dx, long dy) {
        // One pixel is one degree: 10 pixels down add 10 degrees of tilt, 10 pixels to the right
        // take 10 degrees off the spin.
        rotate_stars_3d(state, kWindow, dy * kOneDegree, -dx * kOneDegree);
    });
}

void drag_zoom_stars_3d_window(State_str* state)
{
    constrain_mouseX(kWindow);
    follow_3d_drag(kWindow, [state](long, long, long dy) {
        stars_3d_zoom_step(dy);
        redraw(state);
    });
}

void choose_stars_3d_names(State_str* state, short item, bool redraw_always)
{
    if (item < kS3FirstNames || item > kS3NoNames)
        return;
    for (long radio = kS3FirstNames; radio <= kS3NoNames; ++radio)
        set_mex_valueX(kWindow, radio, radio == item ? 1 : 0);
    // At most one switch comes out as 1; the button for no names clears both.
    const std::int16_t labels = item == kS3FirstNames, names = item == kS3SecondNames;
    const bool changed = labels != Stars_3D_labels || names != Stars_3D_names;
    Stars_3D_labels = labels;
    Stars_3D_names = names;
    if (changed || redraw_always)
        redraw(state);
}

void set_stars_3d_lines(State_str* state, short on)
{
    // The box is set before the early return, so it matches the switch even when nothing needs
    // redrawing.
    set_checkbox_itemX(kWindow, kS3Lines, on ? 1 : 0);
    if ((on != 0) == (Stars_3D_lines != 0))
        return;
    Stars_3D_lines = on ? 1 : 0;
    redraw(state);
}

void stars_3d_item_action(State_str* state, short item, long modifiers)
{
    switch (item) {
    case kS3Close: close_windowX(state, kWindow, 1); break;
    case kS3Table: show_table(state); break;
    case kS3FirstNames:
    case kS3SecondNames:
    case kS3NoNames: choose_stars_3d_names(state, item, false); break;
    // An item hit carries no new value, so the switch is flipped here; a check box message brings
    // its value and goes straight to set_stars_3d_lines.
    case kS3Lines: set_stars_3d_lines(state, Stars_3D_lines ? 0 : 1); break;
    case kS3Map:
        if (modifiers & cmdKey)
            drag_stars_3d_window(state);
        else
            drag_zoom_stars_3d_window(state);
        break;
    default: break;
    }
}

long process_stars_3d_window(State_str* state, Message_str* message, long win)
{
    static bool busy = false;
    // While one message is being handled, a nested call reports its own as handled and does
    // nothing, so a drag or a redraw is not entered twice.
    if (busy || process_window_basics(state, message, win, 1))
        return 1;
    busy = true;
    static const std::int16_t kFixedRanges[] = {150, 250, 500, 1000};
    const std::int16_t gadget = message->gadget;
    if (gadget == kCloseBoxGadget)
        close_windowX(state, win, 1);
    else if (gadget >= 4000 && gadget <= 4003) {
        // The gadget number picks the range: 4000 gives 150 and 4003 gives 1000.
        Stars_3D_distance = kFixedRanges[gadget - 4000];
        redraw(state);
    } else if (message->type == message_kind::check_box && gadget == kS3Lines)
        set_stars_3d_lines(state, message->sub);
    else if (gadget >= kS3FirstNames && gadget <= kS3NoNames)
        choose_stars_3d_names(state, gadget, true);
    else if (message->type == message_kind::item || message->type == message_kind::control)
        stars_3d_item_action(state, gadget, 0);
    // Every branch above falls through to here; a return from inside one would leave the window
    // deaf to further messages.
    busy = false;
    return 1;
}
