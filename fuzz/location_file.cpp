// Fuzz harness of the location file location.dat: any bytes are read without fault; a place
// that is taken lies on the Earth, shows in the date and time window and the location window,
// and is written and read back as the same place (the longitude one step of the reader's
// further from 0).
#include "FuzzProgram.h"

#include "ToolWindows/DateTimeWindow.h"
#include "ToolWindows/LocationWindow.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDegreesPerRadian = 57.29577951;
constexpr double kZoneLimit = 24;

bool on_the_earth(const State_str& state)
{
    return std::isfinite(state.latitude) && std::isfinite(state.longitude) && std::isfinite(state.time_zone) &&
           std::fabs(state.latitude) <= M_PI / 2 + 1e-9 && std::fabs(state.longitude) <= 2 * M_PI + 1e-6 &&
           std::fabs(state.time_zone) <= kZoneLimit && (Use_dst == 0 || Use_dst == 1);
}

void show_place()
{
    open_windowX(State, win::when_where, 1, 2, nullptr);
    open_windowX(State, win::location, 1, 2, nullptr);
    close_windowX(State, win::location, 0);
    close_windowX(State, win::when_where, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const State_str before = *State;
    const std::int16_t dst_before = Use_dst;
    State->latitude = State->longitude = State->time_zone = 1e300;
    fuzz_program::install(kLocationFile, fuzz_program::text_of(data, size));
    load_loc(kLocationFile, State);
    if (State->latitude != 1e300) {
        if (!on_the_earth(*State))
            std::abort();
        show_place();
        const State_str read = *State;
        save_loc(kLocationFile, State);
        State->latitude = 1e300;
        load_loc(kLocationFile, State);
        const double step = 2e-5 / kDegreesPerRadian;
        if (!on_the_earth(*State) || std::fabs(State->latitude - read.latitude) > 1e-9 ||
            std::fabs(State->longitude - read.longitude) > step || std::fabs(State->time_zone - read.time_zone) > 1e-6)
            std::abort();
    }
    *State = before;
    Use_dst = dst_before;
    return 0;
}
