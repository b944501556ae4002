// The picture window from the program's dialog: a picture file shown at its own size, the next
// one replacing it at its size, a missing file leaving the window hidden, the double click and
// the close box that close it and forget the name, the option-press that drags it, the Edit
// menu's paste and copy, the menus' picture commands (the image browser and the Moon map) and
// the second about box's picture.
#include "ToolWindowTable.h"

#include "MacSrc/APPUTILS_CLIPBOARD.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_MENUS.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "Support/EventPump.h"
#include "Support/ImageFiles.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/PI_DSO.h"
#include "Toolbox/Scrap.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/IMAGEX.h"
#include "WindowSystem/NEWMENUS.h"
#include "WindowSystem/NEWMENUS_PICTURES.h"

#include <algorithm>
#include <string>

namespace {

// Fixture for the one picture window, numbered win::image + gFSIFull. Most tests store a name with
// set_fsi_imageX, open the window and call show_fsi_pixX, which loads the picture and sizes the
// window; others go through menu commands, the Edit menu or the second about box. The shown
// picture lives in the global theimage and its file name in Fsi_image, and a pasted picture has no
// name.
class PictureWindow : public ToolWindowTable {
protected:
    void TearDown() override
    {
        // theimage outlives a test. It is freed and set to null so that the next test, which may
        // compare it with null, does not meet a stale pointer.
        free_imageX(theimage);
        theimage = nullptr;
        ToolWindowTable::TearDown();
    }
    void put_picture(const char* name, int width, int height)
    {
        // A single colour is enough, since the tests look at sizes only. The string is built from
        // a pair of iterators, so zero bytes in the PNG do not cut it short.
        const std::vector<std::uint8_t> png = PngFile(width, height, [](int, int) { return 0x00FF00u; });
        put_program_file(std::string("data3/") + name, std::string(png.begin(), png.end()));
    }
    // A picture file as the data build writes them: the skipped 512-byte header, the picture's
    // 10-byte header (its size and frame), then the PNG.
    void put_picture_file(const std::string& relative, int width, int height)
    {
        const std::vector<std::uint8_t> png = PngFile(width, height, [](int, int) { return 0x808080u; });
        std::string bytes(512, '\0');
        // The size field has two bytes, so only the low 16 bits of the length are kept.
        const unsigned size = unsigned(10 + png.size()) & 0xFFFF;
        // Five 16-bit values, high byte first, make up the ten bytes: the size, then the frame as
        // top, left, bottom and right. A width of 120 is written as 0x00 0x78.
        for (const int value : {int(size), 0, 0, height, width}) {
            bytes.push_back(char(value >> 8));
            bytes.push_back(char(value & 0xFF));
        }
        bytes.append(png.begin(), png.end());
        put_program_file(relative, bytes);
    }
    // The message boxes that named `text`.
    static long said(const std::string& text)
    {
        // Counts over all boxes since gProbe was last reset, so a test can show that a message was
        // not repeated.
        return std::count_if(gProbe.messages.begin(), gProbe.messages.end(),
                             [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }
    static std::string title(long n)
    {
        // GetWTitle fills a Pascal string: the first byte is the length and the characters follow
        // without a terminating zero.
        Str255 text{};
        GetWTitle(window_host(n), text);
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    // A 200 × 100 picture shown in the picture window.
    void show_wide_picture(long window)
    {
        // The order matters: the file must exist and its name be set before the window is opened
        // and the picture loaded. A failed ASSERT leaves only this function, hence the
        // ASSERT_NO_FATAL_FAILURE around its calls.
        put_picture("wide.png", 200, 100);
        set_fsi_imageX(":data3:wide.png");
        ASSERT_EQ(open_windowX(State, window, 1, 130, nullptr), 1);
        ASSERT_EQ(show_fsi_pixX(State, window, Fsi_image, nullptr), 1);
    }
    static Rect content_size(long n)
    {
        // The client rectangle starts at 0, 0, so its right and bottom are the width and height of
        // the content.
        Rect r{};
        GetClientRect(window_host(n), &r);
        return r;
    }
};

}  // namespace

TEST_F(PictureWindow, EachPictureIsShownAtItsOwnSize)
{
    put_picture("wide.png", 200, 100);
    put_picture("tall.png", 90, 160);
    const long window = win::image + gFSIFull;
    // The second picture is narrower but taller than the first, and the window stays open in
    // between. Both dimensions must therefore change, one down and one up.
    for (const auto& [name, width, height] : {std::tuple{":data3:wide.png", 200, 100}, {":data3:tall.png", 90, 160}}) {
        set_fsi_imageX(name);
        ASSERT_NE(open_windowX(State, window, 1, 130, name), 0);
        ASSERT_EQ(show_fsi_pixX(State, window, Fsi_image, nullptr), 1) << name;
        EXPECT_EQ(content_size(window).right, width) << name;
        EXPECT_EQ(content_size(window).bottom, height) << name;
        EXPECT_TRUE(IsWindowVisible(window_host(window))) << name;
    }
    EXPECT_STREQ(Fsi_image, ":data3:tall.png");

    // The window is still showing the tall picture here, so this also checks that an earlier
    // picture does not stay on view under a name that failed to load.
    set_fsi_imageX(":data3:missing.png");
    EXPECT_EQ(show_fsi_pixX(State, window, Fsi_image, nullptr), 0);
    EXPECT_FALSE(IsWindowVisible(window_host(window))) << "a file that cannot be loaded leaves it hidden";
}

TEST_F(PictureWindow, ADoubleClickOrTheCloseBoxClosesItAndForgetsTheName)
{
    put_picture("wide.png", 200, 100);
    const long window = win::image + gFSIFull;
    // Each row is a message's type, sub and click count: one for the mouse, one for the window's
    // close box.
    for (const auto& [type, sub, clicks] : {std::tuple{message_kind::mouse, 2, 3}, {message_kind::window, 1, 0}}) {
        // Name and window are set up again in each round, because the round before closed the
        // window and cleared the name.
        set_fsi_imageX(":data3:wide.png");
        ASSERT_EQ(open_windowX(State, window, 1, 130, nullptr), 1);
        Message_str message{};
        message.type = std::int16_t(type);
        message.sub = std::int16_t(sub);
        message.clicks = std::uint8_t(clicks);
        // The message goes straight to the window's handler, without passing through the event
        // queue.
        process_fsi_window(State, &message, window);
        EXPECT_FALSE(win_open(window)) << type;
        EXPECT_STREQ(Fsi_image, "") << type;
    }
}

// A redraw of the shown picture draws it again and posts no further update: the events of
// showing it come to an end.
TEST_F(PictureWindow, ItsRedrawsComeToAnEnd)
{
    const long window = win::image + gFSIFull;
    ASSERT_NO_FATAL_FAILURE(show_wide_picture(window));
    // Asks for one redraw to start with. If drawing itself asked for another, nearly all of the 40
    // passes below would bring an update event, far above the limit of three.
    refresh_window(State, window);
    int updates = 0;
    for (int pass = 0; pass < 40; ++pass) {
        EventRecord event{};
        if (PeekMessage(&event, nullptr, 0, 0, 1)) {
            updates += event.what == updateEvt;
            // The event has to be processed, not just counted, since it is the drawing that could
            // ask for the next update.
            TempProcessEvent(&event);
        }
    }
    EXPECT_LE(updates, 3);
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
}

// A press with the option key held drags the window; a plain press leaves it where it is.
TEST_F(PictureWindow, AnOptionPressDragsItAndAPlainPressDoesNothing)
{
    const long window = win::image + gFSIFull;
    ASSERT_NO_FATAL_FAILURE(show_wide_picture(window));
    // Uses the window's bounds on the screen. The client rectangle would not do, as it starts at
    // 0, 0 wherever the window stands.
    const auto content = [&] {
        Rect r{};
        GetWindowBounds(window_host(window), kWindowContentRgn, &r);
        return r;
    };
    for (const bool option : {true, false}) {
        const Rect before = content();
        // The drag ends 40 to the right of and 30 below the middle of the content, which are the
        // distances expected of the window.
        feed_script("wait 2\ndrag " + middle_of(window_host(window), kWindowContentRgn) + " " +
                    middle_of(window_host(window), kWindowContentRgn, 40, 30) + " 4\n");
        // Handles other events until the press arrives, and stops before processing it, so that
        // the option key can still be added. Twenty turns bound the wait.
        EventRecord press{};
        for (int turn = 0; turn < 20 && press.what != mouseDown; ++turn)
            if (PeekMessage(&press, nullptr, 0, 0, 1) && press.what != mouseDown)
                TempProcessEvent(&press);
        ASSERT_EQ(press.what, mouseDown);
        // The key is added to curEvent, and that record, not the local copy, is the one processed
        // next.
        if (option)
            curEvent.modifiers |= optionKey;
        TempProcessEvent(&curEvent);
        pump_events(20);
        const Rect after = content();
        // With the option key a left edge at 100 would end at 140; without it the same mouse
        // movement must leave the edge where it was.
        EXPECT_EQ(after.left - before.left, option ? 40 : 0) << "option " << option;
        EXPECT_EQ(after.top - before.top, option ? 30 : 0) << "option " << option;
        EXPECT_TRUE(win_open(window));
    }
}

TEST_F(PictureWindow, EditPastesTheClipboardsPictureAtItsSizeKeepsItAndCopiesItBack)
{
    put_picture("wide.png", 200, 100);
    put_picture("tall.png", 90, 160);
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    // Item 5 of the Edit menu pastes and item 4, used further down, copies.
    DoEdit(5);
    EXPECT_EQ(theimage, nullptr) << "an empty clipboard pastes nothing";

    Image_str* tall = load_imageX(":data3:tall.png", 0);
    ASSERT_NE(tall, nullptr);
    // The tall picture goes on the clipboard and its image is freed at once. The later paste works
    // from the clipboard alone.
    DoCopy(reinterpret_cast<Handle>(tall->picture));
    free_imageX(tall);
    const long window = win::image + gFSIFull;
    // The wide picture is shown first, so the 90 by 160 found after the paste can only be the
    // pasted one.
    set_fsi_imageX(":data3:wide.png");
    ASSERT_NE(open_windowX(State, window, 1, 130, nullptr), 0);
    ASSERT_EQ(show_fsi_pixX(State, window, Fsi_image, nullptr), 1);

    DoEdit(5);
    ASSERT_NE(theimage, nullptr);
    EXPECT_EQ(theimage->pasted, 1);
    EXPECT_STREQ(Fsi_image, "") << "the file's name is forgotten";
    // With the file name gone, a redraw has nothing to load again and must use the picture held in
    // theimage.
    build_fsi_window(State, window);
    EXPECT_EQ(content_size(window).right, 90) << "a redraw keeps the pasted picture";
    EXPECT_EQ(content_size(window).bottom, 160);
    EXPECT_TRUE(IsWindowVisible(window_host(window)));

    // Emptied again, or the picture put there earlier would pass for the result of the copy.
    ASSERT_EQ(ClearCurrentScrap(), noErr);
    DoEdit(4);
    // The handle received belongs to the test, which disposes of it at the end.
    Handle copied = WEPaste();
    EXPECT_NE(copied, nullptr) << "the shown picture is on the clipboard";
    EXPECT_TRUE(clipboard_has_picture());
    DisposeHandle(copied);
}

TEST_F(PictureWindow, TheMoonMapCommandShowsTheMapAtItsSizeOrSaysItIsMissing)
{
    const long window = win::image + gFSIFull;
    feed("wait 2");
    // The first call runs before the map file exists: it must bring up one message and leave the
    // window closed.
    process_new_menus(State, 0xd901, 0, 0);
    EXPECT_FALSE(win_open(window)) << "no map: no empty window";
    // The expected text comes from the program's own function, so the test does not depend on the
    // wording.
    const std::string missing = unable_to_open_text(":data3:info:moon:moon_map.pict");
    EXPECT_EQ(said(missing), 1);

    put_picture_file("data3/info/moon/moon_map.pict", 120, 110);
    // The same command again, now with the file in place. gProbe is not reset in between, so the
    // count of one below shows that success adds no message.
    process_new_menus(State, 0xd901, 0, 0);
    ASSERT_TRUE(win_open(window));
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
    EXPECT_EQ(content_size(window).right, 120);
    EXPECT_EQ(content_size(window).bottom, 110);
    EXPECT_EQ(title(window), ":data3:info:moon:moon_map.pict");
    EXPECT_EQ(said(missing), 1) << "said only when missing";
}

TEST_F(PictureWindow, TheImageBrowserShowsTheChosenPictureAndRemembersIt)
{
    put_picture_file("data3/info/ring.pict", 150, 70);
    // The folder holds a single file, so one step down selects it and return opens it.
    feed("wait 2\nkey down\nwait 2\nkey return");
    process_new_menus(State, 0xd501, 0, 0);
    const long window = win::image + gFSIFull;
    ASSERT_TRUE(win_open(window));
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
    EXPECT_EQ(content_size(window).right, 150);
    EXPECT_EQ(content_size(window).bottom, 70);
    EXPECT_STREQ(View_image, "ring.pict");
    // Joining an empty part leaves a separator at the end of the path. Paths with and without it
    // compare as different, so View_dir must end in one too.
    EXPECT_EQ(std::filesystem::path(View_dir), root_ / "program" / "data3" / "info" / "");
    EXPECT_EQ(title(window), "ring.pict");

    // A cancelled dialog changes nothing; a file that is not a picture is said and not shown.
    gProbe = Box_probe{};
    feed("wait 2\nkey escape");
    process_new_menus(State, 0xd501, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
    // The file dialog itself counts as one message; a second would mean that cancelling was
    // reported as an error.
    EXPECT_EQ(gProbe.messages.size(), 1u) << "only the file dialog";
    // Right extension, wrong contents: the file can be picked, and the failure comes only when it
    // is loaded.
    put_program_file("data3/info/notes.pict", "not a picture");
    feed("wait 2\nkey down\nwait 2\nkey return\nwait 2");
    process_new_menus(State, 0xd501, 0, 0);
    EXPECT_STREQ(View_image, "notes.pict");
    // Unlike a cancelled dialog, a failed load also takes the earlier picture off the screen,
    // although View_image already names the new file.
    EXPECT_FALSE(win_open(window));
    EXPECT_EQ(said(unable_to_open_text((root_ / "program" / "data3" / "info" / "notes.pict").c_str())), 1);
}

TEST_F(PictureWindow, TheSecondAboutBoxShowsItsPictureFromTheEleventhClickOnItsText)
{
    // The click count is a global. It starts from 0 here and gets its old value back when the test
    // ends, so clicks made elsewhere do not shift the eleventh.
    const Scoped_global<short> clicks{gAboutWhoClicks, 0};
    ASSERT_NE(open_windowX(State, win::about_who, 1, 2, nullptr), 0);
    const long window = win::image + gFSIFull;
    for (int n = 0; n < 10; ++n)
        click(win::about_who, 3);
    EXPECT_FALSE(win_open(window)) << "ten clicks show nothing";

    // Ten clicks leave the window closed; this one brings the count to eleven and opens it.
    click(win::about_who, 3);
    ASSERT_TRUE(win_open(window));
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
    EXPECT_EQ(title(window), "The night shift") << "the name, each character one lower";
    ASSERT_NE(theimage, nullptr);
    // Marked as pasted, like a picture from the clipboard, so the redraw below has to keep it at
    // 360 by 240 without a file to read.
    EXPECT_EQ(theimage->pasted, 1);
    build_fsi_window(State, window);
    EXPECT_EQ(content_size(window).right, 360) << "a redraw keeps the picture at its size";
    EXPECT_EQ(content_size(window).bottom, 240);

    // Closed, it comes back with the next click.
    Message_str close{};
    close.type = std::int16_t(message_kind::window);
    close.sub = 1;
    // Closing the picture does not start the count again, so the single click that follows is
    // enough to bring it back.
    process_fsi_window(State, &close, window);
    ASSERT_FALSE(win_open(window));
    DoAboutWhoItem(nullptr, 3);
    ASSERT_TRUE(win_open(window));
    EXPECT_TRUE(IsWindowVisible(window_host(window)));
    EXPECT_EQ(content_size(window).right, 360);
    EXPECT_EQ(title(window), "The night shift");
}
