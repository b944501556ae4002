// A headless sky window for the sky display's tests: the program's resource file (colours,
// fonts), the sky window as window 1 and its back buffer as window 2, both 600 x 400, the
// default preferences, and a state record looking at RA 0, Dec 0 in the equatorial frame with
// a 60-degree field, ready to draw.  A fixture star catalogue of a few stars can be put in the
// cell table; pixels read back as palette indexes.
#pragma once

#include "Astronomy/Angles.h"
#include "Astronomy/Frames.h"
#include "Astronomy/Projection.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/PREFS.h"
#include "SkyDisplay/STARWIN.h"
#include "Toolbox/Files.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"
#include "WindowSystem/INIT_STARTUP.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

inline double deg(double d)
{
    return d * M_PI / 180;
}

// A star-sphere vector of ra, dec (radians), as the catalogue stores it.
inline Ic_star_str sky_star(double ra, double dec, std::uint8_t code, std::uint32_t id)
{
    Ic_star_str star{};
    std::int32_t x = 0, y = 0, z = 0;
    sphere_to_rect(ra, dec, Sphere_radius, &x, &y, &z);
    star.x = std::int16_t(x);
    star.y = std::int16_t(y);
    star.z = std::int16_t(z);
    star.mag_code = code;
    star.id = id;
    return star;
}

class SkyWindow : public ::testing::Test {
protected:
    static constexpr short kWidth = 600;
    static constexpr short kHeight = 400;

    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(1280, 800));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        LoadColorTables();
        ASSERT_NE(gSysColors, nullptr);
        gThePreferences = DefaultPreferences();
        State = &state_;
        Rect window_bounds{100, 100, short(100 + kHeight), short(100 + kWidth)};
        window_ = NewCWindow(nullptr, &window_bounds, reinterpret_cast<const unsigned char*>("\x03sky"), kTrue,
                             documentProc, kFirstWindowOfClass, kFalse, 0);
        records_[1].window = window_;
        records_[1].port = GetWindowPort(window_);
        records_[1].open = 1;
        Windows[1] = &records_[1];
        Rect bounds{0, 0, kHeight, kWidth};
        ASSERT_EQ(NewGWorld(&back_, 16, &bounds, nullptr, nullptr, 0), noErr);
        records_[2].port = back_;
        records_[2].open = 1;
        Windows[2] = &records_[2];
        RGBColor black{0, 0, 0};
        clear_windowX(2, &black, nullptr);
        set_up_state();
        // No planet orbits unless a test gives them: the off-Earth view would read their files.
        own_slot(kPlanetTracesSlot, &no_planet_traces_);
        std::fill(std::begin(Bright_stars), std::end(Bright_stars), Ic_star_str{});
        Ready_to_draw = 1;
    }

    void TearDown() override
    {
        Ready_to_draw = 0;
        Ic_stars = nullptr;
        for (int slot : own_slots_)
            Vt_lists[slot] = nullptr;
        free_starbuffs(state_.star_buff_head);
        free_starbuffs(state_.object_buff_head);
        for (long n = 0; n < kWindowCount; ++n)
            Windows[n] = nullptr;
        DisposeWindow(window_);
        DisposeGWorld(back_);
        DisposeCTable(gSysColors);
        DisposeCTable(gOffColors);
        gSysColors = gOffColors = nullptr;
        CloseResFile(resources_);
        State = nullptr;
        std::string message;
        ToolboxStop(&message);
    }

    void set_up_state()
    {
        State_str& s = state_;
        s.state_ready = 1;
        Display_str& d = s.display;
        d.aspect_ratio = 1;
        d.win_width = kWidth;
        d.win_height = kHeight;
        d.win_aspect = double(kWidth) / kHeight;
        d.center_x = kWidth / 2;
        d.center_y = kHeight / 2;
        Xoff = d.center_x;  // the centre of the horizon frame's tilt
        Yoff = d.center_y;
        d.front_win = 1;
        d.draw_win = 2;
        d.screen_depth = 16;
        s.frame_mode = sky_frame::equatorial;
        s.field_of_view = deg(60);
        s.mag_limit = 50;
        s.mag_limit_max = 63;
        s.mag_bright_limit = 1;
        s.star_style = 3;
        s.lock_index = -1;
        set_flag(s.flags, flag::copy_to_front);
        set_flag(s.flags, flag::stars);
        s.star_buff_head = s.star_buff_cur = alloc_pi_buffer();
        s.object_buff_head = s.object_buff_cur = alloc_pi_buffer();
        set_turbo_vars(&s, &s.turbo);
    }

    // The fixture catalogue: every star in its cell of the cell table, the cells bounded as the
    // loader bounds them.
    void use_stars(const std::vector<Ic_star_str>& stars)
    {
        stars_ = stars;
        for (auto& cell : cells_)
            cell = Ic_cell_str{0, 0, nullptr};
        for (auto& pointer : cell_index_)
            pointer = nullptr;
        std::array<std::vector<Ic_star_str>, kStarCells> grouped;
        for (const Ic_star_str& star : stars_)
            grouped[size_t(ic_star_cell(star.x, star.y, star.z))].push_back(star);
        for (int c = 0; c < kStarCells; ++c) {
            if (grouped[size_t(c)].empty())
                continue;
            cell_stars_[size_t(c)] = grouped[size_t(c)];
            cells_[size_t(c)] = Ic_cell_str{std::int16_t(grouped[size_t(c)].size()),
                                            std::int16_t(grouped[size_t(c)].size()), cell_stars_[size_t(c)].data()};
            cell_index_[size_t(c)] = &cells_[size_t(c)];
        }
        Ic_stars = cell_index_.data();
        bound_ic_cells(Ic_stars);
    }

    // The observer at a latitude and an east longitude (degrees, as an atlas gives them) at a
    // universal-time instant, with the place's trigonometry and the date's derived fields.
    void observe_from(double latitude_deg, double east_longitude_deg, const Date_str& ut)
    {
        state_.gmt_date = ut;
        state_.latitude = deg(latitude_deg);
        state_.longitude = deg(-east_longitude_deg);
        set_turbo_vars(&state_, &state_.turbo);
        complete_date_info(&state_, &state_.gmt_date);
    }

    // A level landscape at altitude 0 all round, looked at from 45 degrees north toward the
    // south with the view centre on the horizon.
    void use_flat_landscape()
    {
        for (int k = 0; k < kLandscapePoints; ++k)
            profile_[size_t(k)] = {0, std::int16_t(std::lround(k * 2 * M_PI / kLandscapePoints * 1000))};
        landscape_head_.next = &landscape_;
        landscape_.data = profile_.data();
        own_slot(kLandscapeSlot, &landscape_head_);
        state_.frame_mode = sky_frame::horizon;
        state_.latitude = deg(45);
        state_.gmt_date.lst = 2.0;
        state_.center_alt = 0;
        state_.center_az = M_PI;
        for (Flag_bit bit : {flag::landscape, flag::landscape_loaded})
            set_flag(state_.flags, bit);
        set_turbo_vars(&state_, &state_.turbo);
    }

    // The planets' orbit traces read from the data on their first need, as the program does.
    void read_planet_traces()
    {
        std::erase(own_slots_, int(kPlanetTracesSlot));
        Vt_lists[kPlanetTracesSlot] = nullptr;
    }

    // The build's data folders as the program's folder: the planets' orbits and traces are
    // read from them on their first need.
    void use_data_folders()
    {
        read_planet_traces();
        SetDefaultFolder(VANTREL_BINARY_DIR);
        init_dirsX(nullptr);
    }

    // Frees the lists read from the data folders (after the test's own slots are forgotten).
    void free_data_lists()
    {
        for (int slot : own_slots_)
            Vt_lists[slot] = nullptr;
        if (!Vt_lists[kPlanetsSlot])
            return;
        free_orb_el_list();
        for (int slot : {kSpacecraftSlot, kSpacecraftTracesSlot, kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot,
                         kSecondObjectsSlot, kGenObjectsSlot})
            free_dso_list(slot);
    }

    // A list of the test's own in slot `slot`, forgotten (not freed) at the end.
    void own_slot(int slot, dNode* head)
    {
        Vt_lists[slot] = head;
        own_slots_.push_back(slot);
    }

    static long pixel(long x, long y) { return read_pixelX(2, x, y); }

    // Where the equatorial view of the state (its centre and field across the window's width)
    // puts a place (radians), from ERFA's unit vectors: the orthographic offsets along the
    // view's east and north axes, in pixels.
    void expected_pixel(double ra, double dec, double* x, double* y) const
    {
        double p[3];
        eraS2c(ra, dec, p);
        const double ra0 = state_.center_ra, dec0 = state_.center_dec;
        double east[3] = {-std::sin(ra0), std::cos(ra0), 0};
        double north[3] = {-std::sin(dec0) * std::cos(ra0), -std::sin(dec0) * std::sin(ra0), std::cos(dec0)};
        *x = kWidth / 2 - Sphere_radius * eraPdp(p, east) / units_per_pixel();
        *y = kHeight / 2 - Sphere_radius * eraPdp(p, north) / units_per_pixel();
    }

    // Sphere units per pixel of the state's field across the window's width.
    double units_per_pixel() const
    {
        const double s = std::trunc(Sphere_radius * std::sin(state_.field_of_view / 2));
        return (2 * s + 1) / kWidth;
    }

    // The lit (non-background) pixels of the back buffer within the box around (x, y).
    static std::vector<std::pair<long, long>> lit_near(long x, long y, long half)
    {
        std::vector<std::pair<long, long>> lit;
        for (long v = y - half; v <= y + half; ++v)
            for (long u = x - half; u <= x + half; ++u)
                if (pixel(u, v) != 0)
                    lit.emplace_back(u, v);
        return lit;
    }

    static long lit_count()
    {
        long count = 0;
        for (long v = 0; v < kHeight; ++v)
            for (long u = 0; u < kWidth; ++u)
                count += pixel(u, v) != 0;
        return count;
    }

    State_str state_;
    windows_str records_[kWindowCount];
    WindowPtr window_ = nullptr;
    GWorldPtr back_ = nullptr;
    short resources_ = -1;
    std::vector<Ic_star_str> stars_;
    std::array<std::vector<Ic_star_str>, kStarCells> cell_stars_;
    std::array<Ic_cell_str, kStarCells> cells_{};
    std::array<Ic_cell_str*, kStarCells> cell_index_{};
    std::vector<int> own_slots_;
    std::array<Landscape_point_str, kLandscapePoints> profile_{};
    dNode landscape_head_{}, landscape_{};
    dNode no_planet_traces_{};
};
