// The message table and its line reader, and the label tables start-up fills from the
// program's own string resources.
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Support/MessageTables.h"
#include "Support/TempFolders.h"
#include "Toolbox/Processes.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Owns an array of text lines filled by load_text_array. The entries are heap blocks, so the array
// must hold nothing but such blocks or nulls whenever free_text_array runs on it.
class TextArray : public TempFolders {
protected:
    static constexpr long kRoom = 6;
    std::array<char*, kRoom> lines_{};

    void TearDown() override
    {
        free_text_array(lines_.data(), kRoom);
        TempFolders::TearDown();
    }

    // Loads `text` into the first `max` entries; the entry after them must stay untouched.
    long load(const std::string& text, long max)
    {
        // The marker goes in at index max, so max may be at most kRoom - 1, which is 5. An entry
        // already there would be overwritten and lost: free the array before loading again.
        put(program("data2/misc/t.txt"), text);
        char untouched[] = "untouched";
        lines_[std::size_t(max)] = untouched;
        long count = load_text_array(":data2:misc:t.txt", lines_.data(), max);
        if (count == max) {
            EXPECT_EQ(lines_[std::size_t(max)], untouched);
        }
        // The marker is a local array, not a heap block. It has to leave the table before
        // free_text_array sees it, and the null then reads as "(null)" in the comparisons.
        if (lines_[std::size_t(max)] == untouched)
            lines_[std::size_t(max)] = nullptr;
        return count;
    }

    std::string line(long i) const { return lines_[std::size_t(i)] ? lines_[std::size_t(i)] : "(null)"; }
};

}  // namespace

TEST_F(TextArray, ReadsTrimmedLinesWithANullAfterTheLast)
{
    // Text that ends with a line end yields one more, empty entry: "one", "two", "three" and ""
    // make 4. Without it, as in the first case, the count is 3. A line of blanks is not skipped
    // like an empty one but trimmed to "".
    struct Case {
        const char* text;
        long max;
        long count;
        std::array<const char*, 5> lines;  // then "(null)" where the entry must be null
    };
    const Case cases[] = {
        {"  one \t\ntwo\r\nthree", 5, 3, {"one", "two", "three", "(null)", "(null)"}},
        {"one\n\n\ntwo\rthree\n", 5, 4, {"one", "two", "three", "", "(null)"}},  // blank lines skipped
        {"a\nb\nc\nd\ne\nf\n", 3, 3, {"a", "b", "c", "(null)", "(null)"}},       // exactly max entries
        {"   \n", 5, 2, {"", "", "(null)", "(null)", "(null)"}},                 // a blank line, then the empty end
    };
    for (const Case& c : cases) {
        free_text_array(lines_.data(), kRoom);
        EXPECT_EQ(load(c.text, c.max), c.count) << c.text;
        for (long i = 0; i < 5; ++i)
            EXPECT_EQ(line(i), c.lines[std::size_t(i)]) << c.text << " line " << i;
    }
}

TEST_F(TextArray, ALineLongerThanTheBufferGoesOnAsTheNextLine)
{
    const std::string long_line(1500, 'x');
    // The 1500 characters split into 1023 and 477; with "end" and the empty entry after the final
    // line end that makes 4.
    ASSERT_EQ(load(long_line + "\nend\n", 5), 4);
    EXPECT_EQ(line(0).size(), 1023u);
    EXPECT_EQ(line(0) + line(1), long_line);
    EXPECT_EQ(line(2), "end");
}

TEST_F(TextArray, AMissingFileReadsNothing)
{
    lines_.fill(nullptr);
    // Called directly instead of through load(), whose marker would need an entry beyond the array
    // when max is kRoom.
    EXPECT_EQ(load_text_array(":data2:misc:none.txt", lines_.data(), kRoom), 0);
    for (char* entry : lines_)
        EXPECT_EQ(entry, nullptr);
}

// Runs the toolbox without a screen and opens the program's resource file, from which the label
// tables take their strings. The tear-down goes the opposite way: tables, resource file, toolbox,
// folders.
class MessageTable : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        ASSERT_TRUE(ToolboxStartHeadless(800, 600));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
    }

    void TearDown() override
    {
        free_message_tables();
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
        TempFolders::TearDown();
    }

    // A messages.txt whose line k reads "line k", for `count` lines.
    void put_messages(int count)
    {
        std::string text;
        for (int k = 0; k < count; ++k)
            text += "line " + std::to_string(k) + "\n";
        put(program("data2/misc/messages.txt"), text);
    }

private:
    short resources_ = -1;
};

TEST_F(MessageTable, LineKIsEntryKAndTheUnitsLineIsEmptied)
{
    put_messages(400);
    init_messages();
    EXPECT_STREQ(Mess[0], "line 0");
    EXPECT_EQ(Mess[9], nullptr);
    EXPECT_STREQ(Mess[136], "line 136");
    EXPECT_STREQ(Mess[Mess_count - 1], "line 349");
    EXPECT_STREQ(message_line(Mess_count), "");
}

TEST_F(MessageTable, LabelTablesComeFromTheProgramsStrings)
{
    put_messages(300);
    init_messages();
    EXPECT_STREQ(Months[0].name, "jan");
    EXPECT_STREQ(Months[11].name, "dec");
    EXPECT_STREQ(Days[0], "Sunday");
    EXPECT_STREQ(Days[6], "Saturday");
    EXPECT_STREQ(Dso_types[0], "Planetary nebula");
    EXPECT_STREQ(Dso_types[3], "Star cluster");
    EXPECT_STREQ(Pnames[2], "Earth");
    for (int body = 0; body < Body_name_count; ++body)
        EXPECT_STREQ(locPnames[body], Pnames[body]) << body;
    EXPECT_STREQ(Flyby_labels[0], "line 269");
    EXPECT_NE(Flyby_labels[6], nullptr) << "one entry a record of the fly-by file";
    EXPECT_EQ(Flyby_labels[7], nullptr);
    // The grid steps are read back as numbers of AU.
    EXPECT_EQ(std::atof(Grid_size_labels[1]), 1.0);
    struct Counted {
        char** table;
        int count;
    };
    // Each table ends with a null right after its last label, so it needs room for one entry more
    // than its count.
    for (Counted t : {Counted{Color_labels, 6}, Counted{Size_labels, 3}, Counted{Grid_size_labels, 6},
                      Counted{SW_quality_labels, 3}, Counted{Orbit_shape, 3}, Counted{Update_rate, 3},
                      Counted{Update_increments, 3}}) {
        for (int i = 0; i < t.count; ++i)
            EXPECT_NE(t.table[i], nullptr) << i;
        EXPECT_EQ(t.table[t.count], nullptr);
    }
}

// The program cannot say anything without its message table: the file is named, on standard
// error too, and the program ends with status 1.
TEST_F(MessageTable, WithoutItsFileTheProgramEndsNamingIt)
{
    // In this style the child process runs the test again from its start instead of going on from
    // a fork, so whatever stands before the death statement is repeated there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Status 3 can only come from init_messages returning, which makes the test fail. The handler
    // is cleared so that the exit is the program's own.
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            init_messages();
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "vantrel: The message table data2:misc:messages.txt cannot be read\\.");
    // The file now exists and can be read, so the refusal has to come from its content and carries
    // the other message.
    put(program("data2/misc/messages.txt"), std::string(2000, '\0'));
    EXPECT_EXIT(
        {
            SetExitToShellHandler(nullptr);
            init_messages();
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "vantrel: The message table data2:misc:messages.txt holds no messages\\.")
        << "a zeroed file";
}
