// The sky a run of the real program starts with, for tests that need a particular sky rather
// than the authored first sky: startup.sta or default.sta in the run's user data folder, written
// by the program's own state-file writer.  The run keeps its own date and time and the place of its
// location file, as every start does.
#pragma once

#include "Astronomy/Dates.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"

#include <filesystem>
#include <fstream>

// The state record's own defaults: the equatorial chart centred on RA 19 h 20 min, Dec -20
// degrees, 100 degrees across, without the landscape.  Its date (which a start replaces) is one
// a load takes.
inline State_str chart_sky()
{
    State_str sky{};
    init_state_values(&sky);
    set_date(&sky, 2025, 1, 1, 22, 0);
    return sky;
}

// `name` in the run's user events folder, found there before the program's own file.
inline void give_sky_file(const std::filesystem::path& run_folder, const char* name, const State_str& sky)
{
    const std::filesystem::path events = run_folder / "data" / "vantrel" / "data2" / "events";
    std::filesystem::create_directories(events);
    const auto head = state_file_head(sky);
    std::ofstream(events / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
}

// The sky the user saved for the start.
inline void give_start_sky(const std::filesystem::path& run_folder, const State_str& sky)
{
    give_sky_file(run_folder, "startup.sta", sky);
}

// The sky of a start without a saved one, in place of the authored first sky: the user's own
// saving of a start-up sky still takes its place.
inline void give_default_sky(const std::filesystem::path& run_folder, const State_str& sky)
{
    give_sky_file(run_folder, "default.sta", sky);
}
