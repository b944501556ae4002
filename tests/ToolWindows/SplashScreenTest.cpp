// The splash screen from the program's dialog: the picture it shows by the screen's width and
// the pictures there are, and nothing at all without the splash preference.
#include "ToolWindowTable.h"

#include "Catalogues/STPREFS.h"
#include "Support/ImageFiles.h"
#include "ToolWindows/SplashScreen.h"
#include "Toolbox/Desktop.h"

#include <string>

namespace {

// Runs splash_screen against a program folder and a display size that the tests set up, then reads
// the result back as a desktop pixel. A test writes plain one-colour JPEGs, sets the preference
// and the screen size, opens the splash with 1 and closes it with 0. The colour names the picture
// that was chosen. Startup_prefs is a global, so the fixture saves it before a test and puts it
// back afterwards.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class SplashScreen : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        saved_prefs_ = Startup_prefs;
    }
    void TearDown() override
    {
        Startup_prefs = saved_prefs_;
        ToolWindowTable::TearDown();
    }
    void put_picture(const char* name, std::uint32_t colour)
    {
        const std::vector<std::uint8_t> jpeg = JpegFile(32, 24, [=](int, int) { return colour; });
        put_program_file(std::string("data2/misc/") + name, std::string(jpeg.begin(), jpeg.end()));
    }
    // The colour in the middle of the desktop, the channels rounded to 0 or 255 (JPEG is lossy).
    static std::uint32_t middle()
    {
        DesktopComposite();
        const std::uint32_t p = DesktopPixels()[size_t(DesktopHeight() / 2) * size_t(DesktopWidth()) + 300];
        std::uint32_t rounded = 0;
        // Works channel by channel: a decoded 0xFE0203 becomes 0xFF0000, so the result can be
        // compared exactly with kRed, and a black desktop gives 0.
        for (int shift : {0, 8, 16})
            rounded |= ((p >> shift & 0xFF) > 127 ? 0xFFu : 0u) << shift;
        return rounded;
    }

    Startup_prefs_str saved_prefs_ = 0;
};

}  // namespace

TEST_F(SplashScreen, ThePictureFollowsTheScreensWidthAndThePicturesThereAre)
{
    Startup_prefs = kPrefSplash;
    const struct {
        short width;
        std::vector<std::pair<const char*, std::uint32_t>> pictures;
        std::uint32_t shown;
    } cases[] = {
        {800, {{"splash2.jpg", kRed}, {"splash.jpg", kGreen}, {"SPLSHQTR.jpg", kBlue}}, kRed},
        {799, {{"splash2.jpg", kRed}, {"splash.jpg", kGreen}, {"SPLSHQTR.jpg", kBlue}}, kGreen},
        {800, {{"splash.jpg", kGreen}, {"SPLSHQTR.jpg", kBlue}}, kGreen},
        {800, {{"SPLSHQTR.jpg", kBlue}}, kBlue},
        {799, {{"splash2.jpg", kRed}}, 0},  // nothing that suits: black
    };
    for (const auto& c : cases) {
        // Pictures of the case before must go, or the last case would still find a file that suits
        // 799 pixels. put_picture creates the folder again.
        std::filesystem::remove_all(root_ / "program" / "data2" / "misc");
        for (const auto& [name, colour] : c.pictures)
            put_picture(name, colour);
        state_.display.screen_width = c.width;
        state_.display.screen_height = 600;
        // Taken after the JPEGs are written, so that the time for making them does not count.
        const UInt32 before = TickCount();
        splash_screen(State, 1);
        EXPECT_LT(TickCount() - before, 5u) << "the picture is drawn at once: no wait";
        // Has to stop the test on failure, because the next check dereferences the window's entry.
        ASSERT_TRUE(win_open(win::splash));
        EXPECT_EQ(Windows[win::splash]->skip_init, 1) << "drawn";
        EXPECT_EQ(middle(), c.shown) << c.width << " with " << c.pictures.size() << " pictures";
        splash_screen(State, 0);
        EXPECT_FALSE(win_open(win::splash));
    }
}

TEST_F(SplashScreen, WithoutTheSplashPreferenceNothingIsShownOrPlayed)
{
    put_picture("splash2.jpg", kRed);
    state_.display.screen_width = 1024;
    state_.display.screen_height = 768;
    Startup_prefs = kPrefSplashMusic;
    splash_screen(State, 1);
    EXPECT_FALSE(win_open(win::splash));

    Startup_prefs = kPrefSplash;
    splash_screen(State, 1);
    ASSERT_TRUE(win_open(win::splash));
    // The preference is looked at on closing too, so it must be set again before the window can be
    // closed.
    Startup_prefs = 0;
    splash_screen(State, 0);
    EXPECT_TRUE(win_open(win::splash)) << "closing does nothing either";
    Startup_prefs = kPrefSplash;
    splash_screen(State, 0);
    EXPECT_FALSE(win_open(win::splash));
}
