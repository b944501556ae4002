// Sky-chart printing (see PrintChart.h).  Owns Abort_the_print_job and the re-entry guard.
#include "ToolWindows/PrintChart.h"

#include "Astronomy/Projection.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/GSC.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_PRINTING.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "SkyDisplay/GridLines.h"
#include "SkyDisplay/GuideStars.h"
#include "SkyDisplay/OffEarthOverlay.h"
#include "SkyDisplay/SKYRENDE_SUN.h"
#include "SkyDisplay/STARWIN.h"
#include "SkyDisplay/SkyMarks.h"
#include "SkyDisplay/SolarSystemObjects.h"
#include "SkyDisplay/ViewGeometry.h"
#include "ToolWindows/EntryWindows.h"
#include "ToolWindows/PrintLegend.h"
#include "Toolbox/Windows.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FONTS.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_GUI.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STARS.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// Prints the sky chart on one page by pointing the printer page's window record at the print port,
// so that the ordinary display routines draw there. The dialogs run first, then the document is
// begun, and draw_page lays out a copy of the state for the paper and draws the layers, frame and
// legend. The projection globals and pick buffers are shared with the screen, so the first are
// saved and restored and the second emptied, and the sky is refreshed afterwards. Escape or the
// abort window sets Abort_the_print_job, which is polled between layers and cancels the document.
std::int16_t Abort_the_print_job = 0;

namespace {

constexpr long kPage = win::printer_page;
constexpr long kBlack = 64;
constexpr long kCopyMode = 8;
constexpr long kAbortItem = 110;
constexpr long kEscapeKey = 27;

// Held from before the dialogs until after the screen is refreshed. It keeps a second print from
// starting and also tells query_print_abortX that a print is running.
std::int16_t proc_lock = 0;

// The sky window's title while the dialogs are up, and back afterwards.
struct Sky_title {
    // Null when there is no sky window; give_back then does nothing. The title is kept as a Pascal
    // string, read and written through the Toolbox calls.
    WindowPtr sky = nullptr;
    Str255 own{};
    void lend(const char* title)
    {
        sky = window_host(win::sky);
        if (!sky)
            return;
        SelectWindow(sky);
        GetWTitle(sky, own);
        if (title)
            set_window_titleX(win::sky, title);
    }
    void give_back()
    {
        if (!sky)
            return;
        // SendBehind with null puts the window behind the others, undoing the move to the front in
        // lend.
        SendBehind(sky, nullptr);
        SetWTitle(sky, own);
    }
};

// The projection globals the page set-up changes, kept for the screen.
struct Projection_globals {
    // The globals are copied at the moment the object is made, so it has to be made before
    // set_page_geometry. There is no destructor that restores them; draw_page must call restore
    // itself.
    std::int16_t sef = Sef, ie2_y = Ie2_Y, wsf = Wsf, hsf = Hsf, xoff = Xoff, yoff = Yoff;
    double f_sef = F_Sef;
    void restore() const
    {
        Sef = sef;
        Ie2_Y = ie2_y;
        Wsf = wsf;
        Hsf = hsf;
        Xoff = xoff;
        Yoff = yoff;
        F_Sef = f_sef;
    }
};

void attach_page(GrafPtr page)
{
    // Null takes the port away and marks the page closed, so later drawing calls do not find a
    // port whose document has ended.
    if (windows_str* record = window_record(kPage)) {
        record->port = page;
        record->open = page ? 1 : 0;
    }
}

// The working copy's view spans the sky window's horizontal field across the page's width.
void set_page_geometry(State_str* copy, long w, long h)
{
    Display_str& d = copy->display;
    // For a page of 540 by 700 the centre is 270, 350 and the aspect 0.771. The casts to double
    // matter there, as whole-number division would give 0.
    d.center_x = std::int16_t(w / 2);
    d.center_y = std::int16_t(h / 2);
    d.screen_height = d.win_height = std::int16_t(h);
    d.screen_width = d.win_width = std::int16_t(w);
    d.aspect_ratio = 1.0;
    d.screen_aspect = d.win_aspect = double(w) / double(h);
    // Must come after the new sizes are stored, so that the extents belong to the page and not to
    // the screen.
    init_extents(copy);
    Xoff = d.center_x;
    Yoff = d.center_y;
}

void empty_chain(P_I_buff* head)
{
    if (!head)
        return;
    // The first block stays because the state records keep pointing at it; the rest are freed, and
    // the link is cleared so that nobody follows it into freed memory.
    free_starbuffs(head->next);
    head->next = nullptr;
    init_starbuff(head);
}

// Both records name the same pick blocks: emptied once, and both point at the first again.
void empty_pick_buffers(State_str* live, State_str* copy)
{
    empty_chain(live->star_buff_head);
    empty_chain(live->object_buff_head);
    // The copy was made with the same pointers as the live state. Resetting just one record would
    // leave the other's current pointer on a freed block.
    for (State_str* s : {live, copy}) {
        s->star_buff_cur = s->star_buff_head;
        s->star_buff_count = 0;
        s->object_buff_cur = s->object_buff_head;
        s->object_buff_count = 0;
    }
}

bool on(const State_str* s, Flag_bit bit)
{
    return flag_on(s->flags, bit);
}

void solar_system(State_str* copy)
{
    for (long slot : {long(kPlanetsSlot), long(kGenObjectsSlot), long(kSpacecraftSlot)})
        display_ss_objects(copy, kPage, slot);
}

void crosshair(long w, long h)
{
    const long cx = w / 2, cy = h / 2;
    // Each arm runs from 10 to 3 pixels off the centre, leaving the middle open so that the object
    // there is not covered.
    draw_lineX(kPage, cx - 10, cy, cx - 3, cy, kBlack, kCopyMode);
    draw_lineX(kPage, cx + 10, cy, cx + 3, cy, kBlack, kCopyMode);
    draw_lineX(kPage, cx, cy - 10, cx, cy - 3, kBlack, kCopyMode);
    draw_lineX(kPage, cx, cy + 10, cx, cy + 3, kBlack, kCopyMode);
}

// The sky layers in the print's order; false when the stars stopped the chart early.  The
// guide stars refusing a field wider than theirs leaves them out and the chart goes on.
bool draw_layers(State_str* live, State_str* copy, long w, long h)
{
    // Later layers lie over earlier ones, so moving a block changes what hides what.
    if (on(copy, flag::const_lines)) {
        const RGBColor black{0, 0, 0};
        set_rgbX(kPage, &black, nullptr);
        display_lines(copy, kPage, kConstLinesSlot, -1);
    }
    if (on(copy, flag::const_names)) {
        // A shared global and not an argument, so each text layer sets its own value just before
        // display_skytext.
        gSkytextIs = 14;
        display_skytext(copy, kPage, kConstNamesSlot, kBlack, 12, 1);
    }
    if (on(copy, flag::star_names)) {
        gSkytextIs = 16;
        display_skytext(copy, kPage, kStarNamesSlot, -1, 2, 1);
    }
    if (copy->view_mode == viewing::off_earth)
        refresh_oev(copy, kPage, kPage);
    if (on(copy, flag::ngc))
        display_dso(copy, kPage, -1, 3);
    if (on(copy, flag::messier))
        display_dso(copy, kPage, -1, 4);
    if (on(copy, flag::user_objects)) {
        gSkytextIs = 12;
        if (on(copy, flag::user_labels))
            display_skytext(copy, kPage, kUserObjectsSlot, -1, 1, 1);
        if (on(copy, flag::user_points))
            display_skytext(copy, kPage, kUserObjectsSlot, -1, 1, 2);
    }
    if (on(copy, flag::altitude_lines) && copy->view_mode == viewing::on_earth)
        draw_local_altitude(copy, kPage);
    if (on(copy, flag::ecliptic_line))
        draw_ecliptic(copy, kPage);
    if (on(copy, flag::sky_grid))
        draw_sky_grid(copy, kPage);
    if (on(copy, flag::local_grid))
        draw_local_grid(copy, kPage);
    if (on(copy, flag::equator_line))
        draw_celestial_equator(copy, kPage);
    if (on(copy, flag::stars)) {
        // Stopped either by the star routine itself or by the user; both end the chart before the
        // frame and legend.
        if (!display_ic_stars(copy, Ic_stars, kPage, 1) || query_print_abortX(live))
            return false;
        if (on(copy, flag::guide_stars) && copy->field_of_view <= kGscMaxField) {
            // The copy's bright limit is changed for the guide stars alone and taken back from the
            // live state, so that later layers see the user's value.
            copy->mag_bright_limit = 44;
            const long drawn = display_gsc(copy, kPage, -1);
            copy->mag_bright_limit = live->mag_bright_limit;
            // Zero from display_gsc may be a refusal or a stop by the user, so the abort flag
            // decides whether the chart ends.
            if (!drawn && query_print_abortX(live))
                return false;
        }
    }
    if (on(copy, flag::planets_3d))
        render_3d_planets(copy, kPage);
    const bool earth = copy->view_mode == viewing::on_earth;
    // With the landscape on, planets and horizon line come first and the images go over them, in
    // the horizon frame from the Earth. Without it, the horizon line and images come first and the
    // planets lie on top.
    if (on(copy, flag::landscape)) {
        if (earth && copy->frame_mode == sky_frame::horizon) {
            if (on(copy, flag::planets))
                solar_system(copy);
            if (on(copy, flag::horizon_line))
                draw_horizon_line(copy, kPage);
            display_images(copy, kPage);
        }
    } else {
        if (earth && on(copy, flag::horizon_line))
            draw_horizon_line(copy, kPage);
        if (earth && on(copy, flag::planets))
            display_images(copy, kPage);
        if (on(copy, flag::planets))
            solar_system(copy);
    }
    if (on(copy, flag::earth_shadow))
        draw_earths_shadow(copy, kPage, 67, 1);
    if (on(copy, flag::reticle))
        process_reticle(copy, kPage, 2);
    if (on(copy, flag::crosshair))
        crosshair(w, h);
    if (copy->star_data_mode != 1)
        process_star_data(copy, kPage, copy->star_data_mode, 1);
    if (on(copy, flag::proper_motion))
        process_proper_motion(copy, kPage);
    draw_buffered_stuff(copy, kPage);
    // Drawn after the buffered tracks so that the ground covers them as it does the sky.
    if (on(copy, flag::landscape) && copy->frame_mode == sky_frame::horizon)
        display_landscape(copy, kPage);
    // Asked once more because the layers since the stars do not test for a stop; a cancelled chart
    // gets no frame or legend.
    return !query_print_abortX(live);
}

void frame_legend_and_title(State_str* copy, long w, long h)
{
    is_point_inside_window(kPage, 0, 0, 60, 1);
    draw_boxX(kPage, 0, 0, w, h, kBlack, kCopyMode);
    draw_legend(copy, kPage, h);
    if (Page_title && Page_title[0]) {
        set_fontX(kPage, 9);
        // The title is set flush with the right edge, 14 below the frame: a text 120 wide on a
        // page of 540 starts at 420.
        const long width = get_text_widthX(kPage, Page_title);
        put_textX(kPage, Page_title, w - width, h + 14, kBlack, -1, 9, 1);
        // The title serves for one print; unless it is set again, the next page has none.
        Page_title[0] = 0;
    }
}

// The page set up and drawn; the document is ended by the caller.
void draw_page(State_str* live, GrafPtr page)
{
    // The port must be attached before the page's size is asked for or anything is drawn on it.
    attach_page(page);
    // Sizes and limits are changed in this copy, so the live display keeps its own. The pointers
    // inside are still shared with the live state.
    auto copy = std::make_unique<State_str>(*live);
    const Projection_globals kept;
    Win_specs specs{};
    get_window_specsX(&specs, kPage, 0);
    // The legend's band is taken off the height, so the chart's lower edge is also where the
    // legend begins.
    const long w = specs.width, h = specs.height - Legend_band_height;
    // A page with no room left for the chart is not drawn on, which also keeps the aspect from
    // being divided by zero.
    if (w > 0 && h > 0) {
        set_page_geometry(copy.get(), w, h);
        // The solar system's places must be worked out after the page geometry is set, because
        // those for the screen do not fit the paper.
        for (long slot : {long(kPlanetsSlot), long(kGenObjectsSlot), long(kSpacecraftSlot)})
            get_ss_screen_locations(copy.get(), slot, copy->view_mode);
        is_point_inside_window(kPage, 0, 0, 50, 1);
        if (!on(copy.get(), flag::print_pens)) {
            const RGBColor black{0, 0, 0};
            clear_windowX(kPage, &black, &black);
        }
        set_pen_widthX(kPage, 1);
        draw_boxX(kPage, 0, 0, w, h, -1, kCopyMode);
        set_pen_widthX(kPage, 0);
        // Keeps the layers inside the chart area, clear of the legend's band.
        set_window_cliprectX(kPage, 0, 0, w, h);
        zz(1);
        empty_pick_buffers(live, copy.get());
        if (draw_layers(live, copy.get(), w, h))
            frame_legend_and_title(copy.get(), w, h);
    }
    // Reached on each path, with the chart finished, stopped or left out, so the screen's
    // projection comes back.
    kept.restore();
}

// The page set-up and print dialogs as the print's first step: 0 to go on.
OSStatus run_dialogs(State_str* state)
{
    PMPrintSession context = print_context(state);
    Sky_title title;
    title.lend(Title);
    // The page set-up dialog appears when there is no page format yet; later prints reuse the one
    // kept in pageFormat.
    OSStatus err = pageFormat ? OSStatus(noErr) : DoPageSetupDialog(context, &pageFormat);
    if (err == noErr) {
        PMPrintSettings settings = print_settings(state);
        err = DoPrintDialog(context, pageFormat, &settings);
        // Stored whatever the dialog answered, since the call may have replaced the settings
        // through the pointer.
        set_print_settings(state, settings);
    }
    title.give_back();
    return err;
}

// The document with its one page; the session's error, or the cancel.
OSStatus print_document(State_str* state)
{
    PMPrintSession context = print_context(state);
    PMPrintSettings settings = print_settings(state);
    PMRect paper{}, page{};
    OSStatus err = PMGetAdjustedPaperRect(pageFormat, &paper);
    if (err == noErr)
        err = PMGetAdjustedPageRect(pageFormat, &page);
    if (err == noErr)
        err = PMSessionValidatePrintSettings(context, settings, nullptr);
    if (err == noErr)
        err = PMSessionBeginDocument(context, settings, pageFormat);
    // Nothing has been begun successfully at this point, so there is no document to end.
    if (err != noErr)
        return err;
    GrafPtr port = nullptr;
    err = PMSessionError(context);
    if (err == noErr)
        err = PMSessionBeginPage(context, pageFormat, nullptr);
    if (err == noErr)
        err = PMSessionGetGraphicsContext(context, &port);
    if (err == noErr)
        draw_page(state, port);
    // A cancel throws the whole document away and takes precedence over other errors; kPMCancel
    // goes back to the caller as the result.
    if (Abort_the_print_job) {
        PMSessionCancelDocument(context);
        return kPMCancel;
    }
    PMSessionEndPage(context);
    PMSessionEndDocument(context);
    // An error met while setting up or drawing wins over the state of the session after the
    // document has ended.
    return err != noErr ? err : PMSessionError(context);
}

}  // namespace

void dump_screen_to_printerX(State_str* state, long)
{
    if (proc_lock || !state)
        return;
    proc_lock = 1;
    Abort_the_print_job = 0;
    OSStatus err = run_dialogs(state);
    if (err == noErr) {
        GrafPtr kept = nullptr;
        // Printing makes another port current, so the one in use is remembered and set again
        // before the screen is touched.
        GetPort(&kept);
        err = print_document(state);
        SetPort(kept);
        PostPrintingErrors(err);
        // Must come before the refresh, while the page's record still holds the port of the ended
        // document.
        attach_page(nullptr);
        zz(0);
        // The pick buffers were emptied for the page, so the sky is refreshed. A cancel in the
        // dialogs has changed none of this and skips it.
        refresh_display(state);
    } else {
        PostPrintingErrors(err);
    }
    Abort_the_print_job = 0;
    proc_lock = 0;
}

void draw_buffered_stuff(State_str* state, long surface)
{
    Win_specs sky{};
    get_window_specsX(&sky, win::sky, 2);
    // The sizes become divisors just below, so a closed or empty sky window ends the drawing here.
    if (sky.width <= 0 || sky.height <= 0)
        return;
    // The tracks were recorded in sky window pixels. With a page 540 wide and a window 720 wide
    // the factor is 0.75, and x 400 becomes 300.
    const double fx = double(state->display.win_width) / sky.width;
    const double fy = double(state->display.win_height) / sky.height;
    auto px = [fx](std::int16_t x) { return long(x * fx); };
    auto py = [fy](std::int16_t y) { return long(y * fy); };
    // The head node keeps the first block in data; a block's entries run up to the first free
    // one (x -1), as the tracks fill them.
    auto each_entry = [](int slot, auto visit) {
        const dNode* head = Vt_lists[slot];
        if (!head)
            return;
        for (auto* block = static_cast<const P_I_buff*>(head->data); block; block = block->next)
            for (int i = 0; i < kPickRecords && block->stars[i].x != -1; ++i)
                visit(block->stars[i], i);
    };
    const P_I_star* start = nullptr;
    each_entry(kLinePickSlot, [&](const P_I_star& entry, int i) {
        // Entries come in pairs, the even one starting a line and the odd one ending it. The index
        // starts over in each block, and a start without an end draws nothing.
        if (i % 2 == 0) {
            start = &entry;
            return;
        }
        draw_lineX(surface, px(start->x), py(start->y), px(entry.x), py(entry.y), kBlack, kCopyMode);
    });
    each_entry(kPointPickSlot, [&](const P_I_star& entry, int) {
        // A box three pixels wide, moved back by one so that the point is at its centre.
        draw_boxX(surface, px(entry.x) - 1, py(entry.y) - 1, 3, 3, kBlack, kCopyMode);
    });
    each_entry(kDatePickSlot, [&](const P_I_star& entry, int) {
        char text[32];
        // The id packs two numbers: code 7 with id 9815 gives <7/15/98, from the remainder by 100
        // and the hundreds. Single digits are not padded.
        std::snprintf(text, sizeof text, "<%d/%d/%d", int(entry.code), int(entry.id % 100), int(entry.id / 100 % 100));
        put_textX(surface, text, px(entry.x), py(entry.y), kBlack, -1, 1, 1);
    });
}

std::int32_t query_print_abortX(State_str*)
{
    // Once set, the flag stays set until dump_screen_to_printerX clears it, so a short press of
    // Escape is enough and later calls need not poll the key. Outside a print the answer is 0.
    if (proc_lock && !Abort_the_print_job && is_key_pressedX(kEscapeKey))
        Abort_the_print_job = 1;
    return proc_lock && Abort_the_print_job ? 1 : 0;
}

long process_print_abort_window(State_str* state, Message_str* message, long window)
{
    if (!message)
        return 0;
    if (message->type == message_kind::item && message->gadget == kAbortItem)
        Abort_the_print_job = 1;
    else if (message->type == message_kind::window && message->sub == kCloseRequest)
        close_windowX(state, window, 0);
    else if (message->type == message_kind::window && message->sub == kRepaint)
        refresh_window(state, window);
    return 0;
}
