// The files the program goes on without: the user's own copy of a file is set aside under the
// first free NAME.damaged name with its bytes and said once; a copy installed with the program
// stays where it is and is said once, with how to build the data again when the data build made
// it; a file that is not there is neither moved nor said.
#include "Catalogues/DamagedFiles.h"

#include "Support/TempFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

// The record of files already said outlives a single test, so it is cleared both before and after
// a test. Otherwise a file said in one test could be silent in the next, and the counts of lines
// would depend on the order of the tests.
class DamagedFiles : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        forget_said_files();
    }
    void TearDown() override
    {
        forget_said_files();
        TempFolders::TearDown();
    }
    // What the call said on standard error.
    template <typename Call>
    static std::string said(Call call)
    {
        // Googletest holds one capture of standard error at a time, so calls of said must not be
        // nested.
        testing::internal::CaptureStderr();
        call();
        return testing::internal::GetCapturedStderr();
    }
    static size_t lines_said(const std::string& err)
    {
        size_t n = 0;
        // It counts the program's prefix and not line breaks, so a message that runs over two
        // lines still counts as one. The search goes on one character past the last match, which
        // is what ends the loop.
        for (size_t at = err.find("vantrel: "); at != std::string::npos; at = err.find("vantrel: ", at + 1))
            ++n;
        return n;
    }
};

}  // namespace

TEST_F(DamagedFiles, TheUsersCopyIsSetAsideUnderTheFirstFreeNameAndSaidOnceEachTime)
{
    put(program("data2/misc/st_prefs.txt"), "33 2\n");
    // The plain .damaged name is taken beforehand, so the two rounds must go on to .damaged.2 and
    // .damaged.3 and leave these bytes alone.
    put(user("data2/misc/st_prefs.txt.damaged"), "an older one");
    for (const char* damage : {"first", "second"}) {
        // The round before has moved the user's copy away, so it is written anew, with other bytes
        // to tell the two set-aside files apart.
        put(user("data2/misc/st_prefs.txt"), damage);
        // While the user's copy is there, the installed one is still to fall back on. Once the
        // user's copy is gone, the same call after the loop gives back the outcome it was handed.
        EXPECT_EQ(installed_copy_or(":data2:misc:st_prefs.txt", File_outcome::goes_on_without),
                  File_outcome::installed_copy);
        fs::path aside;
        const std::string err = said([&] {
            aside =
                set_aside_damaged_file(":data2:misc:st_prefs.txt", File_problem::damaged, File_outcome::installed_copy);
        });
        // The second round must speak too: setting a new copy aside is said again, although the
        // path is the same.
        EXPECT_EQ(lines_said(err), 1u) << damage << ": " << err;
        EXPECT_NE(err.find(user("data2/misc/st_prefs.txt").string()), std::string::npos) << err;
        EXPECT_NE(err.find(aside.string()), std::string::npos) << err;
        EXPECT_EQ(contents(aside), damage);
        EXPECT_FALSE(fs::exists(user("data2/misc/st_prefs.txt")));
    }
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt.damaged")), "an older one");
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt.damaged.2")), "first");
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt.damaged.3")), "second");
    EXPECT_EQ(installed_copy_or(":data2:misc:st_prefs.txt", File_outcome::goes_on_without),
              File_outcome::goes_on_without)
        << "the installed copy is what a read opens now";
}

TEST_F(DamagedFiles, AnInstalledCopyStaysAndIsSaidOnceWithHowToBuildItAgain)
{
    put(program("data2/genorbs/astxr.txt"), "garbage");
    // This entry is what brings the rebuild hint into the message. The help file of the next test
    // has no such entry, and its message must come without the hint.
    put(program("data/SOURCES"), "data2/genorbs/astxr.txt: the asteroids of the small-body list\n");
    const std::string first = said([] {
        EXPECT_TRUE(
            set_aside_damaged_file(":data2:genorbs:astxr.txt", File_problem::wrong_kind, File_outcome::goes_on_without)
                .empty());
    });
    EXPECT_EQ(lines_said(first), 1u) << first;
    EXPECT_NE(first.find(program("data2/genorbs/astxr.txt").string()), std::string::npos) << first;
    EXPECT_NE(first.find(kRebuildHint), std::string::npos) << first;
    EXPECT_EQ(contents(program("data2/genorbs/astxr.txt")), "garbage");
    // The whole captured text is compared with an empty string, so a repeated call may not write
    // anything, not even a shorter message.
    EXPECT_EQ(said([] {
                  set_aside_damaged_file(":data2:genorbs:astxr.txt", File_problem::wrong_kind,
                                         File_outcome::goes_on_without);
              }),
              "")
        << "said once a run";
}

TEST_F(DamagedFiles, AMissingOrDamagedDataFileIsSaidOnceAndANameThatIsNotThereIsNotMoved)
{
    const std::string missing = said([] {
        // The result tells whether the message was given now: true the first time, false for the
        // repeat. Both calls share one capture, so the single line counted below covers them
        // together.
        EXPECT_TRUE(report_unusable_data_file(":docs:orvel.hlp", File_problem::missing, File_outcome::goes_on_without));
        EXPECT_FALSE(
            report_unusable_data_file(":docs:orvel.hlp", File_problem::missing, File_outcome::goes_on_without));
    });
    EXPECT_EQ(lines_said(missing), 1u) << missing;
    EXPECT_NE(missing.find("docs/orvel.hlp"), std::string::npos) << missing;
    EXPECT_EQ(missing.find(kRebuildHint), std::string::npos) << "no data build listed it: " << missing;

    EXPECT_EQ(said([this] {
                  EXPECT_TRUE(set_aside_damaged_file(user("nothing.rsrc").c_str(), File_problem::damaged,
                                                     File_outcome::standard_settings)
                                  .empty());
              }),
              "");
    put(user("prefs.rsrc"), "x");
    fs::path aside;
    // The capture only keeps the message out of the test's output here; its text is dropped and
    // the returned path is what is checked.
    said([&] {
        aside =
            set_aside_damaged_file(user("prefs.rsrc").c_str(), File_problem::damaged, File_outcome::standard_settings);
    });
    EXPECT_EQ(aside, user("prefs.rsrc.damaged")) << "a host path is the user's own";
}
