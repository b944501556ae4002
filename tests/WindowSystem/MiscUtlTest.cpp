// Shared utilities: unique file names, file copies, text strippers, the small tests and the
// first-run greeting.
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/PREFS_FILE.h"
#include "Support/BoxProbe.h"
#include "Support/TempFolders.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sources are put in the program's folder and results are looked for in the user's. The colon
// paths given to the functions name neither root: a copy reads from the first and writes to the
// second.
class SharedFiles : public TempFolders {};

// The greeting on a headless desktop with the program's own boxes.
class FirstRun : public TempFolders {
protected:
    // The order matters: the boxes need the desktop and the open resource file, and the filter
    // must be in place before a test can raise a box. The former filter is kept for TearDown.
    void SetUp() override
    {
        TempFolders::SetUp();
        ASSERT_TRUE(ToolboxStartHeadless(800, 600));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        Mess[230] = dupe_string("Welcome!");
    }
    void TearDown() override
    {
        // The greeting was allocated by dupe_string, so it goes back through free_X, and the slot
        // is cleared so that nothing reads freed text. The resource file is closed while the
        // toolbox still runs.
        free_X(Mess[230]);
        Mess[230] = nullptr;
        SetEventFilter(gPreviousFilter);
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
        TempFolders::TearDown();
    }
    short resources_ = -1;
    State_str state_{};
};

}  // namespace

TEST_F(SharedFiles, UniqueNamesTryTheShortFormsThenACounter)
{
    const char* folder = ":data2:genorbs:comets:";
    char out[20] = "unchanged";
    const char* expected[] = {"CometHal.orb", "Cmtaeop.orb", "Cmta0000.orb", "Cmta0001.orb"};
    for (const char* name : expected) {
        // Each round creates the file just offered, which forces the next form. Without blanks the
        // name is CometHaleBopp: its first eight letters give CometHal, every second letter gives
        // Cmtaeop, and then four of those letters carry a counter from 0000.
        ASSERT_EQ(unique_name("Comet Hale Bopp.orb", out, ".orb", folder, sizeof out), 1);
        EXPECT_STREQ(out, name);
        put(program(std::string("data2/genorbs/comets/") + name), "x");
    }
    // Cut to 20 characters before the extension goes: the end of a long name is lost.
    ASSERT_EQ(unique_name("A very long comet name.orb", out, ".orb", folder, sizeof out), 1);
    EXPECT_STREQ(out, "Averylon.orb");
    // A candidate longer than the buffer is passed over, not cut.
    ASSERT_EQ(unique_name("Nebula", out, ".sta", folder, 8), 1);
    // Nebula.sta needs 11 bytes with its terminator and the buffer has 8. Every second letter
    // gives Nbl.sta, which fills the 8 bytes exactly.
    EXPECT_STREQ(out, "Nbl.sta");
}

TEST_F(SharedFiles, CopiesKeepEveryByteAndNeedTheirSource)
{
    // The text mixes all three line endings, an empty line, a 300-character line and a last line
    // without an ending. A copy that worked by lines, converted endings or cut long lines would
    // change it.
    std::string text = "12 2\r\nline\n\n" + std::string(300, 'x') + "\rlast";
    put(program("data2/misc/from.txt"), text);
    EXPECT_EQ(copy_text_file(":data2:misc:from.txt", ":data2:misc:to.txt"), 1);
    EXPECT_EQ(contents(user("data2/misc/to.txt")), text);
    EXPECT_EQ(copy_bin_file(":data2:misc:from.txt", ":data2:events:copy.sta"), 1);
    EXPECT_EQ(contents(user("data2/events/copy.sta")), text);

    // With no source both copiers return 0 and must not leave an empty target behind.
    EXPECT_EQ(copy_text_file(":data2:misc:none.txt", ":data2:misc:to2.txt"), 0);
    EXPECT_EQ(copy_bin_file(":data2:misc:none.txt", ":data2:misc:to2.txt"), 0);
    EXPECT_FALSE(std::filesystem::exists(user("data2/misc/to2.txt")));
}

TEST(TextStrippers, EachKeepsWhatItShould)
{
    // The strippers that take a length are wrapped in lambdas without captures, which convert to
    // the plain function pointer of the table. The length limits the search: strip_lf finds the
    // line feed at index 3 with 10 but not with 2. strip_blanks also cuts, here from 15 letters to
    // 10.
    struct {
        void (*strip)(char*);
        const char* in;
        const char* out;
    } cases[] = {
        {strip_blanks, "a b c d e f g h i j k l m n o", "abcdefghij"},
        {strip_numbers, "M31 and 42 more", "Mandmore"},
        {strip_non_alnum, "NGC-224 (M31)!", "NGC224M31"},
        {[](char* t) { strip_crud(t, 4); }, "a\tbcdef", "abc"},
        {[](char* t) { strip_lf(t, 10); }, "one\ntwo", "one"},
        {[](char* t) { strip_lf(t, 2); }, "one\ntwo", "one\ntwo"},
        {[](char* t) { clean_buff(t, 5); }, "a-b_c.d", "a b c.d"},
        {[](char* t) { strip_ext(t); }, "file.tar.gz", "file.tar"},
    };
    for (const auto& c : cases) {
        // The strippers edit in place, so each input is copied out of its literal, which must not
        // be written to.
        char text[64];
        std::strcpy(text, c.in);
        c.strip(text);
        EXPECT_STREQ(text, c.out) << c.in;
    }
    char spaces[] = "   ";
    // A string of blanks gives null and not an empty string, so callers have to test the result.
    EXPECT_EQ(strip_leading_blanks(spaces), nullptr);
    char padded[] = "  Vega";
    EXPECT_STREQ(strip_leading_blanks(padded), "Vega");
    char path[] = "a:b:c";
    // The separator is overwritten by the terminator and the pointer returned is to that very
    // place, not to the character after it.
    EXPECT_EQ(strip_char(path, ':'), path + 1);
    EXPECT_STREQ(path, "a");
    EXPECT_EQ(strip_char(path, ';'), nullptr);
}

// Lines by characters: a line takes words while it fits, a word wider than the width stands
// alone, and no line is empty.
TEST(TextStrippers, WrappedWordsFillTheirLines)
{
    // wrapped_words gets its measure from the caller; here a character counts as 1. With width 12,
    // "the Moon" has 8 and adding " passes" would make 15, so the line breaks, while "front of
    // the" is exactly 12 and stays whole.
    const auto characters = [](std::string_view line) { return long(line.size()); };
    struct Case {
        const char* text;
        long width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the Moon passes in front of the Sun", 12, {"the Moon", "passes in", "front of the", "Sun"}},
        {"an extraordinarily long word", 8, {"an", "extraordinarily", "long", "word"}},
        {"fits exactly", 12, {"fits exactly"}},
        {"", 10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wrapped_words(c.text, c.width, characters), c.lines) << c.text;
}

TEST(FileNames, ExtensionsAndTheLastColon)
{
    char named[32] = "event.sta";
    // The result tells whether the extension was added: 0 when the name already ends in it, 1 when
    // it was appended. The buffer must have room for the longer name.
    EXPECT_EQ(add_extension(named, ".sta"), 0);
    EXPECT_STREQ(named, "event.sta");
    char bare[32] = "event";
    EXPECT_EQ(add_extension(bare, ".sta"), 1);
    EXPECT_STREQ(bare, "event.sta");
    EXPECT_STREQ(get_filename_from_path("data2:events:eclipse.sta"), "eclipse.sta");
    EXPECT_STREQ(get_filename_from_path("plain"), "plain");
    char* copy = dupe_string("Sirius");
    EXPECT_STREQ(copy, "Sirius");
    free_X(copy);
    EXPECT_EQ(dupe_string(nullptr), nullptr);
}

TEST(GeometryTests, BoundsAreIncluded)
{
    // The point lies on the upper bounds and counts as inside; one step further in the first
    // coordinate it is out. Likewise ranges that only touch at 2 overlap, while a gap from 2 to
    // 2.5 separates them.
    EXPECT_EQ(is_point_in_rect_int(10, 5, 10, 5, 0, 0), 1);
    EXPECT_EQ(is_point_in_rect_int(11, 5, 10, 5, 0, 0), 0);
    EXPECT_EQ(ranges_overlap(1, 2, 2, 3), 1);
    EXPECT_EQ(ranges_overlap(1, 5, 2, 3), 1);
    EXPECT_EQ(ranges_overlap(2, 3, 1, 5), 1);
    EXPECT_EQ(ranges_overlap(1, 2, 2.5, 3), 0);
    State_str state{};
    state.range_xmin = -10, state.range_xmax = 10;
    state.range_ymin = 0, state.range_ymax = 5;
    state.range_zmin = -3, state.range_zmax = -1;
    // The point sits on a bound of all three ranges at once: the greatest x, the least y and the
    // least z. In the next check z = 0 alone is past the maximum of -1 and puts it out.
    EXPECT_EQ(is_point_in_cone(&state, 10, 0, -3), 1);
    EXPECT_EQ(is_point_in_cone(&state, 10, 0, 0), 0);
    Rect r;
    set_rect(&r, 1, 2, 3, 4);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.bottom, 3);
    EXPECT_EQ(r.right, 4);
}

TEST_F(FirstRun, TheGreetingComesOnceOnlyWithANewPreferencesFileAndNoMarker)
{
    put(program("data2/misc/doot.txt"), "x");
    // The greeting needs both a new preferences file and no marker, so each condition is made to
    // fail alone before both are met. The box count must still be 0 after these two calls.
    gIsFirstTime = 1;
    EXPECT_EQ(check_if_first_time(&state_), 0) << "the marker is there";
    std::filesystem::remove(program("data2/misc/doot.txt"));
    gIsFirstTime = 0;
    EXPECT_EQ(check_if_first_time(&state_), 0) << "the preferences file was there";
    EXPECT_EQ(gProbe.boxes, 0);

    gIsFirstTime = 1;
    EXPECT_EQ(check_if_first_time(&state_), 1);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_EQ(gProbe.text, "Welcome!");
    EXPECT_TRUE(std::filesystem::exists(user("data2/misc/doot.txt"))) << "written to the user's folder";
    // The earlier call showed the box and wrote the marker, so this one returns 0 and the count
    // stays at 1.
    EXPECT_EQ(check_if_first_time(&state_), 0) << "once a run";
    EXPECT_EQ(gProbe.boxes, 1);
}
