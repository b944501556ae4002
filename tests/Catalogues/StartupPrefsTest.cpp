/*
 * Checks that the start-up preferences file and its bit word turn into each other correctly, using
 * the temporary folders directly as the fixture. A file is a "33 2" line and a line of columns,
 * the first standing for bit 0x8000.
 */
#include "Catalogues/STPREFS.h"

#include "Support/TempFolders.h"

#include <gtest/gtest.h>

using StartupPrefs = TempFolders;

TEST_F(StartupPrefs, EachColumnSetsItsBit)
{
    put(program("data2/misc/st_prefs.txt"), "33 2\r1 0 1 0 0 0 1 1 0 0 0 0 0 0");
    Startup_prefs_str prefs = 0;
    ASSERT_EQ(load_startup_prefs(&prefs), 1);
    EXPECT_EQ(prefs, 0xA300);

    // Starting from all ones shows that a 0 column clears its bit; the 3 counts as set. Ten
    // columns are enough, and either line end is read.
    put(program("data2/misc/st_prefs.txt"), "33 2\n0 1 0 1 1 1 0 0 1 3\n");
    prefs = 0xFFFF;
    ASSERT_EQ(load_startup_prefs(&prefs), 1);
    EXPECT_EQ(prefs, 0x4000 | 0x0800 | 0x1000 | 0x0400 | 0x0080 | 0x0040 | 0x003F) << "the low six bits keep";
}

TEST_F(StartupPrefs, AMissingOrForeignFileLeavesTheWord)
{
    Startup_prefs_str prefs = 0;
    EXPECT_EQ(load_startup_prefs(&prefs), 0);
    EXPECT_EQ(prefs, 0);
    prefs = 0x1234;
    for (const char* text : {"33 1\n1 1 1 1 1 1 1 1 1 1\n", "33 2\n1 1 1\n"}) {
        testing::internal::CaptureStderr();
        put(program("data2/misc/st_prefs.txt"), text);
        EXPECT_EQ(load_startup_prefs(&prefs), 0) << text;
        EXPECT_EQ(prefs, 0x1234);
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(StartupPrefs, WrittenFilesReadBack)
{
    // The two low bits have no column, so they are lost on reading back.
    ASSERT_EQ(write_startup_prefs(kPrefNavigator | kPrefSplash | kPrefSplashMusic | 0x0003), 1);
    EXPECT_EQ(contents(user("data2/misc/st_prefs.txt")), "33 2\r1 0 0 0 0 0 1 0 0 1 0 0 0 0");
    Startup_prefs_str prefs = 0;
    ASSERT_EQ(load_startup_prefs(&prefs), 1) << "the user's copy is read first";
    EXPECT_EQ(prefs, kPrefNavigator | kPrefSplash | kPrefSplashMusic);
}
