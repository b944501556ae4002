// The tool-window table with the almanac's needs: the nine planets loaded from the element
// files of the planet fixture, the display names of the bodies and the weekdays, and a place
// and instant set on the live state with its solar system computed.
#pragma once

#include "ToolWindowTable.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/PlanetLists.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Support/CatalogueLists.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

class AlmanacWindows : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        static const char* const kBodies[] = {"Mercury", "Venus",   "Earth", "Mars", "Jupiter", "Saturn",
                                              "Uranus",  "Neptune", "Pluto", "Sun",  "Moon"};
        for (int i = 0; i < Body_name_count; ++i)
            locPnames[i] = const_cast<char*>(kBodies[i]);
        static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
        for (int i = 0; i < 7; ++i)
            Days[i] = const_cast<char*>(kDays[i]);
        put_program_file("data2/pltorbel/plt_orbs.dat", planet_fixture::planet_file());
        put_program_file("data2/pltorbel/orbeltab.dat", planet_fixture::element_table());
        state_.time_format = 24;
        at(51.5, 0, 0);
        ut(2024, 3, 10, 21, 0);
        init_orbit_el_lists();
        update_ss_objects(State, viewing::on_earth);
    }
    void TearDown() override
    {
        free_orb_el_list();
        free_orb_el_tab();
        free_isat_list(kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        for (char*& name : locPnames)
            name = nullptr;
        for (char*& day : Days)
            day = nullptr;
        free_orbit_trace_lists();  // made by loading an event's sky
        free_X(Mess[9]);           // the distance unit's name a loaded sky sets
        Mess[9] = nullptr;
        ToolWindowTable::TearDown();
    }

    // Latitude and east longitude in degrees, the zone in hours west.
    void at(double latitude, double east_longitude, double zone)
    {
        state_.latitude = latitude * Deg_to_rad;
        state_.longitude = -east_longitude * Deg_to_rad;
        state_.time_zone = zone;
        set_turbo_vars(State, &state_.turbo);
        complete_date_info(State, &state_.gmt_date);
    }
    void ut(int year, int month, int day, int hour = 0, int minute = 0)
    {
        state_.gmt_date = Date_str{};
        init_date_str(&state_.gmt_date, year, month, day, hour);
        state_.gmt_date.minute = std::int16_t(minute);
        complete_date_info(State, &state_.gmt_date);
    }
    // The state's instant as a Julian date (UT).
    double jd() const { return 2444238.5 + state_.gmt_date.day_number; }
};
