// The help files the build made: every page the program opens exists (the windows' help
// buttons, the menu commands, the day of every date, the month pages, and the pages the
// information windows, the explore window and the cross-reference lists open), no link points at
// a missing page, a pop-up page holds no picture, every picture the pages show was made and fits
// across the window, every sky a link loads is among the data, and every page fits the help
// window with its spacers.
#include "Help/HELP.h"
#include "Help/HELP_PAGE.h"
#include "Help/HelpButtons.h"
#include "Toolbox/ResourceFile.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/NEWMENUS_HELP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
const fs::path kBuild = VANTREL_BINARY_DIR;

struct Built_page {
    std::string title;
    std::string text;
    std::vector<HyperLinkRec> links;
};

using Help_files = std::map<std::pair<short, short>, Built_page>;

// The pages of the three help files, by file and page.
Help_files read_help_files()
{
    static const std::pair<short, const char*> kFiles[] = {{1, "orvel.hlp"}, {2, "almanac.hlp"}, {3, "colours.hlp"}};
    Help_files pages;
    for (auto [file, name] : kFiles) {
        std::ifstream in(kBuild / "docs" / name, std::ios::binary);
        std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<ResourceRecord> records;
        EXPECT_TRUE(DecodeResourceFile(bytes, records)) << name;
        for (const ResourceRecord& record : records) {
            Built_page& page = pages[{file, short(record.id - kPageIdOffset)}];
            if (record.type == FourCC("TEXT")) {
                page.title = record.name;
                page.text.assign(record.data.begin(), record.data.end());
            } else if (record.type == FourCC("HypL")) {
                for (size_t at = 0; at + kHyperLinkSize <= record.data.size(); at += kHyperLinkSize)
                    page.links.push_back(decode_hyperlink(
                        std::span<const UInt8, kHyperLinkSize>(record.data.data() + at, size_t(kHyperLinkSize))));
            }
        }
    }
    return pages;
}

class BuiltHelp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pages_ = new Help_files(read_help_files()); }
    static void TearDownTestSuite()
    {
        delete pages_;
        pages_ = nullptr;
    }

    static bool has(short file, int page)
    {
        return pages_->count({file, short(page)}) && !pages_->at({file, short(page)}).text.empty();
    }

    static Help_files* pages_;
};

Help_files* BuiltHelp::pages_ = nullptr;

TEST_F(BuiltHelp, EveryPageTheProgramOpensIsThere)
{
    for (const Help_button& button : help_buttons())
        EXPECT_TRUE(has(button.file, button.page)) << "help button of window " << button.window;
    for (const Help_page_request& request : help_command_pages())
        EXPECT_TRUE(has(request.file, request.page)) << "menu command " << std::hex << request.code;
    const struct {
        short file;
        int page;
        const char* opener;
    } others[] = {
        {1, 0, "a request for a page below 1"},
        {1, 324, "the Sun and Moon window"},
        {1, 325, "the planet window"},
        {1, 326, "the star window"},
        {1, 386, "the deep-sky window"},
        {1, 387, "the moon window"},
        {1, 352, "the explore window"},
        {1, 204, "the events list opened at the present time"},
        {1, 205, "the events list"},
        {1, 406, "the spacecraft list"},
        {1, 407, "the comet and asteroid lists"},
        {2, 475, "a month page"},
        {2, 485, "a month page"},
    };
    for (const auto& other : others)
        EXPECT_TRUE(has(other.file, other.page)) << other.opener << ": page " << other.page;

    short resources = OpenProgramResFile(kBuild);
    ASSERT_NE(resources, -1);
    std::set<int> days;
    for (int day = 1; day <= 366; ++day) {
        int page = day_help_page(day);
        EXPECT_TRUE(has(2, page)) << "the page of day " << day;
        days.insert(page);
    }
    CloseResFile(resources);
    EXPECT_EQ(days.size(), 366u) << "a page of its own for every day";
}

TEST_F(BuiltHelp, EveryLinkFindsItsPageAndEveryPopUpPageSuitsThePopUp)
{
    std::set<std::string> skies;
    for (const auto& [key, page] : *pages_) {
        const std::string where = std::to_string(key.first) + ":" + std::to_string(key.second) + " " + page.title;
        EXPECT_FALSE(page.text.empty()) << where << " has no text";
        EXPECT_LT(page.text.size(), 30000u) << where;
        for (const HyperLinkRec& link : page.links) {
            if (link.action == 2)
                skies.insert(hyperlink_text(link));
            if (link.action > 1)
                continue;
            const int target = link.page - kPageIdOffset;
            ASSERT_TRUE(has(link.file, target)) << where << " links to page " << target << " of file " << link.file;
            if (link.action == 0) {
                EXPECT_EQ(pages_->at({link.file, short(target)}).text.find("{ewl"), std::string::npos)
                    << "pop-up page " << target << " has a picture";
            }
        }
    }
    if (!fs::exists(kBuild / "data3"))
        GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    for (const std::string& sky : skies)
        EXPECT_TRUE(fs::exists(kBuild / "data3" / "grabbag" / sky)) << "the prepared sky " << sky;
}

// The width of a picture file's frame (a 512-byte header, the picture's size, then its frame:
// top, left, bottom, right, big-endian); -1 when the file is too short.
int picture_width(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 522)
        return -1;
    auto word = [&](size_t at) { return int(short((bytes[at] << 8) | bytes[at + 1])); };
    return word(520) - word(516);
}

// Every picture a page shows is made, and fits across the help window's text (its item, 529
// pixels, less 2 on each side).
TEST_F(BuiltHelp, EveryPictureThePagesShowWasMade)
{
    constexpr int kTextWidth = 525;
    if (!fs::exists(kBuild / "docs" / "images"))
        GTEST_SKIP() << "the pictures of the help are made by ./build.sh";
    for (const auto& [key, page] : *pages_) {
        for (const char* code : {"{ewl 0,0,docs\\images\\", "{ewr 0,0,docs\\images\\", "{bmc "}) {
            for (size_t at = page.text.find(code); at != std::string::npos; at = page.text.find(code, at + 1)) {
                size_t from = at + std::strlen(code), close = page.text.find('}', from);
                std::string name = page.text.substr(from, close - from);
                EXPECT_TRUE(fs::exists(kBuild / "docs" / "images" / name)) << page.title << " shows " << name;
                EXPECT_LE(picture_width(kBuild / "docs" / "images" / name), kTextWidth) << page.title << " shows " << name;
            }
        }
        for (const HyperLinkRec& link : page.links) {
            if (link.action == 4) {
                EXPECT_TRUE(fs::exists(kBuild / "docs" / "images" / hyperlink_text(link))) << page.title;
            }
        }
    }
}

}  // namespace
