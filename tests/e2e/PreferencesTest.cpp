// The preferences file across real runs: the first run writes it with the sky window's place,
// a run that changes nothing leaves it alone, a saved place large enough is where the sky
// window opens, and a damaged file is set aside for a fresh one that keeps later changes.
#include "MacSrc/PREFS.h"
#include "Toolbox/ResourceFile.h"

#include "Support/Launcher.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

class Preferences : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }

    // A headless run that must end with status 0.
    void run() const
    {
        Run_result result = launch({.arguments = {"--size", "1024x768"}, .folder = folder_});
        ASSERT_EQ(result.status, 0) << result;
    }

    fs::path file() const { return folder_ / "config" / "vantrel" / "preferences.rsrc"; }

    std::vector<UInt8> bytes() const
    {
        std::ifstream in(file(), std::ios::binary);
        return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::optional<PrefStruct> stored() const
    {
        std::vector<ResourceRecord> records;
        if (!DecodeResourceFile(bytes(), records))
            return std::nullopt;
        for (const ResourceRecord& record : records)
            if (record.type == FourCC("pref") && record.id == 128 && record.data.size() == kPrefStructSize)
                return DecodePreferences(std::span<const UInt8, kPrefStructSize>(record.data.data(), kPrefStructSize));
        return std::nullopt;
    }

    void write(const PrefStruct& prefs) const
    {
        Pref_image image = EncodePreferences(prefs);
        ResourceRecord record{FourCC("pref"), 128, 0, "VTPref", std::vector<UInt8>(image.begin(), image.end())};
        std::vector<UInt8> file_image;
        ASSERT_TRUE(EncodeResourceFile(std::span(&record, 1), file_image));
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(file_image.data()), long(file_image.size()));
    }

    static long inode(const fs::path& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? long(info.st_ino) : -1;
    }

    const TempFolder folder_;
};

}  // namespace

TEST_F(Preferences, TheFirstRunSavesTheSkyWindowsPlaceAndAnUnchangedRunLeavesTheFile)
{
    ASSERT_NO_FATAL_FAILURE(run());
    std::optional<PrefStruct> first = stored();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->version, 5);
    const Rect& sky = first->window_rects[1];
    EXPECT_EQ(sky.left, 5);  // the sky window fills the screen below the menu bar, with margins
    EXPECT_EQ(sky.right, 1019);
    EXPECT_EQ(sky.bottom, 763);

    std::vector<UInt8> before = bytes();
    long written = inode(file());
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(inode(file()), written);
    EXPECT_EQ(bytes(), before);
}

TEST_F(Preferences, ASavedPlaceLargeEnoughIsWhereTheSkyWindowOpens)
{
    PrefStruct prefs = DefaultPreferences();
    prefs.window_rects[1] = Rect{100, 50, 600, 750};
    write(prefs);
    long written = inode(file());
    ASSERT_NO_FATAL_FAILURE(run());
    EXPECT_EQ(inode(file()), written);  // the window came up where it was saved: nothing changed
    std::optional<PrefStruct> after = stored();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->window_rects[1].left, 50);
    EXPECT_EQ(after->window_rects[1].bottom, 600);
}

// A damaged file (here random bytes, with the temporary file of a killed save beside it) is set
// aside, the run goes on from a fresh file, and a change of a later run is kept for the next.
TEST_F(Preferences, ADamagedFileIsSetAsideAndLaterChangesAreKept)
{
    fs::create_directories(file().parent_path());
    std::string damaged;
    for (int i = 0; i < 900; ++i)
        damaged += char(i * 7919 % 251);
    std::ofstream(file(), std::ios::binary) << damaged;
    const fs::path leftover = file().parent_path() / ".preferences.rsrc.tmp.999999999.0";
    std::ofstream(leftover) << "half a save";
    ASSERT_NO_FATAL_FAILURE(run());
    fs::path aside = file();
    aside += ".damaged";
    std::ifstream in(aside, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), damaged);
    EXPECT_FALSE(fs::exists(leftover));
    std::optional<PrefStruct> fresh = stored();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->window_rects[1].left, 5);

    // The sky window dragged 40 pixels right and 30 down by its title bar.
    std::ofstream(folder_ / "drag.script") << "wait 5\ndrag 500 34 540 64 6\nwait 5\n";
    Run_result dragged = launch(
        {.arguments = {"--size", "1024x768", "--script", (folder_ / "drag.script").string()}, .folder = folder_});
    ASSERT_EQ(dragged.status, 0) << dragged;
    ASSERT_NO_FATAL_FAILURE(run());
    std::optional<PrefStruct> kept = stored();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->window_rects[1].left, 45);
    EXPECT_EQ(kept->window_rects[1].top, fresh->window_rects[1].top + 30);
    EXPECT_FALSE(fs::exists(aside.string() + ".2")) << "the fresh file needed no repair";
}
