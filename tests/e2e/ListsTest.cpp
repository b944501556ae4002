// The user's lists in the real program, driven through the menus by the event script: a sky
// saved as an event is listed under its title; the chooser of saved skies deletes an entry
// only once the question is answered, and the events list file follows.  Headless and in a
// window.
#include "Support/Launcher.h"
#include "Support/MenuPlaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;
constexpr short kWidth = 1280, kHeight = 800;
// The first number is the menu's id, the second the File item that opens the submenu; the next two
// constants are items of that submenu.
constexpr short kFile = 128, kSavedSkies = 8;
constexpr short kOpenSky = 2, kSaveAsEvent = 4;
constexpr short kSaveEventDialog = 222, kChooserDialog = 221;
constexpr short kEntryField = 3, kEntrySave = 1;
constexpr short kChooserCancel = 2, kChooserDelete = 4;

// A file that cannot be opened gives an empty string, so a missing list shows up in the checks on
// its text.
std::string text_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Lists : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "events" / "eventsxr.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
    void save_then_delete(Backend backend);
    const Run_folder folder_;
};

// The script saves first and deletes second, in one run, so the list read afterwards must show
// both changes. No entry is clicked in the chooser, so Delete falls on the first one; Return then
// answers the question, and Cancel closes the chooser before the quit.
void Lists::save_then_delete(Backend backend)
{
    const bool window = backend == Backend::window;
    Menu_places places(kWidth, kHeight, kBuild);
    ASSERT_TRUE(places.ok());
    const std::string settle = window ? "wait 60\n" : "wait 10\n";
    const std::string script =
        (window ? "wait 180\n" : "wait 40\n") + places.choose_sub(kFile, kSavedSkies, kSaveAsEvent, settle) + "click " +
        at(places.dialog_item(kSaveEventDialog, kEntryField)) + "\n" + settle + "type Quiz night\n" + settle +
        "click " + at(places.dialog_item(kSaveEventDialog, kEntrySave)) + "\n" + settle +
        places.choose_sub(kFile, kSavedSkies, kOpenSky, settle) + "click " +
        at(places.dialog_item(kChooserDialog, kChooserDelete)) + "\n" + settle + "key return\n" + settle + "click " +
        at(places.dialog_item(kChooserDialog, kChooserCancel)) + "\n" + settle + "quit\n";
    std::ofstream(folder_ / "run.script") << script;
    const Run_result run = launch(
        {.arguments = {"--root", kBuild.string(), "--size", "1280x800", "--script", (folder_ / "run.script").string()},
         .folder = folder_,
         .backend = backend});
    ASSERT_EQ(run.status, 0) << run;

    const fs::path events = folder_ / "data" / "vantrel" / "data2" / "events";
    const std::string list = text_of(events / "eventsxr.txt");
    // An empty list would pass this check too; the two searches after it, for an entry that must
    // remain and for the new title, rule that out.
    EXPECT_EQ(list.find("gal_jup "), std::string::npos) << "the first entry was deleted after the question:\n" << list;
    EXPECT_NE(list.find("eclip27 Total solar eclipse"), std::string::npos) << list;
    const size_t saved = list.find(" Quiz night\n");
    ASSERT_NE(saved, std::string::npos) << "the saved sky is listed under its title:\n" << list;
    // The stub is the text between the line's start and the space before the title. In "a b\nxx
    // Quiz night\n" the title is found at 6 and the newline before it at 3, so two characters from
    // 4 give "xx". On the first line rfind returns npos, and the unsigned wrap-around makes the
    // start 0 and the length `saved`.
    const std::string stub = list.substr(list.rfind('\n', saved) + 1, saved - list.rfind('\n', saved) - 1);
    // The saved sky must be exactly 1350 bytes; file_size throws if the file is missing, which
    // also fails the test.
    EXPECT_EQ(fs::file_size(events / (stub + ".sta")), 6u + 1344u) << stub;
    EXPECT_TRUE(fs::exists(kBuild / "data2" / "events" / "gal_jup.sta")) << "an installed sky is never deleted";
}

TEST_F(Lists, ASavedSkyIsListedAndTheChooserDeletesAfterAsking)
{
    save_then_delete(Backend::headless);
}

TEST_F(Lists, ASavedSkyIsListedAndTheChooserDeletesAfterAskingInAWindow)
{
    if (!Virtual_display::available())
        GTEST_SKIP() << "no Xvfb";
    save_then_delete(Backend::window);
}

}  // namespace
