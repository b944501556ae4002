// The real program over data folders with one of the files it cannot run without deleted,
// cut to half its length, zeroed or with a header byte flipped: it says which file (on
// standard error too, with how to build the data again) and ends with status 1, never with a
// crash and never with a sky drawn from half its data.  A file it can go on without (a help
// file, a calendar year, a picture of the bridge) that is missing or damaged is said once, with
// how to build it again, when the command that reads it is chosen, and the run goes on.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Damage { deleted, halved, zeroed, flipped, random };

const char* name_of(Damage damage)
{
    switch (damage) {
    case Damage::deleted: return "deleted";
    case Damage::halved: return "halved";
    case Damage::zeroed: return "zeroed";
    case Damage::flipped: return "flipped";
    case Damage::random: return "random";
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
    for (const char* top : {"data1", "data2", "data3", "docs", "GAME"}) {
        fs::create_directories(root / top);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build / top)) {
            const fs::path relative = entry.path().lexically_relative(build);
            if (entry.is_directory())
                fs::create_directories(root / relative);
            else if (relative != damaged)
                fs::create_symlink(entry.path(), root / relative);
        }
    }
    if (damage == Damage::deleted)
        return;
    std::ifstream in(build / damaged, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (damage == Damage::halved)
        bytes.resize(bytes.size() / 2);
    else if (damage == Damage::zeroed)
        bytes.assign(bytes.size(), '\0');
    else if (damage == Damage::random)
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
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

namespace {

// A data file the program goes on without, the menu command that reads it, the damages that show
// (half a text file still reads as text) and how to build it again.
struct Optional_file {
    std::string path;  // below the program folder
    short menu, item;
    std::vector<Damage> damages;
    const char* rebuild;
};

std::string this_years_calendar()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return "data2/calendar/mnth" + std::to_string(1900 + local.tm_year) + ".cal";
}

size_t count_of(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The command chosen twice, each time with a box said dismissed, then the quit request.
Run_result choose_twice(const Optional_file& file, const fs::path& folder, Backend backend)
{
    const bool window = backend == Backend::window;
    const std::string settle = window ? "wait 90\n" : "wait 20\n";
    std::string script = window ? "wait 180\n" : "wait 40\n";
    {
        const Menu_places places{1280, 800, VANTREL_BINARY_DIR};
        for (int i = 0; i < 2; ++i)
            script += places.choose(file.menu, file.item, settle) + "key escape\n" + settle;
    }
    std::ofstream(folder / "run.script") << script << "quit\n";
    return launch({.arguments = {"--root", (folder / "program").string(), "--size", "1280x800", "--script",
                                 (folder / "run.script").string()},
                   .folder = folder,
                   .backend = backend,
                   .limit = std::chrono::seconds(120)});
}

void expect_said_once(const Optional_file& file, Damage damage, const Run_result& run)
{
    const std::string what = file.path + " " + name_of(damage);
    const std::string name = fs::path(file.path).filename().string();
    EXPECT_EQ(run.status, 0) << what << ": " << run;
    EXPECT_EQ(count_of(run.err, "vantrel: Could not use "), 1u) << what << ": " << run.err;
    EXPECT_EQ(count_of(run.err, name + " ("), 1u) << what << ": " << run.err;
    EXPECT_NE(run.err.find(file.rebuild), std::string::npos) << what << ": " << run.err;
}

const char* const kDataRebuild = "./build.sh run builds the data folders again";
const char* const kHelpRebuild = "./build.sh run builds them again";
constexpr short kInfo = 133, kMonthCalendar = 1, kExtras = 135, kBridgeMode = 11, kHelp = 139, kProgramHelp = 1;

class DamagedOptionalData : public ::testing::TestWithParam<Optional_file> {};

}  // namespace

TEST_P(DamagedOptionalData, IsSaidOnceAndTheRunGoesOn)
{
    const Optional_file file = GetParam();
    for (Damage damage : file.damages) {
        const TempFolder folder;
        make_program_folder(folder / "program", file.path, damage);
        expect_said_once(file, damage, choose_twice(file, folder, Backend::headless));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFileReadOnRequest, DamagedOptionalData,
    ::testing::Values(Optional_file{"docs/orvel.hlp",
                                    kHelp,
                                    kProgramHelp,
                                    {Damage::deleted, Damage::halved, Damage::zeroed, Damage::random},
                                    kHelpRebuild},
                      Optional_file{
                          this_years_calendar(), kInfo, kMonthCalendar, {Damage::zeroed, Damage::random}, kDataRebuild},
                      Optional_file{"GAME/console.png",
                                    kExtras,
                                    kBridgeMode,
                                    {Damage::deleted, Damage::halved, Damage::zeroed, Damage::random},
                                    kDataRebuild}),
    [](const ::testing::TestParamInfo<Optional_file>& info) {
        std::string name = fs::path(info.param.path).stem().string();
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(DamagedOptionalData, InAWindowAMissingHelpFileIsSaidOnce)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    const Optional_file file{"docs/orvel.hlp", kHelp, kProgramHelp, {Damage::deleted}, kHelpRebuild};
    const TempFolder folder;
    make_program_folder(folder / "program", file.path, Damage::deleted);
    expect_said_once(file, Damage::deleted, choose_twice(file, folder, Backend::window));
}
