// The catalogues the program cannot run without: a missing file (and for some a wrong header)
// ends the program through cleanup, with the file named.  Each case runs in a process of its
// own, with the real end of the process.
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "Support/Bytes.h"
#include "Support/ExitGuard.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <functional>
#include <string>

namespace {

dNode* gList = nullptr;  // kept reachable: the cases end the process while it is in use

class EssentialFiles : public TempFolders {
protected:
    static dNode* node() { return gList = init_node("list", 0, 0); }
};

}  // namespace

TEST_F(EssentialFiles, AMissingOneEndsTheProgramNamingTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct {
        const char* file;
        std::function<void()> load;
    } cases[] = {
        {"ic_stars.bin", [] { load_ic_stars(":data1:ic_stars:ic_stars.bin"); }},
        {"plt_orbs.dat", [] { build_orb_el_list(node(), ":data2:pltorbel:plt_orbs.dat"); }},
        {"mercury.orb", [] { load_orbital_trace(node(), kDirOrbits, "mercury.orb"); }},
        {"dso_gala.bin", [] { load_dso_list(node(), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200); }},
        {"outlines.bin", [] { load_skylines(node(), ":data2:const:outlines.bin"); }},
        {"cnames.dat", [] { load_text_list(node(), ":data2:const:cnames.dat"); }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                SetExitToShellHandler(nullptr);
                c.load();
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), c.file);
    }
}

TEST_F(EssentialFiles, AWrongHeaderEndsTheProgramOnlyWhereItMustHaveItsData)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Bytes other{false};
    other.header(77, 1);
    put(program("data2/dso/dso_gala.bin"), other.data);
    put(program("data2/const/outlines.bin"), other.data);
    put(program("data2/const/cnames.dat"), "77 1\n");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            load_dso_list(node(), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200);
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "dso_gala.bin");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            load_text_list(node(), ":data2:const:cnames.dat");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "cnames.dat");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            std::exit(load_skylines(node(), ":data2:const:outlines.bin") == 0 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}
