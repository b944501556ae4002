// Fuzz harness of the catalogue loaders: the first byte chooses the loader, the second the byte
// order of a binary file; the rest, after the header the loader expects (so that no input ends
// the program for a file of another kind), is the file.  Each loader reads it into its list in
// a program folder of the harness's own, and the list is freed again whole.  A refused file is
// reported on standard error (there is no message box without the program's resources).
#include "ScratchFolder.h"

#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "Toolbox/Files.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Toolbox.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path gProgram;
State_str gState{};

void write(const char* relative, const std::string& bytes)
{
    fs::path path = gProgram / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string binary_header(int type, bool little)
{
    std::string header(6, '\0');
    header[little ? 0 : 1] = char(type);
    header[little ? 4 : 5] = 1;
    return header;
}

dNode* slot_node(int slot, const char* name, int type)
{
    return Vt_lists[slot] = init_node(name, type, 0);
}

void load(int loader, bool little, const std::string& body)
{
    switch (loader) {
    case 0:
        write("data1/ic_stars/ic_stars.bin", binary_header(1, little) + body);
        load_ic_stars(":data1:ic_stars:ic_stars.bin");
        free_ic_stars(Ic_stars);
        break;
    case 1:
        write("data2/const/outlines.bin", binary_header(2, little) + body);
        load_skylines(slot_node(kConstLinesSlot, "const. outlines", 2), ":data2:const:outlines.bin");
        free_lines(kConstLinesSlot);
        break;
    case 2:
        write("data2/dso/dso_gala.bin", binary_header(9, little) + body);
        slot_node(kNgcSlot, "ngc data", 10);
        load_dso_list(add_dso_node(kNgcSlot, 1), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200);
        free_entire_dso_list(kNgcSlot);
        break;
    case 3:
        write("data2/const/cnames.dat", "5 1\n" + body);
        slot_node(kConstNamesSlot, "names", 5)->data = alloc_mo_buffer("skytext");
        load_text_list(Vt_lists[kConstNamesSlot], ":data2:const:cnames.dat");
        free_skytext(kConstNamesSlot);
        break;
    case 4:
        write("data2/const/cborders.dat", "29 1\n" + body);
        load_cborders(slot_node(kConstBordersSlot, "const. borders", 16), ":data2:const:cborders.dat");
        free_dso_list(kConstBordersSlot);
        break;
    case 5:
        write("data2/lscape/ls_defau.dat", "6 1\n" + body);
        init_landscape_list();
        KillLandscapeList();
        break;
    case 6:
        write("data2/user/usersrch.dat", "13 1\n" + body);
        load_search_list(slot_node(kUserSearchSlot, "u_search_objs", 13), ":data2:user:usersrch.dat");
        free_user_search_list(kUserSearchSlot);
        break;
    case 7:
        write("data2/user/na_loc.dat", "15 1\n" + body);
        slot_node(kCitiesSlot, "cities", 14)->id = 4;
        load_cities_list(Vt_lists[kCitiesSlot], ":data2:user:na_loc.dat");
        free_cities_list(4);
        free_node_chain(kCitiesSlot);
        break;
    case 8:
        write("data2/pltorbel/plt_orbs.dat", "7 3\n" + body);
        build_orb_el_list(slot_node(kPlanetsSlot, "planet data", 3), ":data2:pltorbel:plt_orbs.dat");
        free_orb_el_list();
        break;
    case 9:
        write("data2/pltorbel/orbeltab.dat", body);
        build_orb_el_tab(Oet, ":data2:pltorbel:orbeltab.dat");
        free_orb_el_tab();
        break;
    case 10:
        write("data2/orbits/mercury.orb", binary_header(11, little) + body);
        load_orbital_trace(slot_node(kPlanetTracesSlot, "orbital trace", 11), kDirOrbits, "mercury.orb");
        free_dso_list(kPlanetTracesSlot);
        break;
    case 11: {
        write("data2/genorbs/comets/c.orb", "12 2\n" + body);
        auto* object = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "gss list", 1));
        load_gen_orb_data(object, Dirs[kDirComets], "c.orb");
        free_orbit_str(object);
        break;
    }
    case 12:
        write("data2/genorbs/spccrft/s.dat", "18 2\n" + body);
        load_isat_data(slot_node(kSpacecraftSlot, "isat data", 12), "s.dat");
        free_isat_list(kSpacecraftSlot);
        break;
    case 13:
        write("data2/misc/sintable.dat", body);
        load_trig_table();
        free_X(Trig_table);
        Trig_table = nullptr;
        break;
    default: break;
    }
}

constexpr int kLoaders = 14;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gProgram = fuzz_program::make_scratch_folder();
    ToolboxStartHeadless(640, 480);
    SetDefaultFolder(gProgram);
    set_user_folderX("");
    init_dirsX(nullptr);
    // A loader that gives up on a file ends the program only through the start-up's checks, which
    // the harness does not run; should one end it all the same, the run goes on.
    SetExitToShellHandler([] {});
    State = &gState;
    init_state_str(&gState);
    std::atexit([] {
        std::string message;
        ToolboxStop(&message);
        free_dirsX();
        fs::remove_all(gProgram);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    load(data[0] % kLoaders, (data[1] & 1) != 0, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
