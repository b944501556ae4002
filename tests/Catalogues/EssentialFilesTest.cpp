// The catalogues the program cannot run without: a missing file (and for some a wrong header)
// ends the program through cleanup with status 1, the file named on standard error.  Each case runs in a process of its
// own, with the real end of the process.
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "Support/Bytes.h"
#include "Support/ExitGuard.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

dNode* gList = nullptr;  // kept reachable: the cases end the process while it is in use

class EssentialFiles : public TempFolders {
protected:
    static dNode* node() { return gList = init_node("list", 0, 0); }
};

}  // namespace

TEST_F(EssentialFiles, AMissingOneEndsTheProgramWithStatusOneNamingTheFile)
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
            ::testing::ExitedWithCode(1), std::string("vantrel: .*") + c.file);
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
        ::testing::ExitedWithCode(1), "dso_gala.bin");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            load_text_list(node(), ":data2:const:cnames.dat");
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "cnames.dat");
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            std::exit(load_skylines(node(), ":data2:const:outlines.bin") == 0 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "outlines.bin.*another kind")
        << "refused and reported; the start-up ends";
}

// The data build lists its files in data/SOURCES of the program folder: a file of the list
// that ends the program says how to build the data again, unless the user's own copy is the
// one that was read.
TEST_F(EssentialFiles, AFileOfTheDataBuildSaysHowToBuildItAgain)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    put(program("data/SOURCES"), "FILES\ndata2/const/cnames.dat: 89 names\n    from somewhere\n");
    put(program("data2/const/cnames.dat"), "5 1\n");
    put(user("data2/misc/starnmes.dat"), "5 1\n");
    struct {
        const char* path;
        bool hint;
    } cases[] = {
        {":data2:const:cnames.dat", true},
        {"data2:const:cnames.dat", true},
        {":data2:misc:starnmes.dat", false},   // the user's own
        {":data2:const:outlines.bin", false},  // not in the list
    };
    using ::testing::AllOf, ::testing::HasSubstr, ::testing::Not;
    const std::string hint = "./build.sh run builds the data folders again";
    for (const auto& c : cases) {
        std::string line = std::string("vantrel: The file ") + c.path + " cannot be used: it is cut short.";
        EXPECT_EXIT(
            {
                SetExitToShellHandler(nullptr);
                end_for_bad_file(c.path, "it is cut short");
                std::exit(3);
            },
            ::testing::ExitedWithCode(1),
            AllOf(HasSubstr(line), c.hint ? ::testing::Matcher<const std::string&>(HasSubstr(hint))
                                          : ::testing::Matcher<const std::string&>(Not(HasSubstr(hint)))))
            << c.path;
    }
}
