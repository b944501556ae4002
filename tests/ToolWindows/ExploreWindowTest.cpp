// The explore window and its info packets, from the program's dialog: which packets load and
// which words they keep, the first page and the title, paging round the pages with the buttons,
// the movie and picture buttons following their files and showing them, each page's small
// picture drawn in its frame, a second packet replacing the first in place, the bodies' gadgets,
// closing, and the meteor shower texts of the info manager.
#include "ToolWindowTable.h"

#include "Catalogues/FREE.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "Support/ImageFiles.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/FSI.h"
#include "Toolbox/DialogInternals.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_TEXTVIEW.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The packet's words, its count, the page number and the object's name are globals, not members,
// so the class clears them after each test. The helpers read the explore window's record directly
// and need the window to be open, except put_packet() and words().
class ExploreWindow : public ToolWindowTable {
protected:
    void TearDown() override
    {
        ToolWindowTable::TearDown();
        free_im_stuff();
        // The count and the page number are set to zero here by hand rather than left to
        // free_im_stuff(). A count left over would make words() read entries of a packet from an
        // earlier test.
        Info_entries = Info_index = 0;
        // A zero first byte is enough to make the name an empty C string.
        Object[0] = 0;
    }

    // The packet data3/info/inf/NAME.inf: the header line, then the words.
    void put_packet(const std::string& name, const std::string& words, const std::string& header = "28 1")
    {
        // The default header "28 1" is the one that loads; a change in either number makes
        // load_info_packet() return 0.
        put_program_file("data3/info/inf/" + name + ".inf", header + "\n" + words + "\n");
    }
    static bool shown(short item)
    {
        // The window's record is read without a check, so the window has to be open. An item the
        // dialog lacks counts as not shown.
        DialogItem* entry = ItemOf(Windows[win::explore]->dialog, item);
        return entry && !entry->hidden;
    }
    static std::string title()
    {
        Str255 text{};
        GetWTitle(Windows[win::explore]->window, text);
        // The title is a Pascal string: its length is in text[0] and its characters start at text
        // + 1.
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    static std::vector<std::string> words()
    {
        std::vector<std::string> found;
        // Index 0 is the packet's first word and the pages follow from 1. Index -1 means the
        // current page and is no entry of its own, so the count starts at 0.
        for (long n = 0; n < Info_entries; ++n)
            found.emplace_back(get_IM_stub(n));
        return found;
    }
};

TEST_F(ExploreWindow, APacketKeepsItsPagesAndLeavesOutWhatItCannotHold)
{
    // This makes 35 words: "intro" at index 0 and "pk" at index k, so a word's number tells its
    // place in the list.
    std::string many = "intro";
    for (int k = 1; k <= 34; ++k)
        many += " p" + std::to_string(k);
    // An empty `kept` means that the words are not compared. The case with too many words has to
    // stay last, because the checks after the loop read the packet it leaves loaded. In the second
    // case two of five words survive; one leading ':' is accepted, while "::" and '/' are not.
    const struct {
        const char* what;
        std::string header, words;
        long loaded;
        std::vector<std::string> kept;
    } cases[] = {
        {"one page", "28 1", "mars data3:info:mars1", 1, {"mars", "data3:info:mars1"}},
        {"a page word of 30 characters and one leaving the folder",
         "28 1",
         "mars 123456789012345678901234567890 ::secret /etc/passwd :data3:info:mars2",
         1,
         {"mars", ":data3:info:mars2"}},
        {"another file type", "27 1", "mars data3:info:mars1", 0, {}},
        {"another version", "28 2", "mars data3:info:mars1", 0, {}},
        {"no page after word 0", "28 1", "mars", 0, {}},
        {"more than 30 words", "28 1", many, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty list, so words found afterwards cannot come from the case
        // before.
        free_im_stuff();
        Info_entries = 0;
        // The same file is written over for each case, so the loader has to read it anew each
        // time.
        put_packet("Mars", c.words, c.header);
        EXPECT_EQ(load_info_packet("Mars"), c.loaded);
        if (!c.kept.empty()) {
            EXPECT_EQ(words(), c.kept);
        }
    }
    // Of the 35 words, "intro" and p1 to p29 fit. Index 29 is therefore the last word, and index
    // 30 gives an empty string.
    EXPECT_EQ(Info_entries, 30) << "the last loaded packet keeps its first 30 words";
    EXPECT_STREQ(get_IM_stub(29), "p29");
    EXPECT_STREQ(get_IM_stub(30), "");
    EXPECT_EQ(load_info_packet("Vulcan"), 0) << "no packet";
    EXPECT_EQ(load_info_packet("../Mars"), 0) << "a name leaving its folder";

    // Word 0 alone makes no packet. The refusal must come before the old list is given up, hence
    // the count of 30 afterwards.
    put_packet("Venus", "venus");
    EXPECT_EQ(load_info_packet("Venus"), 0);
    EXPECT_EQ(Info_entries, 30) << "a packet without pages leaves the one loaded before";
}

TEST_F(ExploreWindow, OpensOnPageOneAndPagesRoundBothEnds)
{
    put_packet("Saturn", "saturn data3:info:sat1 data3:info:sat2 data3:info:sat3");
    ASSERT_EQ(info_window(win::explore, "Saturn", ";Saturn", 0), 1);
    ASSERT_TRUE(win_open(win::explore));
    EXPECT_EQ(title(), "Saturn") << "without its leading ';'";
    EXPECT_EQ(Info_index, 1);
    // Index -1 follows the current page, while index 0 stays the packet's first word whichever
    // page is shown.
    EXPECT_STREQ(get_IM_stub(-1), "data3:info:sat1");
    EXPECT_STREQ(get_IM_stub(0), "saturn");
    EXPECT_STREQ(get_IM_object(), "Saturn");
    EXPECT_TRUE(shown(kExplorePrevious));
    EXPECT_TRUE(shown(kExploreNext));

    // The first step goes back from page 1 to 3 and the last goes forward from 3 to 1. Both pass
    // over index 0, which is a word of the packet but no page.
    const struct {
        short item;
        long page;
    } steps[] = {{kExplorePrevious, 3}, {kExploreNext, 1}, {kExploreNext, 2}, {kExploreNext, 3}, {kExploreNext, 1}};
    for (const auto& step : steps) {
        click(win::explore, step.item);
        EXPECT_EQ(Info_index, step.page) << "after item " << step.item;
    }
}

TEST_F(ExploreWindow, APacketOfOnePageHidesThePageButtonsAndASecondPacketReplacesItInPlace)
{
    put_packet("Moon", "moon data3:info:moon1 data3:info:moon2");
    put_packet("Sun", "sun data3:info:sun1");
    // The page word data3:info:sun1 names the file data3/info/sun1 with the ending added: .mov for
    // the movie button, .pict for the picture button.
    put_program_file("data3/info/sun1.mov", "movie");
    put_program_file("data3/info/moon1.pict", "picture");
    ASSERT_EQ(info_window(win::explore, "Moon", "The Moon", 0), 1);
    EXPECT_FALSE(shown(kExploreMovie));
    EXPECT_TRUE(shown(kExplorePicture)) << "the page's large picture exists";

    // The window is still open from the Moon packet, which had two pages and a picture. The title,
    // the page and all four buttons have to change without a close in between.
    ASSERT_EQ(info_window(win::explore, "Sun", "The Sun", 0), 1);
    EXPECT_EQ(title(), "The Sun");
    EXPECT_EQ(Info_index, 1);
    EXPECT_STREQ(get_IM_stub(-1), "data3:info:sun1");
    EXPECT_FALSE(shown(kExplorePrevious));
    EXPECT_FALSE(shown(kExploreNext));
    EXPECT_TRUE(shown(kExploreMovie));
    EXPECT_FALSE(shown(kExplorePicture));
    click(win::explore, kExploreNext);
    EXPECT_EQ(Info_index, 1) << "a hidden button does nothing";

    // A refused packet returns 0 before the title is touched, and a null name is refused in the
    // same way.
    EXPECT_EQ(info_window(win::explore, "Vulcan", "Vulcan", 0), 0);
    EXPECT_EQ(title(), "The Sun") << "a missing packet changes nothing";
    EXPECT_EQ(info_window(win::explore, nullptr, "None", 0), 0);
}

TEST_F(ExploreWindow, ThePictureButtonShowsThePagesPictureAndTheMovieButtonSaysABadMovie)
{
    put_packet("Moon", "moon data3:info:moon1");
    // Unequal sides show up a width and height that have changed places.
    const std::vector<std::uint8_t> png = PngFile(200, 100, [](int, int) { return 0x00FF00u; });
    put_program_file("data3/info/moon1.pict", std::string(png.begin(), png.end()));
    // The file exists, so its button is shown, but 4096 equal bytes are no movie.
    put_program_file("data3/info/moon1.mov", std::string(4096, '\x5a'));
    ASSERT_EQ(info_window(win::explore, "Moon", "The Moon", 0), 1);

    gMoviesOK = 1;
    // The probe is emptied just before the click, so the messages counted below come from that
    // click alone.
    gProbe = Box_probe{};
    click(win::explore, kExploreMovie);
    EXPECT_EQ(
        std::count_if(gProbe.messages.begin(), gProbe.messages.end(),
                      [](const std::string& m) { return m.find("moon1.mov cannot be played") != std::string::npos; }),
        1)
        << "said once";

    click(win::explore, kExplorePicture);
    // The number of the picture's window depends on gFSIFull, so it is worked out only after the
    // click.
    const long picture_window = win::image + gFSIFull;
    ASSERT_TRUE(win_open(picture_window));
    EXPECT_TRUE(IsWindowVisible(window_host(picture_window)));
    Rect size{};
    GetClientRect(window_host(picture_window), &size);
    EXPECT_EQ(size.right, 200);
    EXPECT_EQ(size.bottom, 100);
    EXPECT_STREQ(Fsi_image, "data3:info:moon1.pict");

    // The image is a global that outlives the test. The pointer is cleared as well, so that
    // nothing later uses or frees the same image twice.
    free_imageX(theimage);
    theimage = nullptr;
}

// The page's small picture is drawn inside the frame of item 9, over the black pane a page
// without one leaves.
TEST_F(ExploreWindow, EachPageDrawsItsSmallPictureInTheFrame)
{
    put_packet("Moon", "moon :data3:info:moon1 :data3:info:moon2");
    const std::vector<std::uint8_t> png = PngFile(138, 138, [](int, int) { return 0x00FF00u; });
    const std::vector<std::uint8_t> picture = PictureBytes(138, 138, png);
    // A PICT file has 512 bytes in front of the picture itself, so the zeros stand for that
    // header.
    put_program_file("data3/info/moon1.SPI", std::string(512, '\0') + std::string(picture.begin(), picture.end()));
    ASSERT_EQ(info_window(win::explore, "Moon", "The Moon", 0), 1);
    Rect frame{};
    GetDialogItem(Windows[win::explore]->dialog, kExploreSmallPicture, nullptr, nullptr, &frame);
    // The window is redrawn first, because the colour is read back from its port. Colour parts run
    // from 0 to 0xFFFF: green must exceed three quarters of that and red and blue stay under a
    // quarter, which leaves room for rounding in the port's colours.
    const auto green_at_centre = [&frame] {
        refresh_window(State, win::explore);
        SetPort(GetWindowPort(Windows[win::explore]->window));
        RGBColor c{};
        GetCPixel(short((frame.left + frame.right) / 2), short((frame.top + frame.bottom) / 2), &c);
        return c.green > 0xC000 && c.red < 0x4000 && c.blue < 0x4000;
    };
    EXPECT_TRUE(green_at_centre()) << "page 1 has its picture";
    // Only moon1 has an .SPI file, so the same point must lose its green when page 2 is drawn over
    // page 1.
    click(win::explore, kExploreNext);
    ASSERT_EQ(Info_index, 2);
    EXPECT_FALSE(green_at_centre()) << "page 2 has none";
}

TEST_F(ExploreWindow, TheBodiesGadgetsOpenTheirPacketsAndCloseTakesTheWindowsDown)
{
    put_packet("Jupiter", "jupiter data3:info:jup1");
    put_packet("Mercury", "mercury data3:info:mer1 data3:info:mer2");
    ASSERT_EQ(info_window(win::explore, "Mercury", "Mercury", 0), 1);
    // The message is built by hand and handed straight to the window's handler, with no click.
    // Mercury is showing, so both the object's name and its page have to change.
    Message_str message{};
    message.type = message_kind::item;
    message.gadget = 204;  // Jupiter, the fifth body
    process_explore_window(State, &message, win::explore);
    EXPECT_STREQ(get_IM_object(), "Jupiter");
    EXPECT_STREQ(get_IM_stub(-1), "data3:info:jup1");

    // The text and scroll bar handles are globals, so closing has to set them to null as well as
    // remove the window.
    click(win::explore, kExploreClose);
    EXPECT_FALSE(win_open(win::explore));
    EXPECT_EQ(ExploreTEHandle, nullptr);
    EXPECT_EQ(ExploreScrollHandle, nullptr);
}

TEST_F(ExploreWindow, TheInfoManagerShowsAShowersTextAndNothingElse)
{
    put_program_file("data3/meteor/perseids.dat", "The Perseids peak on 12 August.\n");
    // The name is a good one here, so only the command number can be the reason that nothing
    // opens.
    EXPECT_EQ(info_manager(State, 9000, 0, "perseids"), 0);
    EXPECT_FALSE(win_open(win::text_viewer)) << "another command";
    info_manager(State, kMeteorTextCommand, 0, "../perseids");
    EXPECT_FALSE(win_open(win::text_viewer)) << "a name leaving its folder";
    info_manager(State, kMeteorTextCommand, 0, "perseids");
    ASSERT_TRUE(win_open(win::text_viewer));
    ASSERT_NE(TextTEHandle, nullptr);
}

}  // namespace
