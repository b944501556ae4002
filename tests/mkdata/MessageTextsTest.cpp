// Every text the program asks for by number has words: each line of the message table the data
// builder writes and each string of the program's numbered string lists that the sources ask
// for (found by a scan of SRC/ and MacSrc/, TextRequests.h) is there and not blank.  Requests
// whose number the scan cannot work out are listed below with the numbers they take, and the
// scan keeps that list honest: a request missing from it, or an entry no request matches, fails.
#include "mkdata/Messages.h"
#include "mkdata/TextRequests.h"

#include "Toolbox/ResourceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using text_requests::kMessageTable;

// A request the scan cannot read, by its file and its argument as written, with the list and
// the numbers it takes (none: it reads no text, as the loops that load and free the table).
struct Known_request {
    const char* file;
    const char* expression;
    int list;
    std::vector<int> numbers;
};

std::vector<int> range(int first, int last)
{
    std::vector<int> numbers(size_t(last - first + 1));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> numbers;
    for (const std::vector<int>& part : parts)
        numbers.insert(numbers.end(), part.begin(), part.end());
    return numbers;
}

const std::vector<Known_request>& known_requests()
{
    constexpr int kHelpFiles = 304;  // the help files by number, 1 to 3
    static const std::vector<Known_request> kKnown = {
        // Start-up: the label tables, the month names and the fly-by encounters from list 140;
        // the message table itself is loaded and freed line by line.
        {"SRC/Catalogues/INIT_MESSAGES.cpp", "first_string + long ( i )", 140,
         join({range(51, 53), range(242, 247), range(425, 433), range(441, 449)})},
        {"SRC/Catalogues/INIT_MESSAGES.cpp", "n", 140, join({{89, 91, 92, 93}, range(401, 407)})},
        {"SRC/Catalogues/INIT_MESSAGES.cpp", "kFirstMonthString + m", 140, range(179, 190)},
        {"SRC/Catalogues/INIT_MESSAGES.cpp", "433 + i", 140, range(434, 439)},
        {"SRC/WindowSystem/GUICOREX_GUI.cpp", "k", kMessageTable, {}},
        {"SRC/WindowSystem/SOUNDX.cpp", "i + 1", 307, range(1, 51)},
        // Pop-up menus filled from a run of strings.
        {"MacSrc/STUBS_STARTUPITEMS.cpp", "k", 311, range(1, 4)},
        {"SRC/WindowSystem/MAKEWINX.cpp", "kClockIncStrings + i", 140, range(418, 424)},
        {"SRC/WindowSystem/MAKEWINX.cpp", "kClockStepStrings + i", 140, range(108, 114)},
        {"SRC/Help/HELP_EDIT.cpp", "k", 400, range(1, 10)},
        {"SRC/Help/HELP_EDIT.cpp", "k", 401, range(1, 3)},
        {"SRC/Help/HELP_EDIT.cpp", "k", kHelpFiles, range(1, 3)},
        {"SRC/Help/HELP_EDIT.cpp", "k + 1", 402, range(1, 5)},
        // Labels drawn from a run of strings or messages.
        {"SRC/SkyDisplay/AimPanel.cpp", "k", 141, range(1, 5)},
        {"SRC/SkyDisplay/AimPanel.cpp", "first + k", 141, range(6, 15)},
        {"SRC/SkyDisplay/NAV.cpp", "31 + i", 141, range(31, 34)},
        {"SRC/SkyDisplay/STARS_3D.cpp", "45 + i", 141, range(45, 50)},
        {"SRC/SkyDisplay/GridLines.cpp", "North_message + int ( normalised_degrees ( az ) / 90 )", kMessageTable,
         range(115, 118)},
        {"SRC/SkyDisplay/SKY2NITE.cpp", "kCompassNorth + ( first + k ) % 4", kMessageTable, range(115, 118)},
        {"SRC/ToolWindows/LunarPhases.cpp", "231 + i", kMessageTable, range(231, 234)},
        {"SRC/WindowSystem/NEWMENUS_LAYERS.cpp", "kFirstSymbolName + k", kMessageTable, range(108, 112)},
        {"SRC/ToolWindows/PI_STARDATA.cpp", "kPeculiarityStrings + code % 10", 141, range(35, 44)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 142, range(1, 2)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 143, range(1, 4)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 144, range(1, 9)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 145, range(1, 5)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 146, range(1, 2)},
        {"SRC/PlanetRendering/P_MOONS_SATELLITES.cpp", "k + 1", 147, range(1, 1)},
        // Numbers held in tables of the code.
        {"SRC/SkyDisplay/NAV.cpp", "label . message", kMessageTable, {14, 15, 16, 17}},
        {"SRC/ToolWindows/LocationWindow.cpp", "button . title", kMessageTable, range(255, 261)},
        {"SRC/ToolWindows/PI_STARDATA.cpp", "peculiarity . message", kMessageTable, range(37, 43)},
        {"SRC/ToolWindows/PI_STARDATA.cpp", "type . message", kMessageTable, range(44, 76)},
        {"SRC/ToolWindows/PI_STARDATA.cpp", "t . label", kMessageTable, {7, 88, 89, 101, 156, 157, 159, 160, 161, 162}},
        {"SRC/ToolWindows/PlanetCharts.cpp", "word . line", kMessageTable, range(115, 118)},
        {"SRC/WindowSystem/NEWMENUS_VIEW.cpp", "entry . title", kMessageTable, {81, 144, 273}},
        {"SRC/WindowSystem/NEWMENUS_SETTINGS.cpp", "gEventFlag", kMessageTable, {286, 312}},
        // What is wrong with a date: the line date_fault names, and the date window's own time.
        {"SRC/WindowSystem/ERRORX.cpp", "fault", kMessageTable, range(22, 25)},
        {"SRC/ToolWindows/DateTimeWindow.cpp", "fault", kMessageTable, join({range(22, 25), {94}})},
        // What is wrong with a file the program goes on without (File_problem), as found.
        {"MacSrc/PREFS_FILE.cpp", "problem", kMessageTable, {339, 340}},
        {"SRC/Catalogues/FIO_STATE.cpp", "problem", kMessageTable, range(339, 342)},
        {"SRC/Catalogues/FIO_XREF.cpp", "* list . problem", kMessageTable, range(339, 341)},
        {"SRC/Catalogues/STPREFS.cpp", "* problem", kMessageTable, {339, 340, 344}},
        {"SRC/PlanetRendering/VELL_API.cpp", "problem", kMessageTable, {340, 343, 344}},
        {"SRC/SkyDisplay/HoverMode.cpp", "* problem", kMessageTable, {339, 343, 344}},
        {"SRC/ToolWindows/MonthCalendar.cpp", "* problem", kMessageTable, {339, 340, 344}},
        // The help file of a page: from the help's own links and histories, any of the files.
        {"SRC/Help/HELP_EDIT.cpp", "gEditHelpFileID", kHelpFiles, range(1, 3)},
        {"SRC/Help/HELP_HISTORY.cpp", "entry . file", kHelpFiles, range(1, 3)},
        {"SRC/Help/HELP_LINKS.cpp", "entry . file", kHelpFiles, range(1, 3)},
        {"SRC/Help/HELP_LINKS.cpp", "link . file", kHelpFiles, range(1, 3)},
        {"SRC/Help/HELP_LINKS.cpp", "file", kHelpFiles, range(1, 3)},
        {"SRC/Help/HelpButtons.cpp", "button -> file", kHelpFiles, range(1, 3)},
        {"SRC/WindowSystem/NEWMENUS_HELP.cpp", "command . file", kHelpFiles, range(1, 3)},
    };
    return kKnown;
}

// Numbers the program asks for that stand for no text: the base folder prefix (string 1 of
// list 300), which this build does not give, so that paths stay relative to the program folder;
// help file -1 and 0, the help's marks for the file last shown, which it resolves before it
// reads a name.
bool no_text_by_design(int list, int n)
{
    return (list == 300 && n == 1) || (list == 304 && n <= 0);
}

// The lines of the message table as the data builder writes it.
std::vector<std::string> message_lines()
{
    int count = 0;
    std::istringstream in(messages_file(&count));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The strings of every numbered string list of the program's resource file, by list.
std::map<int, std::vector<std::string>> string_lists()
{
    std::ifstream in(fs::path(VANTREL_BINARY_DIR) / "vantrel.rsrc", std::ios::binary);
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<ResourceRecord> records;
    std::map<int, std::vector<std::string>> lists;
    if (!DecodeResourceFile(bytes, records))
        return lists;
    for (const ResourceRecord& r : records) {
        if (r.type != FourCC("STR#") || r.data.size() < 2)
            continue;
        std::vector<std::string>& strings = lists[r.id];
        const int count = r.data[0] << 8 | r.data[1];
        for (size_t at = 2; int(strings.size()) < count && at < r.data.size(); at += 1 + r.data[at])
            strings.emplace_back(reinterpret_cast<const char*>(&r.data[at + 1]),
                                 std::min<size_t>(r.data[at], r.data.size() - at - 1));
    }
    return lists;
}

bool blank(const std::string& text)
{
    return text.find_first_not_of(" \t\r") == std::string::npos;
}

class MessageTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path source = VANTREL_SOURCE_DIR;
        scan_ = new text_requests::Scan({source / "SRC", source / "MacSrc"});
        requests_ = new text_requests::Requests(scan_->requests());
    }
    static void TearDownTestSuite()
    {
        delete requests_;
        delete scan_;
        requests_ = nullptr;
        scan_ = nullptr;
    }
    static inline text_requests::Scan* scan_ = nullptr;
    static inline text_requests::Requests* requests_ = nullptr;
};

// The scan finds the routines that hand their argument on, and the requests of literal numbers,
// named constants and both branches of a choice.
TEST_F(MessageTexts, TheScanFollowsTheRoutinesThatAskForTexts)
{
    for (const char* routine : {"LoadString", "LoadExtraString", "QorGetString", "sprintf2", "strcat2"})
        EXPECT_EQ(scan_->accessors().count(routine), 1u) << routine;
    EXPECT_EQ(scan_->accessors().at("LoadString").list, 140);
    EXPECT_EQ(scan_->accessors().at("LoadExtraString").list, 141);
    EXPECT_EQ(scan_->accessors().at("sprintf2").index_argument, 1);
    for (const std::pair<int, int>& asked : {std::pair{kMessageTable, 132}, std::pair{kMessageTable, 293},
                                             std::pair{kMessageTable, 294}, std::pair{140, 460}, std::pair{141, 53}})
        EXPECT_EQ(requests_->numbers.count(asked), 1u) << asked.first << " " << asked.second;
}

TEST_F(MessageTexts, EveryRequestTheScanCannotReadIsListedWithItsNumbers)
{
    const auto& known = known_requests();
    std::vector<bool> matched(known.size());
    for (const text_requests::Unresolved& u : requests_->unresolved) {
        bool listed = false;
        for (size_t k = 0; k < known.size(); ++k)
            if (u.file == known[k].file && u.expression == known[k].expression)
                listed = matched[k] = true;
        EXPECT_TRUE(listed) << "{\"" << u.file << "\", \"" << u.expression << "\", ...},  // line " << u.line;
    }
    for (size_t k = 0; k < known.size(); ++k)
        EXPECT_TRUE(matched[k]) << known[k].file << ": " << known[k].expression << " is asked for no more";
}

TEST_F(MessageTexts, EveryTextAskedForHasWords)
{
    std::set<std::pair<int, int>> asked = requests_->numbers;
    for (const Known_request& k : known_requests())
        for (int n : k.numbers)
            asked.insert({k.list, n});
    const std::vector<std::string> messages = message_lines();
    const std::map<int, std::vector<std::string>> lists = string_lists();
    ASSERT_FALSE(lists.empty()) << "no string lists in " << VANTREL_BINARY_DIR << "/vantrel.rsrc";
    for (const auto& [list, n] : asked) {
        if (no_text_by_design(list, n))
            continue;
        if (list == kMessageTable) {
            EXPECT_TRUE(n >= 0 && size_t(n) < messages.size() && !blank(messages[size_t(n)]))
                << "message " << n << " has no text";
            continue;
        }
        const auto strings = lists.find(list);
        ASSERT_NE(strings, lists.end()) << "string list " << list << " (string " << n << ")";
        EXPECT_TRUE(n >= 1 && size_t(n) <= strings->second.size() && !blank(strings->second[size_t(n) - 1]))
            << "string " << n << " of list " << list << " has no text";
    }
}

}  // namespace
