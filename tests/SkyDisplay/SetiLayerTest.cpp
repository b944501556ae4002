// The SETI@home layer of the sky redraw, over a client folder of the test's own: the slit drawn
// between its start and end at the pixels ERFA gives, the label, the diamonds and the earlier
// positions; the client's files read from their four places with their line and key rules; the
// history merged from run to run and kept in the values file, which round-trips and is refused,
// set aside and said when it is damaged.
#include "SkyFixture.h"

#include "Support/BoxProbe.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/SETIHOME.h"
#include "ToolWindows/SETIHOME_VALUES.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <erfa.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kGreen{0, 0xFFFF, 0};

// A slit as the client writes it: right ascensions in hours, declinations in degrees. The checks
// work in radians, so 1.0 here is compared with deg(15) or ra_of(1.0).
struct Client_slit {
    double start_ra, start_dec, end_ra, end_dec;  // hours and degrees
};

// Writes the four keys after a version line that holds none of them. Six decimals round the input:
// 1.333333 hours is 19.999995 degrees, far less than a pixel from 20.
std::string state_text(const Client_slit& s)
{
    char text[200];
    std::snprintf(text, sizeof text, "version=3.08\nstart_ra=%.6f\nstart_dec=%.6f\nend_ra=%.6f\nend_dec=%.6f\n",
                  s.start_ra, s.start_dec, s.end_ra, s.end_dec);
    return text;
}

// Each test gets a folder tree of its own under root_, with the client's files in home/vantrel and
// the values file in config. The layer keeps its slit and history in globals, so set-up and
// tear-down both forget them.
class SetiLayer : public SkyWindow {
protected:
    void SetUp() override
    {
        SkyWindow::SetUp();
        char pattern[] = "/tmp/vantrel-seti-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        root_ = mkdtemp(pattern);
        user_ = root_ / "home/vantrel";
        fs::create_directories(user_ / "seti");
        // Sends the values file below root_, where values_file() expects it, so no test reads or
        // writes the history in the user's own configuration folder.
        config_.emplace("XDG_CONFIG_HOME", (root_ / "config").string());
        set_user_folderX(user_.c_str());
        setiAtHome_forget();
        gThePreferences.colors[kSetiSlitColor] = kRed;
        gThePreferences.colors[kSetiMarkerColor] = kGreen;
        // With the stars off, they cannot add to the red and green pixels that the tests count.
        clear_flag(state_.flags, flag::stars);
        look_at(deg(17.5), deg(2.5), deg(10));
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
    }

    // The folder and environment settings are undone before the tree they point into is removed.
    // The base class comes last, as it was set up first.
    void TearDown() override
    {
        SetEventFilter(gPreviousFilter);
        setiAtHome_forget();
        set_user_folderX(nullptr);
        config_.reset();
        fs::remove_all(root_);
        SkyWindow::TearDown();
    }

    void look_at(double ra, double dec, double field)
    {
        state_.center_ra = ra;
        state_.center_dec = dec;
        state_.field_of_view = field;
    }

    // Binary mode keeps the CR LF ends of some cases as given. The temporary stream closes at the
    // end of the statement, so the file is complete before a load reads it.
    static void put(const fs::path& path, const std::string& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void client(const Client_slit& slit) const { put(user_ / "seti/state.sah", state_text(slit)); }
    void client_log(const std::string& lines) const { put(user_ / "seti/log.sah", lines); }
    fs::path values_file() const { return root_ / "config/vantrel/seti-history.rsrc"; }

    // A new run of the program: nothing in memory, the files as they are.
    static void next_run() { setiAtHome_forget(); }

    // The pixel of ra, dec (radians) in the orthographic view of the fixture's window, by ERFA.
    void erfa_pixel(double ra, double dec, double* x, double* y) const
    {
        // The place as a unit vector; its components along the view's east and north directions
        // are the orthographic offsets. Both are subtracted from the window's centre, since east
        // lies to the left and screen y grows downward.
        double p[3];
        eraS2c(ra, dec, p);
        const double a = state_.center_ra, d = state_.center_dec;
        double east[3] = {-std::sin(a), std::cos(a), 0};
        double north[3] = {-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
        // Half the field in sphere units, cut to a whole number as an integer projection would
        // have it. The window then spans 2s + 1 units, which gives the scale for both axes.
        const double s = std::trunc(Sphere_radius * std::sin(state_.field_of_view / 2));
        const double units_per_pixel = (2 * s + 1) / kWidth;
        *x = kWidth / 2.0 - Sphere_radius * eraPdp(p, east) / units_per_pixel;
        *y = kHeight / 2.0 - Sphere_radius * eraPdp(p, north) / units_per_pixel;
    }

    static RGBColor colour_at(long x, long y)
    {
        set_dsurfX(2);
        RGBColor c{};
        GetCPixel(short(x), short(y), &c);
        return c;
    }
    // Red above half strength with green and blue below a quarter: this allows for a colour that
    // is not matched exactly, yet white and yellow fail on their green.
    static bool is_red(long x, long y)
    {
        const RGBColor c = colour_at(x, y);
        return c.red > 0x8000 && c.green < 0x4000 && c.blue < 0x4000;
    }
    static bool is_green(long x, long y)
    {
        const RGBColor c = colour_at(x, y);
        return c.green > 0x8000 && c.red < 0x4000 && c.blue < 0x4000;
    }
    // Both ends of each range count, so a box from x - 12 to x + 12 is 25 pixels wide.
    template <typename Test>
    static int count_in(long x0, long y0, long x1, long y1, Test test)
    {
        int n = 0;
        for (long y = y0; y <= y1; ++y)
            for (long x = x0; x <= x1; ++x)
                n += test(x, y) ? 1 : 0;
        return n;
    }
    // Searches a square, not a circle, about the rounded pixel: half 1 is 3 x 3 pixels, half 5 is
    // 11 x 11.
    static bool red_near(double x, double y, long half)
    {
        const long cx = std::lround(x), cy = std::lround(y);
        return count_in(cx - half, cy - half, cx + half, cy + half, is_red) > 0;
    }
    static int red_count() { return count_in(0, 0, kWidth - 1, kHeight - 1, is_red); }
    static int green_count() { return count_in(0, 0, kWidth - 1, kHeight - 1, is_green); }

    // Pairs the two parallel vectors entry by entry. The loop runs to the length of the right
    // ascensions, so the declinations must be at least as many.
    static std::vector<std::pair<float, float>> history()
    {
        std::vector<std::pair<float, float>> h;
        for (size_t i = 0; i < gPreviousCenterRA.size(); ++i)
            h.emplace_back(gPreviousCenterRA[i], gPreviousCenterDec[i]);
        return h;
    }
    // The history the values file holds, read back as the next run reads it.
    static std::vector<std::pair<float, float>> saved_history()
    {
        // Memory is dropped first, so the result can come only from the file. This replaces the
        // history in memory: a test that wants to check that as well has to call history() before.
        setiAtHome_forget();
        LoadSETISavedValues();
        return history();
    }

    // Hours to radians, rounded to float once: 2 h is 30 degrees, about 0.5236. Histories are
    // compared for exact equality, so other digits in the divisor could change the last bit and
    // fail those tests.
    static float ra_of(double hours) { return float(hours * 15 / 57.29577951); }
    static float dec_of(double degrees) { return float(degrees / 57.29577951); }

    fs::path root_;
    fs::path user_;
    std::optional<Scoped_environment> config_;
};

}  // namespace

TEST_F(SetiLayer, TheSlitIsDrawnBetweenItsStartAndEndAtThePixelsErfaGives)
{
    // From 15 to 20 degrees in right ascension and 2 to 3 in declination, so its middle is the
    // view centre set by the fixture.
    client({1.0, 2.0, 1.333333, 3.0});
    ASSERT_EQ(refresh_display(&state_), 1);
    ASSERT_EQ(gLoaded, 1);

    const double ra[2] = {deg(15), deg(20)}, dec[2] = {deg(2), deg(3)};
    double corner_x[4], corner_y[4];  // start ra / start dec, end / start, end / end, start / end
    erfa_pixel(ra[0], dec[0], &corner_x[0], &corner_y[0]);
    erfa_pixel(ra[1], dec[0], &corner_x[1], &corner_y[1]);
    erfa_pixel(ra[1], dec[1], &corner_x[2], &corner_y[2]);
    erfa_pixel(ra[0], dec[1], &corner_x[3], &corner_y[3]);
    for (int k = 0; k < 4; ++k) {
        // Wraps from corner 3 back to corner 0, so the midpoint checks take in the closing edge
        // too.
        const int next = (k + 1) % 4;
        EXPECT_TRUE(red_near(corner_x[k], corner_y[k], 1)) << "corner " << k;
        EXPECT_TRUE(red_near((corner_x[k] + corner_x[next]) / 2, (corner_y[k] + corner_y[next]) / 2, 1))
            << "edge " << k;
    }
    EXPECT_GT(corner_x[0], corner_x[1]) << "the right ascension grows to the left";
    double mid_x = 0, mid_y = 0;
    erfa_pixel(deg(17.5), deg(2.5), &mid_x, &mid_y);
    // One degree is about 60 pixels here, so the upper and lower edges run some 30 pixels from the
    // middle, well outside this 11 x 11 square.
    EXPECT_FALSE(red_near(mid_x, mid_y, 5)) << "the slit is an outline";

    const long x = std::lround(mid_x), y = std::lround(mid_y);
    // The box starts 25 pixels to the right, clear of the 12-pixel square searched next, so the
    // label cannot pass for a diamond.
    EXPECT_GT(count_in(x + 25, y - 10, x + 110, y + 6, is_green), 20) << "the label from (x + 25, y + 6)";
    EXPECT_EQ(count_in(x - 12, y - 12, x + 12, y + 12, is_green), 0) << "no diamond in a field of 20 degrees or less";
}

TEST_F(SetiLayer, AStartAndEndOfOneRightAscensionDrawACircleOfATenthOfADegreeAround)
{
    // Both right ascensions are 17.5 degrees. The end declination of 4.0 would lie 90 pixels up,
    // but only the start decides where the circle goes.
    client({1.166667, 2.5, 1.166667, 4.0});
    ASSERT_EQ(refresh_display(&state_), 1);
    // 0.2 degrees across in a field of 10 degrees on 600 pixels: 12 pixels, centred on the start.
    double x = 0, y = 0;
    erfa_pixel(deg(17.5), deg(2.5), &x, &y);
    EXPECT_TRUE(red_near(x - 6, y, 1));
    EXPECT_TRUE(red_near(x + 6, y, 1));
    EXPECT_TRUE(red_near(x, y - 6, 1));
    // The corners of this square are about 4.2 pixels from the centre, inside the radius of 6, so
    // red here would mean a filled disc.
    EXPECT_FALSE(red_near(x, y, 3));
    EXPECT_FALSE(red_near(x + 10, y, 2));
}

TEST_F(SetiLayer, TheMidpointOfASlitAcrossNoughtHoursLiesAtNoughtHours)
{
    struct Case {
        double start, end, mid;  // hours
    };
    // A plain mean of 23.9 and 0.1 would be 12 h, on the opposite side of the sky. The last case
    // makes sure that a slit really centred on 12 h stays there.
    for (const Case& c : {Case{23.9, 0.1, 0}, Case{0.1, 23.9, 0}, Case{1.0, 2.0, 1.5}, Case{11.0, 13.0, 12.0}}) {
        next_run();
        client({c.start, 10, c.end, 11});
        ASSERT_EQ(setiAtHome_load(&state_), 1);
        // The remainder folds the difference into -pi to pi, so a midpoint given as 24 h counts as
        // nought hours.
        const double mid = std::remainder(double(gCenterRA) - c.mid * 15 * M_PI / 180, 2 * M_PI);
        EXPECT_NEAR(mid, 0, 1e-5) << c.start << " to " << c.end;
        EXPECT_NEAR(gCenterDec, dec_of(10.5), 1e-6);
    }
}

TEST_F(SetiLayer, EarlierPositionsGetCirclesAndAboveTwentyDegreesEveryMarkADiamond)
{
    // With the slit switched off, red can come only from the circles of earlier positions.
    gThePreferences.seti_options[kSetiShowCurrent] = 0;
    look_at(deg(17.5), deg(2.5), deg(20));
    client({1.166667, 2.5, 1.2, 2.6});
    client_log("recorded ra>1.0, 1.0\nrecorded ra>1.333333, 4.0\n");
    ASSERT_EQ(refresh_display(&state_), 1);
    // The slit's start as entry 0, then the two log positions at 15 and 20 degrees.
    ASSERT_EQ(history().size(), 3u);
    // Where the projection puts them (ERFA checks the projection in the narrow field above).
    std::int32_t x1, y1, x2, y2, x0, y0;
    get_screen_coords(&state_, deg(15), deg(1), &x1, &y1);
    get_screen_coords(&state_, deg(20), deg(4), &x2, &y2);
    get_screen_coords(&state_, deg(17.5), deg(2.5), &x0, &y0);
    EXPECT_TRUE(red_near(x1, y1, 2));
    EXPECT_TRUE(red_near(x2, y2, 2));
    EXPECT_FALSE(red_near(x0, y0, 4)) << "entry 0 is the slit, drawn only as the slit";
    EXPECT_EQ(green_count(), 0) << "a field of exactly 20 degrees has no diamonds";

    // Just over the limit. The pixels found at 20 degrees still serve, as a change of 0.05 percent
    // moves a mark by a fraction of a pixel.
    look_at(deg(17.5), deg(2.5), deg(20.01));
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_GT(count_in(x1 - 12, y1 - 12, x1 + 12, y1 + 12, is_green), 10);
    EXPECT_GT(count_in(x2 - 12, y2 - 12, x2 + 12, y2 + 12, is_green), 10);

    gThePreferences.seti_options[kSetiShowPrevious] = 0;
    ASSERT_EQ(refresh_display(&state_), 1);
    EXPECT_EQ(red_count() + green_count(), 0) << "both options off";
}

TEST_F(SetiLayer, TheStateFileIsLookedForInFourPlacesAndAgainAtEachRedrawUntilFound)
{
    // The last place is a seti folder beside the user folder, not inside it.
    const fs::path places[] = {user_ / "seti/state.sah", user_ / "state.sah", root_ / "home/seti/state.sah"};
    for (const fs::path& place : places) {
        next_run();
        // Removes the file of the previous place, which could otherwise be found instead. The user
        // folder lies below home and has to be made again.
        fs::remove_all(root_ / "home");
        fs::remove_all(root_ / "config");  // a history would count as loaded
        fs::create_directories(user_);
        // The first redraw finds nothing and must not settle the matter: the file appears
        // afterwards, and the second redraw has to look again.
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(gLoaded, 0) << "nothing to find yet";
        put(place, state_text({5.0, -20.0, 5.1, -19.9}));
        ASSERT_EQ(refresh_display(&state_), 1);
        EXPECT_EQ(gLoaded, 1) << place;
        EXPECT_FLOAT_EQ(gStartRA, ra_of(5.0)) << place;
        EXPECT_FLOAT_EQ(gStartDec, dec_of(-20.0)) << place;
    }
}

TEST_F(SetiLayer, StateLinesAreTakenByTheirKeysWithinTheFirstThirtyLines)
{
    struct Case {
        const char* text;
        float start_ra, end_dec;  // hours, degrees
    };
    const std::string thirty = std::string(30, '\n') + "start_ra=6\n";  // the 31st line
    const std::string filler(28, '\n');
    const std::string long_line = "start_dec=1" + std::string(60, '0') + "\n";  // cut: its rest is a line
    const Case cases[] = {
        {"start_ra=4.5\nend_dec=-3\n", 4.5f, -3},
        {"start_ra =4\r\nend_dec = 7.25", 4, 7.25f},  // CR LF ends, and a last line without one
        {"start_ra=1=2\nend_dec\n", 2, 0},            // the number after the last "="; none without
        {"# end_dec=9\nend_decimal=8\n", 0, 8},       // keys compare on 6 characters
        {"end_dec=1\n", 0, 1},
        {thirty.c_str(), 0, 0},
    };
    for (const Case& c : cases) {
        // A key that is absent must give 0, so nothing of the case before may linger: the fourth
        // case expects a start of 0 right after one that gave 2.
        next_run();
        put(user_ / "seti/state.sah", c.text);
        // A state file with none of the keys in reach still counts as loaded, as the last case
        // shows with both values at 0.
        ASSERT_EQ(setiAtHome_load(&state_), 1) << c.text;
        EXPECT_FLOAT_EQ(gStartRA, ra_of(c.start_ra)) << c.text;
        EXPECT_FLOAT_EQ(gEndDec, dec_of(c.end_dec)) << c.text;
    }
    next_run();
    put(user_ / "seti/state.sah", filler + long_line + "start_ra=3\n");
    ASSERT_EQ(setiAtHome_load(&state_), 1);
    EXPECT_FLOAT_EQ(gStartRA, 0) << "the rest of the cut line is the thirtieth line";
}

TEST_F(SetiLayer, ANewPositionInTheNextRunAddsOneEntryAndTheSameNone)
{
    client({2.0, 10.0, 2.1, 10.2});
    ASSERT_EQ(setiAtHome_load(&state_), 1);
    ASSERT_TRUE(fs::exists(values_file())) << "the first save creates the file";
    // The entry is the start of the slit, not its middle.
    EXPECT_EQ(saved_history(), (std::vector<std::pair<float, float>>{{ra_of(2.0), dec_of(10.0)}}));

    next_run();
    client({3.0, -5.0, 3.1, -5.2});
    ASSERT_EQ(setiAtHome_load(&state_), 1);
    const std::vector<std::pair<float, float>> two = {{ra_of(3.0), dec_of(-5.0)}, {ra_of(2.0), dec_of(10.0)}};
    EXPECT_EQ(history(), two) << "the newest first";
    EXPECT_EQ(saved_history(), two);

    next_run();
    const auto written = fs::last_write_time(values_file());
    // Six decimals make this 3.000001 and -5.000001, which still differ from the kept values as
    // floats. The unchanged history therefore shows a comparison with a tolerance, not an exact
    // one.
    client({3.0000009, -5.0000009, 3.1, -5.2});  // the same to a thousandth of an hour and a degree
    ASSERT_EQ(setiAtHome_load(&state_), 1);
    EXPECT_EQ(history(), two);
    EXPECT_EQ(fs::last_write_time(values_file()), written) << "nothing changed, nothing written";
}

TEST_F(SetiLayer, LogPositionsFollowTheHistoryUnlessTheyAreTheSlitOrAlreadyKept)
{
    next_run();
    // Fills the globals by hand and saves them, so that the load below meets a history from an
    // earlier run.
    gPreviousCenterRA = {ra_of(7.0)};
    gPreviousCenterDec = {dec_of(30.0)};
    SaveSETISavedValues();
    next_run();
    client({8.0, 40.0, 8.1, 40.1});
    // The next float above 7 h. Log positions are matched with the history exactly, though with
    // the slit only to a thousandth, so this one is entered; nine digits carry the difference
    // through the text.
    const float near_ra = std::nextafter(ra_of(7.0), 1.0f);
    char near[80];
    std::snprintf(near, sizeof near, "recorded ra>%.9g, 30\n", double(near_ra) * 57.29577951 / 15);
    client_log(std::string("recorded ra>8.0004, 40.0009\n"  // the slit to a thousandth: left out
                           "   recorded ra>7, 30\n"         // held in the history exactly
                           "recorded ra>9.5, -1.25\n"       // entered
                           "noted    ra>10, 10\n"           // another key
                           "recorded ra 10, 10\n"           // no ">"
                           "recorded ra>11.5,\n") +         // no declination
               near);                                       // entered: not exactly the same
    ASSERT_EQ(setiAtHome_load(&state_), 1);
    // The order is the slit, then the kept history, then the new log positions in the order of
    // their lines.
    const std::vector<std::pair<float, float>> expected = {
        {ra_of(8.0), dec_of(40.0)}, {ra_of(7.0), dec_of(30.0)}, {ra_of(9.5), dec_of(-1.25)}, {near_ra, dec_of(30)}};
    EXPECT_EQ(history(), expected);
    EXPECT_EQ(saved_history(), expected);
}

TEST_F(SetiLayer, TheValuesFileRoundTripsAndHoldsOneResourceOfEachId)
{
    EXPECT_FALSE(fs::exists(values_file()));
    LoadSETISavedValues();
    EXPECT_FALSE(fs::exists(values_file())) << "reading creates no file";
    EXPECT_EQ(gLoaded, 0);

    // Zero, nearly a full turn, a tiny value and a negative zero: the floats must come back
    // unchanged, not rounded through text.
    const std::vector<float> ra = {0.0f, 6.2831f, 1e-7f, 3.25f}, dec = {-1.5707f, 1.5707f, -0.0f, 0.5f};
    gPreviousCenterRA = ra;
    gPreviousCenterDec = dec;
    SaveSETISavedValues();
    // The second save must replace the resources of the first. The count below stays at 2, one for
    // each coordinate.
    SaveSETISavedValues();
    next_run();
    LoadSETISavedValues();
    EXPECT_EQ(gLoaded, 1);
    EXPECT_EQ(gPreviousCenterRA, ra);
    EXPECT_EQ(gPreviousCenterDec, dec);
    // Comparing the vectors cannot show this, since -0.0 equals 0.0.
    EXPECT_TRUE(std::signbit(gPreviousCenterDec[2]));

    FSSpec spec;
    ASSERT_EQ(PathToFSSpec(values_file(), &spec), noErr);
    // Opening a resource file makes it the current one, which Count1Resources counts in. The
    // earlier file is noted here and made current again afterwards.
    const short previous = CurResFile();
    const short file = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_NE(file, -1);
    EXPECT_EQ(Count1Resources(kValuesResType), 2);
    CloseResFile(file);
    UseResFile(previous);

    gPreviousCenterRA.clear();
    gPreviousCenterDec.clear();
    SaveSETISavedValues();
    next_run();
    LoadSETISavedValues();
    EXPECT_EQ(gLoaded, 1) << "an empty history is a history";
    EXPECT_TRUE(history().empty());
}

TEST_F(SetiLayer, ADamagedValuesFileIsSetAsideSaidAndTheHistoryStartsEmpty)
{
    // The four bytes of a float, highest first, as the values file holds them; 1.0 gives 3F 80 00
    // 00. Copying the bits lets a NaN through as it is.
    auto be = [](float v) {
        UInt32 w = 0;
        std::memcpy(&w, &v, 4);
        return std::string{char(w >> 24), char(w >> 16), char(w >> 8), char(w)};
    };
    struct Case {
        const char* what;
        std::optional<std::string> ra, dec;  // none: the resource is left out
    };
    // The second case gives both resources 6 bytes, so their sizes agree and only the broken float
    // is left to refuse.
    const Case cases[] = {
        {"sizes differ", be(1) + be(2), be(1)},
        {"not whole floats", be(1) + "xy", be(1) + "xy"},
        {"not a number", be(1), be(std::nanf(""))},
        {"declinations missing", be(1), std::nullopt},
        {"not a resource file", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        next_run();
        fs::remove_all(root_ / "config");
        gProbe = Box_probe{};
        if (!c.ra && !c.dec) {
            put(values_file(), "SETI history, damaged");
        } else {
            fs::create_directories(values_file().parent_path());
            FSSpec spec;
            PathToFSSpec(values_file(), &spec);
            FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("PREF"), smSystemScript);
            const short previous = CurResFile();
            const short file = FSpOpenResFile(&spec, fsRdWrPerm);
            for (const auto& [id, bytes] : {std::pair{kValuesRaID, c.ra}, std::pair{kValuesDecID, c.dec}})
                if (bytes) {
                    Handle h = NewHandle(Size(bytes->size()));
                    std::memcpy(*h, bytes->data(), bytes->size());
                    // The handle now belongs to the resource file, which frees it on closing, so
                    // it must not be disposed of here.
                    AddResource(h, kValuesResType, id, nullptr);
                }
            // Closing writes the resources out, so it has to come before the load.
            CloseResFile(file);
            UseResFile(previous);
        }
        client({4.0, 4.0, 4.1, 4.1});
        ASSERT_EQ(setiAtHome_load(&state_), 1) << c.what;
        EXPECT_EQ(history(), (std::vector<std::pair<float, float>>{{ra_of(4.0), dec_of(4.0)}})) << c.what;
        // One box for each damaged file; the probe is cleared at the start of each case so that
        // counts do not add up.
        EXPECT_EQ(gProbe.boxes, 1) << c.what;
        EXPECT_NE(gProbe.text.find(values_file().string() + ".damaged"), std::string::npos)
            << c.what << ": " << gProbe.text;
        EXPECT_TRUE(fs::exists(values_file().string() + ".damaged")) << c.what;
        EXPECT_EQ(saved_history().size(), 1u) << c.what << ": a fresh file holds the new history";
    }
}
