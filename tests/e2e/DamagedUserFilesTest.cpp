// The user's own files damaged under the real program (zeroed, emptied, random bytes, cut to
// half, a field's byte flipped): each is said once, on standard error as in its box, and set
// aside as NAME.damaged with its bytes before anything replaces it, and the run goes on with what
// is sound (the copy installed with the program, or what could be read of the file).  Headless,
// and one in a window under Xvfb.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kFile = 128, kSavedSkies = 8, kLoadOrbits = 9;
constexpr short kOpenSky = 2, kAsteroids = 1, kComets = 2;

enum class Damage { zeroed, emptied, random, halved, flipped };

const char* name_of(Damage damage)
{
    switch (damage) {
    case Damage::zeroed: return "zeroed";
    case Damage::emptied: return "emptied";
    case Damage::random: return "random";
    case Damage::halved: return "halved";
    case Damage::flipped: return "flipped";
    }
    return "";
}

std::string bytes_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string damaged(std::string bytes, Damage damage)
{
    switch (damage) {
    case Damage::zeroed: return std::string(bytes.size(), '\0');
    case Damage::emptied: return {};
    case Damage::random:
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
        return bytes;
    case Damage::halved: return bytes.substr(0, bytes.size() / 2);
    case Damage::flipped:
        bytes[6 + 0x128] = char(bytes[6 + 0x128] ^ 0xFF);  // the sign and exponent of the field of view
        return bytes;
    }
    return bytes;
}

// A user's file: where it lives below the program folder, the sound file it is made from, and
// the menu command that reads it (none: the start reads it).
struct User_file {
    const char* path;
    const char* sound;
    short parent_item = 0, item = 0;
    bool is_list = false;
};

size_t count_of(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The complete lines of `list` that lie within its first `length` bytes.
std::string whole_lines_within(const std::string& list, size_t length)
{
    return list.substr(0, list.rfind('\n', length - 1) + 1);
}

class DamagedUserFiles : public ::testing::TestWithParam<User_file> {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "events" / "eventsxr.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }

    // A run over the damaged copy of the file in the user's folder: the command that reads it is
    // chosen twice (a box said is dismissed, then the chooser), and the run quits.
    Run_result run(const User_file& file, const std::string& bytes, const fs::path& folder, Backend backend) const
    {
        const fs::path users = folder / "data" / "vantrel" / file.path;
        fs::create_directories(users.parent_path());
        std::ofstream(users, std::ios::binary) << bytes;
        const bool window = backend == Backend::window;
        const std::string settle = window ? "wait 60\n" : "wait 10\n";
        std::string script = window ? "wait 180\nkey escape\n" : "wait 40\nkey escape\n";
        if (file.item) {
            const Menu_places places(1280, 800, kBuild);
            for (int i = 0; i < 2; ++i)
                script += places.choose_sub(kFile, file.parent_item, file.item, settle) + "key escape\n" + settle +
                          "key escape\n" + settle;
        }
        std::ofstream(folder / "run.script") << script << settle << "quit\n";
        return launch({.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script",
                                     (folder / "run.script").string()},
                       .folder = folder,
                       .backend = backend});
    }

    // Said once, set aside with its bytes, and what stands in its place afterwards.
    void check(const User_file& file, Damage damage, const std::string& bytes, const fs::path& folder,
               const Run_result& result) const
    {
        const std::string what = std::string(file.path) + " " + name_of(damage);
        const fs::path users = folder / "data" / "vantrel" / file.path;
        ASSERT_EQ(result.status, 0) << what << ": " << result;
        EXPECT_EQ(count_of(result.err, "vantrel: Could not use "), 1u) << what << ": " << result.err;
        EXPECT_EQ(count_of(result.err, users.string() + " ("), 1u) << what << ": " << result.err;
        EXPECT_EQ(count_of(result.err, "It was set aside as " + users.string() + ".damaged."), 1u)
            << what << ": " << result.err;
        ASSERT_TRUE(fs::exists(users.string() + ".damaged")) << what;
        EXPECT_EQ(bytes_of(users.string() + ".damaged"), bytes) << what;
        EXPECT_FALSE(fs::exists(users.string() + ".damaged.2")) << what;
        const std::string sound = bytes_of(kBuild / file.sound);
        if (file.is_list && damage == Damage::halved)
            EXPECT_EQ(bytes_of(users), whole_lines_within(sound, bytes.size()))
                << what << ": the lines that could be read, written anew";
        else if (std::string(file.path) == "data2/events/startup.sta")
            EXPECT_EQ(fs::file_size(users), 6u + 1344u) << what << ": the sky saved at the end";
        else
            EXPECT_FALSE(fs::exists(users)) << what << ": the installed copy is read in its place";
    }
};

TEST_P(DamagedUserFiles, EachIsSaidOnceAndSetAside)
{
    const User_file file = GetParam();
    for (Damage damage : {Damage::zeroed, Damage::emptied, Damage::random, Damage::halved, Damage::flipped}) {
        if (damage == Damage::flipped && std::string(file.path) != "data2/events/startup.sta")
            continue;
        const Run_folder folder;
        const std::string bytes = damaged(bytes_of(kBuild / file.sound), damage);
        const Run_result result = run(file, bytes, folder, Backend::headless);
        check(file, damage, bytes, folder, result);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryUserFile, DamagedUserFiles,
    ::testing::Values(User_file{"data2/genorbs/cometxr.txt", "data2/genorbs/cometxr.txt", kLoadOrbits, kComets, true},
                      User_file{"data2/genorbs/astxr.txt", "data2/genorbs/astxr.txt", kLoadOrbits, kAsteroids, true},
                      User_file{"data2/events/eventsxr.txt", "data2/events/eventsxr.txt", kSavedSkies, kOpenSky, true},
                      User_file{"data2/misc/st_prefs.txt", "data2/misc/st_prefs.txt"},
                      User_file{"data2/events/startup.sta", "data2/events/reset.sta"}),
    [](const ::testing::TestParamInfo<User_file>& info) {
        std::string name = fs::path(info.param.path).filename().string();
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

TEST_F(DamagedUserFiles, InAWindowADamagedListIsSaidOnceAndSetAside)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    const User_file file{"data2/genorbs/cometxr.txt", "data2/genorbs/cometxr.txt", kLoadOrbits, kComets, true};
    const Run_folder folder;
    const std::string bytes = damaged(bytes_of(kBuild / file.sound), Damage::random);
    const Run_result result = run(file, bytes, folder, Backend::window);
    check(file, Damage::random, bytes, folder, result);
}

}  // namespace
