// The information windows over the program's own dialogs and string lists: the tool-window
// table with a sky window of 600 x 400 and its back buffer, a state looking at RA 0, Dec 0 in a
// 60-degree field, the colour tables, the message-table lines the windows read, and files of
// the star data and deep-sky data formats written into the test's program folder.
#pragma once

#include "ToolWindowTable.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/GRAPHICS.h"
#include "SkyDisplay/CatalogueLayers.h"
#include "Support/Bytes.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_STARDATA.h"
#include "Toolbox/Controls.h"
#include "Toolbox/EventInput.h"
#include "Toolbox/QDOffscreen.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/INIT_STARTUP.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// The state holds its angles in radians; tests write degrees through this, so deg(60) is about
// 1.047.
inline double deg(double d)
{
    return d * M_PI / 180;
}

// A record of the star data files, field by field (little-endian); "none" values by default.
struct Star_record_fields {
    std::uint32_t hd = 0, hip = 0, sao = 0;
    // Longer or shorter text is allowed, since the writer brings it to 10 characters.
    std::string designation = "         ";
    double ra_deg = 0, dec_deg = 0;
    std::int32_t pm_ra = 0, pm_dec = 0;
    double magnitude = 5;
    std::int16_t colour_index = -99;  // x 100
    std::uint16_t spectral = 0;
    std::int8_t luminosity = 50, peculiarity = 0;
    // These go into the record as they stand. Only the position and the magnitude are scaled by
    // the writer.
    std::int16_t blue = -99, absolute = -999;
    std::int32_t distance_mpc = 0;
    std::int16_t variable_type = 0, amplitude = -9, period = 0, separation = 0, companion = 0;
};

// The order and width of these writes are the file format. A record comes to 68 bytes, so a field
// added, dropped or widened here shifts everything after it.
inline std::string star_record_bytes(const Star_record_fields& f)
{
    Bytes b(true);
    b.i32(f.hd).i32(f.hip).i32(f.sao);
    std::string designation = f.designation;
    // The designation takes exactly 10 bytes: short text is filled with spaces and long text is
    // cut.
    designation.resize(10, ' ');
    b.raw(designation);
    // Positions are stored in thousandths of a degree and rounded to the nearest, so -5.391
    // becomes -5391.
    b.i32(std::lround(f.ra_deg * 1000)).i32(std::lround(f.dec_deg * 1000)).i32(f.pm_ra).i32(f.pm_dec);
    // Two zero fields keep their places ahead of the magnitude, which is stored in hundredths: 5
    // becomes 500.
    b.i16(0).i16(0).i16(int(std::lround(f.magnitude * 100))).i16(f.colour_index).i16(f.spectral);
    // The casts keep the bits of negative values, so -1 is written as 255 and reads back as -1
    // from a signed byte.
    b.u8(std::uint8_t(f.luminosity)).u8(std::uint8_t(f.peculiarity));
    b.i16(f.blue).i16(f.absolute).i32(f.distance_mpc);
    b.i16(f.variable_type).i16(f.amplitude).i16(f.period).i16(f.separation).i16(f.companion);
    return b.data;
}

inline std::string star_file_bytes(const std::vector<Star_record_fields>& records)
{
    // The header is written once, ahead of the records; an empty list gives a file with a header
    // only.
    std::string bytes = Bytes(true).header(1, 1).data;
    for (const Star_record_fields& r : records)
        bytes += star_record_bytes(r);
    return bytes;
}

class InfoWindowTable : public ToolWindowTable {
protected:
    static constexpr short kSkyWidth = 600;
    static constexpr short kSkyHeight = 400;

    void SetUp() override
    {
        // The base class goes first, since the window records used below must already be there.
        ToolWindowTable::SetUp();
        LoadColorTables();
        ASSERT_NE(gSysColors, nullptr);
        // A Rect lists top, left, bottom, right, so the height comes before the width.
        Rect bounds{0, 0, kSkyHeight, kSkyWidth};
        ASSERT_EQ(NewGWorld(&back_, 16, &bounds, nullptr, nullptr, 0), noErr);
        // The back buffer gets a port and is marked open by hand; the state's draw_win names it as
        // the place to draw.
        records_[win::back_buffer].port = back_;
        records_[win::back_buffer].open = 1;
        // The window, the back buffer and the state's display sizes have to agree, or a point in
        // one would not be the same point in another.
        SizeWindow(records_[win::sky].window, kSkyWidth, kSkyHeight, kFalse);
        set_up_state();
        set_lines({{10, "RA"},
                   {11, "Dec"},
                   {12, "Altitude"},
                   {13, "Azimuth"},
                   {28, "Rise"},
                   {29, "Set"},
                   {32, "Does not rise"},
                   {33, "Does not set"},
                   {133, "Not known to vary"},
                   {140, "Not a double"},
                   {143, "not known"},
                   {269, "None"},
                   {44, "Classical Cepheid"},
                   {76, "Supernova"},
                   {37, "emission lines"}});
        // This is set last, when the port, the state and the texts are in place, and it is the
        // first thing cleared in TearDown().
        Ready_to_draw = 1;
    }

    void TearDown() override
    {
        Ready_to_draw = 0;
        get_star_data(0, nullptr, kStarReaderPrepare);
        // The windows are closed while the state, the chains and the back buffer still exist.
        // Numbers 0 to 2 are left alone here.
        for (long n = 3; n < kWindowCount; ++n)
            close_windowX(State, n, 0);
        // The table points into lines_, whose strings go away with the test, so each entry set has
        // to be cleared.
        for (auto& [line, text] : lines_)
            Mess[line] = nullptr;
        free_starbuffs(state_.star_buff_head);
        free_starbuffs(state_.object_buff_head);
        // The record lets go of the port before the port is disposed of, so no record is left
        // pointing at freed memory.
        records_[win::back_buffer] = windows_str{};
        DisposeGWorld(back_);
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        // The boxes of the Sun and the Moon live here; left in place, they could catch a click in
        // a later test.
        std::fill(std::begin(Misc), std::end(Misc), 0);
        Object_MN = -1;
        Flasher_x = -10;
        Ic_star_pi_idnum = -1;
        ToolWindowTable::TearDown();
    }

    void set_up_state()
    {
        State_str& s = state_;
        s.state_ready = 1;
        Display_str& d = s.display;
        d.aspect_ratio = 1;
        d.win_width = kSkyWidth;
        d.win_height = kSkyHeight;
        // The cast forces a real division: 600 / 400 gives 1.5, where whole numbers would give 1.
        d.win_aspect = double(kSkyWidth) / kSkyHeight;
        d.center_x = kSkyWidth / 2;
        d.center_y = kSkyHeight / 2;
        d.front_win = win::sky;
        d.draw_win = win::back_buffer;
        d.screen_depth = 16;
        d.color_screen = 1;
        s.frame_mode = sky_frame::equatorial;
        s.field_of_view = deg(60);
        s.time_format = 24;
        s.mag_limit = 50;
        s.mag_limit_max = 63;
        s.mag_bright_limit = 1;
        s.star_style = 3;
        // The preferences are reduced to this one 16-bit value, the colour of the empty sky. It is
        // a member of the test, so the pointer is good only while the test lives.
        s.prefs_ptr = &empty_sky_;
        set_flag(s.flags, flag::copy_to_front);
        // Each chain starts with one empty block that is both its head and its current block.
        // TearDown() frees each chain from its head.
        s.star_buff_head = s.star_buff_cur = alloc_pi_buffer();
        s.object_buff_head = s.object_buff_cur = alloc_pi_buffer();
        // This comes last because it works out values from the state filled in above.
        set_turbo_vars(&s, &s.turbo);
    }

    // The observer at `latitude` (radians), the view's trigonometry following.
    void place_at(double latitude)
    {
        state_.latitude = latitude;
        // The derived values do not follow a change of latitude by themselves, so they are worked
        // out again.
        set_turbo_vars(&state_, &state_.turbo);
    }

    // Message-table lines for the test (the rest stay empty).
    void set_lines(const std::map<int, std::string>& lines)
    {
        for (const auto& [line, text] : lines) {
            lines_[line] = text;
            // The table gets a pointer to the stored copy, not to the caller's string. A std::map
            // does not move its entries, so pointers set earlier stay good as lines are added.
            Mess[line] = lines_[line].data();
        }
    }

    // The pointer at (x, y) of the sky window's content.
    void point_at(long x, long y)
    {
        // The pointer's position is counted from the screen's corner, so the corner of the
        // window's content is added.
        const Rect sky = content(win::sky);
        Point where{};
        where.h = short(sky.left + x);
        where.v = short(sky.top + y);
        InputMouseMoved(where);
    }

    static std::string title_of(long n)
    {
        Str255 title;
        GetWTitle(Windows[n]->window, title);
        return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
    }

    // Dialog items are numbered from 1 and the vector from 0. Neither the window nor the item
    // number is checked, so the window must be open and the item must exist.
    static bool shown(long n, short item) { return !Windows[n]->dialog->items[size_t(item - 1)].hidden; }
    static bool enabled(long n, short item)
    {
        Handle handle = Windows[n]->dialog->items[size_t(item - 1)].handle;
        // An item without a handle counts as not enabled, and 255 is the highlight of a dimmed
        // control. The cast is right only for items that are controls.
        return handle && GetControlHilite(reinterpret_cast<ControlHandle>(handle)) != 255;
    }

    GWorldPtr back_ = nullptr;
    std::int16_t empty_sky_ = 18;
    std::map<int, std::string> lines_;
};
