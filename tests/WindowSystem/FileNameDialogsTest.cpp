// The file-name dialogs: the pattern chooses the files offered, the chosen file comes back as
// its name and full path, a cancel leaves the caller's buffers alone, saving proposes the
// caller's name, and folder paths are built from the volume name down within 255 characters.
#include "WindowSystem/GUIMISCX_FILES.h"

#include "MacSrc/MYUTILS.h"
#include "Support/FileDialogDesktop.h"
#include "Toolbox/Files.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using FileNameDialogs = FileDialogDesktop;

std::string pascal_text(const unsigned char* p)
{
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

TEST_F(FileNameDialogs, ThePatternChoosesTheFilesOffered)
{
    struct Case {
        const char* pattern;
        int downs;  // the program folder holds a.sta, b.orb and c.txt
        const char* chosen;
    } cases[] = {
        {"*.orb", 1, "b.orb"}, {"*.sta", 1, "a.sta"}, {"*.pict", 2, "b.orb"},
        {"*.txt", 3, "c.txt"}, {nullptr, 3, "c.txt"},
    };
    Str255 prompt;
    Copy2Pstr("Choose a file", prompt);
    for (const Case& c : cases) {
        keys(c.downs, "return");
        char path[256] = "";
        Str255 folder{};
        filterTypeInt = 0;
        const char* name = get_file_nameX(1, prompt, nullptr, path, folder, c.pattern, nullptr, 0);
        ASSERT_NE(name, nullptr) << (c.pattern ? c.pattern : "no pattern");
        EXPECT_STREQ(name, c.chosen);
        EXPECT_EQ(std::filesystem::path(path), program(c.chosen));
        EXPECT_EQ(pascal_text(folder), program("").string());
        EXPECT_EQ(filterTypeInt, FourCC("????"));
    }
}

TEST_F(FileNameDialogs, ACancelLeavesThePathsUntouched)
{
    keys(1, "escape");
    char path[256] = "keep";
    Str255 folder;
    Copy2Pstr("folder", folder);
    EXPECT_EQ(get_file_nameX(1, nullptr, nullptr, path, folder, "*.sta", nullptr, 0), nullptr);
    EXPECT_STREQ(path, "keep");
    EXPECT_EQ(pascal_text(folder), "folder");

    keys(0, "escape");
    EXPECT_EQ(put_file_nameX(1, "Save the sky", nullptr, path, nullptr, nullptr), 0);
    EXPECT_STREQ(path, "keep");
}

TEST_F(FileNameDialogs, SavingProposesTheCallersName)
{
    keys(0, "return");
    char path[256] = "tonight.sta";
    EXPECT_EQ(put_file_nameX(1, "Save the sky", nullptr, path, "*.sta", nullptr), 1);
    EXPECT_EQ(std::filesystem::path(path), program("tonight.sta"));
    EXPECT_FALSE(std::filesystem::exists(program("tonight.sta"))) << "the caller writes the file";
}

TEST_F(FileNameDialogs, FolderPathsRunFromTheVolumeAndStopPast255Characters)
{
    FSSpec spec;
    PathToFSSpec(program("a.sta"), &spec);
    Str255 out;
    ASSERT_EQ(PathNameFromDirID(spec.parID, spec.vRefNum, out), noErr);
    std::string expected = "Root";
    for (const auto& part : program("").parent_path().relative_path())
        expected += ":" + part.string();
    EXPECT_EQ(pascal_text(out), expected + ":");

    std::filesystem::path deep = program("");
    for (int i = 0; i < 5; ++i)
        deep /= std::string(60, char('k' + i));
    std::filesystem::create_directories(deep);
    put(deep / "x.orb", "x");
    PathToFSSpec(deep / "x.orb", &spec);
    Copy2Pstr("untouched", out);
    EXPECT_EQ(PathNameFromDirID(spec.parID, spec.vRefNum, out), bdNamErr);
    EXPECT_EQ(pascal_text(out), "untouched");
}

}  // namespace

TEST_F(FileNameDialogs, TheDialogsStartInTheFolderTheCallerNames)
{
    // Saving goes to the user's copy of the folder, which is made for it.
    keys(0, "return");
    char path[256] = "night.mov";
    EXPECT_EQ(put_file_nameX(1, "Save the movie", "data2:movies:", path, "*.mov", nullptr), 1);
    EXPECT_EQ(std::filesystem::path(path), user("data2/movies/night.mov"));
    EXPECT_TRUE(std::filesystem::is_directory(user("data2/movies")));

    // Opening looks in the user's copy when there is one, else in the program's folder.
    put(program("data2/events/p.sta"), "x");
    Str255 prompt{};
    keys(1, "return");
    EXPECT_NE(get_file_nameX(1, prompt, "data2:events:", path, nullptr, "*.sta", nullptr, 0), nullptr);
    EXPECT_EQ(std::filesystem::path(path), program("data2/events/p.sta"));
    put(user("data2/events/u.sta"), "x");
    keys(1, "return");
    EXPECT_NE(get_file_nameX(1, prompt, "data2:events:", path, nullptr, "*.sta", nullptr, 0), nullptr);
    EXPECT_EQ(std::filesystem::path(path), user("data2/events/u.sta"));
}
