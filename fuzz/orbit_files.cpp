// Fuzz harness of the orbit files: the first byte chooses how the rest is read.  A comet's or
// an asteroid's element file (.orb) loaded as an object of the sky and computed; a spacecraft's
// element file with its trace file after the first zero byte, loaded and computed; or an
// element file read into the orbit entry window's fields and tried from there, which writes the
// fields as the temporary orbit file and loads that.  Every object is unloaded afterwards.
#include "FuzzProgram.h"

#include "Catalogues/FIO_ORBITS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <string>

namespace {

void load_comet(std::string_view elements)
{
    fuzz_program::install(std::string(Dirs[kDirComets]) + "fuzz.orb", elements);
    load_new_ss_object(State, Dirs[kDirComets], "fuzz.orb");
}

void load_spacecraft(std::string_view elements, std::string_view trace)
{
    fuzz_program::install(std::string(Dirs[kDirSpacecraft]) + "fuzz.dat", elements);
    fuzz_program::install(std::string(Dirs[kDirOrbits]) + "fuzz.trc", trace);
    load_new_ss_object(State, Dirs[kDirSpacecraft], "fuzz.dat");
}

void try_in_orbit_window(std::string_view elements)
{
    fuzz_program::install(std::string(Dirs[kDirComets]) + "fuzz.orb", elements);
    open_windowX(State, win::new_orbit, 1, 2, nullptr);
    if (load_orbit_into_window(State, win::new_orbit, "fuzz.orb", Dirs[kDirComets]))
        new_orbit_item_action(State, kOrbTry);
    close_windowX(State, win::new_orbit, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view file = fuzz_program::text_of(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: load_comet(file); break;
    case 1: {
        const std::vector<std::string_view> files = fuzz_program::parts(data + 1, size - 1, 2);
        load_spacecraft(files[0], files[1]);
        break;
    }
    default: try_in_orbit_window(file); break;
    }
    unload_all_gen_ss_objects(State, kGenObjectsSlot);
    unload_all_gen_ss_objects(State, kSpacecraftSlot);
    return 0;
}
