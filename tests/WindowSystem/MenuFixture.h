// The expert menu bar over a headless sky window (SkyFixture.h) in the horizon frame, seen
// from New York's latitude on the longest day of 2024, every window record in place and bound,
// and the readers of the menus' marks and the state's file image.
#pragma once

#include "Astronomy/Dates.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "SkyDisplay/SkyFixture.h"
#include "Support/CatalogueLists.h"
#include "Support/ScopedGlobal.h"
#include "Toolbox/ResourceLayouts.h"
#include "WindowSystem/GUICOREX_MAIN.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_LAYERS.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <array>

inline constexpr double kDegree = 1 / 57.29577951;

inline bool checked(short menu, short item)
{
    short mark = 0;
    GetItemMark(*menu_variable(menu), item, &mark);
    return mark == kCheckMark;
}

inline std::array<std::uint8_t, State_image_size> image_of(const State_str& state)
{
    std::array<std::uint8_t, State_image_size> image{};
    write_state_image(state, image);
    return image;
}

// The expert bar over a sky window in the horizon frame, seen from 40 degrees north: every
// window record in place and bound, the deep-sky lists counted as loaded.
class MenuCommands : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        for (long n = 3; n < kWindowCount; ++n)
            Windows[n] = &records_[n];
        bind_window_procs();
        state_.frame_mode = sky_frame::horizon;
        state_.latitude = 40 * kDegree;
        state_.longitude = 74 * kDegree;
        state_.time_zone = 5;
        state_.center_alt = 30 * kDegree;
        state_.center_az = 180 * kDegree;
        state_.clock_mode = 4;
        state_.time_format = 12;
        state_.star_data_mode = 1;
        set_flag(state_.flags, flag::expert_menus);
        set_flag(state_.flags, flag::dso_loaded);
        set_flag(state_.flags, flag::planets_3d);
        set_date(&state_, 2024, 6, 21, 12, 0);
        consistify_state(&state_);
        SetMenu(kExpertMenuBar);
        consistify_menusX(&state_);
    }
    void TearDown() override
    {
        for (long n = 3; n < kWindowCount; ++n)
            close_windowX(&state_, n, 0);
        end_star_trails(&state_);
        KillLandscapeList();                 // loaded by the landscape command
        free_orbit_trace_lists(own_slots_);  // made by a redraw off the Earth
        curEvent = EventRecord{};
        dispose_menu_bars();
        SkyWindow::TearDown();
    }
    void run(std::uint16_t code) { process_new_menus(&state_, code, 0, 0); }

    // No quit request from a test before, none left for the next.
    const Scoped_global<std::int32_t> no_quit_{Quit, 0};
};
