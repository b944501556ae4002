/*
 * Checks how colon paths in the old Mac style become host files: which of the program's and the
 * user's folders a path lands in, when a replaced file becomes visible, and which paths are
 * refused. The fixture supplies the folders; put() plants host files and contents() reads them
 * back, so results are judged on the disk and not only through the functions under test. Files are
 * opened as streams with fopenX or by number with openfileX, whose numbers index the shared table
 * Filehandles. The slot test expects number 0 first, so a test has to close the numbers it opens.
 */
#include "WindowSystem/COMPLIBX_FILES.h"

#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads from the stream's current position to its end and leaves closing to the caller. The
// character is held in an int because EOF must stay distinct from the byte 0xFF.
std::string read_stream(FILE* file)
{
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += char(c);
    return text;
}

// Searches at every depth and stops at the first hit. The folder must exist, because the iterator
// throws when it cannot open it.
bool colon_file_in(const fs::path& folder)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find(':') != std::string::npos)
            return true;
    return false;
}

}  // namespace

using Files = TempFolders;

TEST_F(Files, FolderTablesHoldTheDataFolders)
{
    EXPECT_STREQ(Dirs[kDirMisc], "data2:misc:");
    EXPECT_STREQ(Dirs[kDirSpacecraft], "data2:genorbs:spccrft:");
    EXPECT_STREQ(Dirs[kDirDocs], "docs:");
    EXPECT_STREQ(Dirs[kDirStartFolder], (work().string() + "/").c_str());
    EXPECT_STREQ(Devs[1], "data3:sod:");
    EXPECT_STREQ(Devs[0], "");
    EXPECT_STREQ(Devs[8], "");
}

TEST_F(Files, ReadsLookInTheUserFolderFirstThenInTheProgramFolder)
{
    put(program("data2/tables/x.dat"), "installed");
    put(program("data2/tables/y.dat"), "installed y");
    put(user("data2/tables/x.dat"), "user's own");
    // Both spellings, with and without the leading colon, have to reach the same file.
    for (const char* path : {":data2:tables:x.dat", "data2:tables:x.dat"}) {
        FILE* file = fopenX(path, "r");
        ASSERT_NE(file, nullptr) << path;
        EXPECT_EQ(read_stream(file), "user's own");
        std::fclose(file);
    }
    // The folder entries end in a colon, so a file name can be appended directly. y.dat is only in
    // the program folder, which makes the search go on past the user's.
    FILE* file = fopenX(std::string(Dirs[kDirTables]).append("y.dat").c_str(), "r");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(read_stream(file), "installed y");
    std::fclose(file);

    file = fopenX(program("data2/tables/y.dat").c_str(), "r");
    ASSERT_NE(file, nullptr) << "a host path is used as it stands";
    std::fclose(file);
    EXPECT_EQ(fopenX(":data2:tables:missing.dat", "r"), nullptr);

    put(program("data2/events/Comète.sta"), "event");
    // 0x8F is è in Mac Roman. The escape ends there because the following t is not a hexadecimal
    // digit.
    file = fopenX(":data2:events:Com\x8Fte.sta", "r");
    ASSERT_NE(file, nullptr) << "a Mac Roman name is the host's UTF-8 name";
    std::fclose(file);
}

TEST_F(Files, WritesGoToTheUserFolderAndNeverMakeColonNames)
{
    FILE* file = fopenX(":data2:user:new.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("written", file);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(contents(user("data2/user/new.txt")), "written");
    EXPECT_FALSE(fs::exists(program("data2/user/new.txt")));
    EXPECT_FALSE(colon_file_in(work()));
    EXPECT_FALSE(colon_file_in(user("")));

    // Nothing is written through this number, so the file seen below comes from opening and
    // closing alone.
    long f = openfileX(":startup.sta", kOpenWrite | kOpenCreate | kOpenEmpty, Devs[8], FourCC("VTST"));
    ASSERT_GE(f, 0);
    closeX(f);
    EXPECT_TRUE(fs::exists(user("startup.sta")));
    EXPECT_FALSE(colon_file_in(work()));
}

TEST_F(Files, ReplacingAFileKeepsTheOldOneUntilTheNewOneIsComplete)
{
    put(user("data2/misc/st_prefs.txt"), "old contents that are longer");
    FILE* file = fopenX(":data2:misc:st_prefs.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    // The flush pushes the bytes out of the stream's buffer. The old contents seen next therefore
    // show that the new bytes went to another file, not that they were still waiting in memory.
    std::fflush(file);
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt")), "old contents that are longer");
    std::fclose(file);
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(user("data2/misc")), fs::directory_iterator()), 1)
        << "no temporary file stays behind";

    // The numbered route has to keep the same rule as the stream: written bytes appear under the
    // real name only after closeX.
    long f = openfileX(":data2:misc:st_prefs.txt", 0x601, nullptr, FourCC("VTST"));
    ASSERT_GE(f, 0);
    EXPECT_EQ(writeX(f, "ab", 2), 2);
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt")), "new");
    EXPECT_EQ(closeX(f), 0);
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt")), "ab");
}

TEST_F(Files, WritingAFileAnewRemovesWhatKilledWritesOfItLeft)
{
    const fs::path folder = user("data2/misc");
    put(folder / "st_prefs.txt", "old");
    // Temporary names are built from the target's name, a process number and a further number.
    // 999999999 is above the highest process number Linux hands out, so its writer cannot be
    // running.
    const fs::path killed = folder / ".st_prefs.txt.tmp.999999999.0";
    // The test's own process number stands for a writer that is still alive.
    const fs::path running = folder / (".st_prefs.txt.tmp." + std::to_string(getpid()) + ".900");
    const fs::path other = folder / ".other.txt.tmp.999999999.0";
    for (const fs::path& leftover : {killed, running, other})
        put(leftover, "partial");
    FILE* file = fopenX(":data2:misc:st_prefs.txt", "w");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    EXPECT_EQ(contents(folder / "st_prefs.txt"), "new");
    EXPECT_FALSE(fs::exists(killed)) << "left by a run that was killed";
    EXPECT_TRUE(fs::exists(running)) << "a write in progress in a running program";
    EXPECT_TRUE(fs::exists(other)) << "another file's";
}

TEST_F(Files, AppendingToAnInstalledFileWorksOnTheUsersCopy)
{
    put(program("data2/user/usersrch.dat"), "13 1\n");
    FILE* file = fopenX(":data2:user:usersrch.dat", "a");
    ASSERT_NE(file, nullptr);
    std::fputs("1230.5 45 1 Name\n", file);
    std::fclose(file);
    // The user's copy starts with the installed line, so the file was copied before the new line
    // was appended.
    EXPECT_EQ(contents(user("data2/user/usersrch.dat")), "13 1\n1230.5 45 1 Name\n");
    EXPECT_EQ(contents(program("data2/user/usersrch.dat")), "13 1\n");
}

// A file the program wrote is deleted where it was written (the user's folder, or the host path
// the user chose); the installed copy of that name and a path that leaves its folder stay.
TEST_F(Files, DeletingTakesOnlyWhatTheProgramWrote)
{
    put(program("data2/movies/sky.mov"), "installed");
    put(user("data2/movies/sky.mov"), "recorded");
    delete_fileX(":data2:movies:sky.mov");
    EXPECT_FALSE(fs::exists(user("data2/movies/sky.mov")));
    EXPECT_EQ(contents(program("data2/movies/sky.mov")), "installed");
    delete_fileX(":data2:movies:sky.mov");
    EXPECT_EQ(contents(program("data2/movies/sky.mov")), "installed") << "nothing of the user's to delete";

    put(user("chosen.mov"), "recorded");
    delete_fileX(user("chosen.mov").c_str());
    EXPECT_FALSE(fs::exists(user("chosen.mov")));

    // Planted one level above the program folder, just where the double colon below would lead.
    put(program("../outside.mov"), "not the program's");
    // Capturing keeps the refusal message out of the test's output; GetCapturedStderr ends the
    // capture, which must happen before another one starts.
    testing::internal::CaptureStderr();
    delete_fileX("::outside.mov");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(program("../outside.mov")));
    delete_fileX(nullptr);
}

TEST_F(Files, PathsThatLeaveTheirFolderAreRefused)
{
    // The file really exists above the program folder, so a null result for a path that climbs to
    // it is a refusal and not a failed search.
    put(program("../secret.txt"), "secret");
    for (const char* path :
         {"::secret.txt", ":data2::secret.txt", "data2:..:..:secret.txt", ":data2/../../secret.txt", ":.."}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(fopenX(path, "r"), nullptr) << path;
        EXPECT_EQ(openfileX(path, 0, nullptr, 0), -1) << path;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("leaves its folder"), std::string::npos) << path;
    }
    // These are names meant to be added to a folder. A subfolder is accepted, while a leading
    // colon, a host root, a climb with dots or a double colon inside the name is not.
    struct {
        const char* name;
        long ok;
    } names[] = {{"comet.orb", 1},
                 {"sub:comet.orb", 1},
                 {"../comet.orb", 0},
                 {"::comet.orb", 0},
                 {":comet.orb", 0},
                 {"/etc/passwd", 0},
                 {"", 0},
                 {"a::b", 0}};
    testing::internal::CaptureStderr();
    for (auto n : names)
        EXPECT_EQ(name_stays_in_folderX(n.name), n.ok) << n.name;
    testing::internal::GetCapturedStderr();
}

TEST_F(Files, NumberedFilesTakeTheLowestFreeSlot)
{
    // This open fails on purpose: if it kept its slot, the next one would get 1 instead of 0.
    EXPECT_EQ(openfileX(":missing.bin", 0, Devs[8], FourCC("VTST")), -1);
    put(program("data1/a.bin"), "0123456789");
    long first = openfileX(":data1:a.bin", 0, Devs[8], FourCC("VTST"));
    EXPECT_EQ(first, 0) << "the failed open took no slot";
    EXPECT_EQ(Filehandles[0] >= 0, true);

    // One file may be open many times, and each open takes a slot of its own.
    long files[kFileSlots];
    files[0] = first;
    for (int i = 1; i < kFileSlots; ++i) {
        files[i] = openfileX(":data1:a.bin", 0, nullptr, 0);
        EXPECT_EQ(files[i], i);
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(openfileX(":data1:a.bin", 0, nullptr, 0), -1) << "the 21st open file is refused";
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(closeX(files[7]), 0);
    EXPECT_EQ(Filehandles[7], -1);
    // The number is not stored, because files[7] still holds 7 and the loop below closes the
    // reopened slot through it.
    EXPECT_EQ(openfileX(":data1:a.bin", 0, nullptr, 0), 7);
    for (long f : files)
        closeX(f);
    EXPECT_EQ(closeX(3), paramErr) << "a closed file number";
}

// The last argument picks the origin: -1 the start, 0 the end, 1 the mark. A successful seek
// returns the mark as it was before the move, not the new one.
TEST_F(Files, SeeksFromTheStartTheMarkAndTheEnd)
{
    put(program("data1/a.bin"), "0123456789");
    long f = openfileX(":data1:a.bin", 0, nullptr, 0);
    ASSERT_GE(f, 0);
    char bytes[8] = {};
    EXPECT_EQ(readX(f, bytes, 3), 3);
    EXPECT_EQ(lseekX(f, 0, 1), 3) << "from the mark, by 0: the mark itself";
    EXPECT_EQ(lseekX(f, 0, 1), 3);
    // Returns the old mark 3 and moves to 5, which is why the next byte read is '5'.
    EXPECT_EQ(lseekX(f, 2, 1), 3);
    EXPECT_EQ(readX(f, bytes, 1), 1);
    EXPECT_EQ(bytes[0], '5');
    // That read left the mark at 6, which is returned here; the new mark is 1.
    EXPECT_EQ(lseekX(f, 1, -1), 6);
    EXPECT_EQ(readX(f, bytes, 1), 1);
    EXPECT_EQ(bytes[0], '1');
    // Two before the end of ten bytes is 8, so only "89" is left for a request of eight.
    EXPECT_EQ(lseekX(f, -2, 0), 2);
    EXPECT_EQ(readX(f, bytes, 8), 2) << "a read at the end is short";
    EXPECT_EQ(std::string(bytes, 2), "89");
    EXPECT_EQ(lseekX(f, -100, -1), -1) << "before the start";
    // The refused seek left the mark at 10, where the short read had put it.
    EXPECT_EQ(lseekX(f, 0, 1), 10);
    EXPECT_EQ(lseekX(f, 0, 5), -1) << "an unknown origin";
    closeX(f);
    EXPECT_EQ(lseekX(f, 0, 1), -1);
    EXPECT_EQ(readX(f, bytes, 1), 0);
}

TEST_F(Files, CreatesOnlyWithTheCreateFlag)
{
    EXPECT_EQ(openfileX(":data2:events:x.sta", kOpenWrite, nullptr, 0), -1);
    EXPECT_FALSE(fs::exists(user("data2/events/x.sta")));
    long f = openfileX(":data2:events:x.sta", 0x605, nullptr, FourCC("TEXT"));
    ASSERT_GE(f, 0);
    EXPECT_EQ(writeX(f, "report", 6), 6);
    closeX(f);
    EXPECT_EQ(contents(user("data2/events/x.sta")), "report");

    // Without emptying, a write changes the file in place.
    f = openfileX(":data2:events:x.sta", 0x201, nullptr, 0);
    ASSERT_GE(f, 0);
    // Only the first byte is replaced and the other five stay, so "report" becomes "Report".
    EXPECT_EQ(writeX(f, "R", 1), 1);
    closeX(f);
    EXPECT_EQ(contents(user("data2/events/x.sta")), "Report");
}

TEST_F(Files, FileExistsTriesTheNameTheFolderAndTheBase)
{
    put(program("data2/misc/doot.txt"), "x");
    EXPECT_EQ(file_existsX(nullptr, nullptr, "nowhere.txt"), 0);
    EXPECT_EQ(file_existsX(nullptr, Dirs[kDirMisc], "doot.txt"), 1);
    // The base has no closing colon and the name no leading one, so the function has to put the
    // separator between them.
    EXPECT_EQ(file_existsX("data2", nullptr, "misc:doot.txt"), 1);
    EXPECT_EQ(file_existsX(nullptr, Dirs[kDirMisc], "absent.txt"), 0);
    EXPECT_EQ(file_existsX(nullptr, nullptr, ":data2:misc"), 0) << "a folder is not a file";
}
