// The real program over data folders with one of the files it cannot run without deleted,
// cut to half its length, zeroed or with a header byte flipped: it says which file (on
// standard error too, with how to build the data again) and ends with status 1, never with a
// crash and never with a sky drawn from half its data.
#include "Support/Launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Damage { deleted, halved, zeroed, flipped };

const char* name_of(Damage damage)
{
    switch (damage) {
    case Damage::deleted: return "deleted";
    case Damage::halved: return "halved";
    case Damage::zeroed: return "zeroed";
    case Damage::flipped: return "flipped";
    }
    return "";
}

// A program folder of links to the built program's files, but for `damaged` (a path below the
// build folder), which is missing or a damaged copy.
void make_program_folder(const fs::path& root, const fs::path& damaged, Damage damage)
{
    const fs::path build = VANTREL_BINARY_DIR;
    fs::create_directories(root);
    fs::create_symlink(build / "vantrel.rsrc", root / "vantrel.rsrc");
    fs::create_directory_symlink(build / "data", root / "data");
    for (const char* top : {"data1", "data2", "data3"})
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build / top)) {
            const fs::path relative = entry.path().lexically_relative(build);
            if (entry.is_directory())
                fs::create_directories(root / relative);
            else if (relative != damaged)
                fs::create_symlink(entry.path(), root / relative);
        }
    if (damage == Damage::deleted)
        return;
    std::ifstream in(build / damaged, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (damage == Damage::halved)
        bytes.resize(bytes.size() / 2);
    else if (damage == Damage::zeroed)
        bytes.assign(bytes.size(), '\0');
    else
        bytes[1] = char(bytes[1] ^ 0xFF);
    std::ofstream(root / damaged, std::ios::binary) << bytes;
}

struct Essential_file {
    const char* path;  // below the program folder
    bool checked;      // a header and contents that show a flipped header byte or a cut
};

class DamagedData : public ::testing::TestWithParam<Essential_file> {};

}  // namespace

TEST_P(DamagedData, EndsWithStatusOneNamingTheFile)
{
    const Essential_file file = GetParam();
    const std::string name = fs::path(file.path).filename().string();
    for (Damage damage : {Damage::deleted, Damage::halved, Damage::zeroed, Damage::flipped}) {
        if ((damage == Damage::flipped || damage == Damage::halved) && !file.checked)
            continue;
        const TempFolder folder;
        make_program_folder(folder / "program", file.path, damage);
        Run_result run = launch({.arguments = {"--root", (folder / "program").string()},
                                 .folder = folder,
                                 .limit = std::chrono::seconds(60)});
        EXPECT_EQ(run.status, 1) << name << " " << name_of(damage) << ": " << run;
        EXPECT_NE(run.err.find("vantrel: "), std::string::npos) << run;
        EXPECT_NE(run.err.find(name), std::string::npos) << name << " " << name_of(damage) << ": " << run;
        EXPECT_NE(run.err.find("./build.sh run builds the data folders again"), std::string::npos) << run;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEssentialFile, DamagedData,
    ::testing::Values(Essential_file{"data1/ic_stars/ic_stars.bin", true},
                      Essential_file{"data2/const/outlines.bin", true}, Essential_file{"data2/const/cnames.dat", true},
                      Essential_file{"data2/misc/starnmes.dat", true},
                      Essential_file{"data2/pltorbel/plt_orbs.dat", true},
                      Essential_file{"data2/dso/messpneb.bin", true}, Essential_file{"data2/dso/messgala.bin", true},
                      Essential_file{"data2/dso/messsclu.bin", true}, Essential_file{"data2/dso/messbneb.bin", true},
                      Essential_file{"data2/dso/dso_pneb.bin", true}, Essential_file{"data2/dso/dso_gala.bin", true},
                      Essential_file{"data2/dso/dso_sclu.bin", true}, Essential_file{"data2/dso/dso_bneb.bin", true},
                      Essential_file{"data2/user/user_obj.dat", true},
                      Essential_file{"data2/misc/messages.txt", false}),
    [](const ::testing::TestParamInfo<Essential_file>& info) {
        std::string name = fs::path(info.param.path).filename().string();
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// Where no data build made the folders (an installed program has no data/SOURCES), the end
// says nothing of building them.
TEST(DamagedData, AnInstalledProgramDoesNotOfferToBuildItsData)
{
    const TempFolder folder;
    make_program_folder(folder / "program", "data2/const/cnames.dat", Damage::deleted);
    fs::remove(folder / "program" / "data");
    Run_result run = launch({.arguments = {"--root", (folder / "program").string()}, .folder = folder});
    EXPECT_EQ(run.status, 1) << run;
    EXPECT_NE(run.err.find("cnames.dat"), std::string::npos) << run;
    EXPECT_EQ(run.err.find("build.sh"), std::string::npos) << run;
}
