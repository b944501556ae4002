// The SETI@home window (72) from the program's dialog: the middle of the slit's right ascension,
// declination, altitude and azimuth in its fields (checked against ERFA), the rise items shown
// only while the middle is below the horizon with its rise time or the never-rises line, the two options flipped by their check boxes and
// kept in the preferences, Return closing the window, and the horizon view turning the sky to
// the horizon frame with the landscape and centring it on the slit's start.
#include "ToolWindowTable.h"

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/Frames.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/SETIHOME.h"
#include "ToolWindows/SETIHOME_WINDOW.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kDeg = 1 / 57.29577951;

class SetiWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        set_date(State, 2024, 6, 1, 22, 0);
        State->latitude = 40 * kDeg;
        set_turbo_vars(State, &State->turbo);
        State->frame_mode = sky_frame::equatorial;
        State->field_of_view = 30 * kDeg;
        gLoaded = 1;  // as after a load: the slit is the one each test sets
        ASSERT_EQ(open_windowX(State, win::seti, 1, 2, nullptr), 1);
    }
    void TearDown() override
    {
        gStartRA = gStartDec = gEndRA = gEndDec = gCenterRA = gCenterDec = 0;
        gLoaded = 0;
        ToolWindowTable::TearDown();
    }
    // The slit's middle (and start) at this altitude and azimuth now.
    void slit_at(double alt_degrees, double az_degrees)
    {
        double ra = 0, dec = 0;
        hor_to_ceq(State, State->latitude, alt_degrees * kDeg, az_degrees * kDeg, &ra, &dec);
        gStartRA = gEndRA = gCenterRA = float(ra);
        gStartDec = gEndDec = gCenterDec = float(dec);
    }
    static bool shown(short item) { return !Windows[win::seti]->dialog->items[size_t(item) - 1].hidden; }
    static long check_box(short item) { return GetControlValue(item_control(item)); }
    static ControlHandle item_control(short item)
    {
        short type = 0;
        Handle handle = nullptr;
        GetDialogItem(Windows[win::seti]->dialog, item, &type, &handle, nullptr);
        return reinterpret_cast<ControlHandle>(handle);
    }
};

}  // namespace

TEST_F(SetiWindow, TheRiseItemsShowOnlyWhileTheMiddleIsBelowTheHorizon)
{
    for (const auto& [alt, below] : {std::pair{-20.0, true}, {20.0, false}, {-1.0, true}, {1.0, false}}) {
        slit_at(alt, 120);
        build_SETI_windowX(State, win::seti);
        for (short item : {kSetiBelowNote, kSetiRise, kSetiRiseLabel})
            EXPECT_EQ(shown(item), below) << "altitude " << alt << ", item " << item;
    }
}

// A field's angle: "h m" of a right ascension or degrees and minutes with the degree sign, after
// the field's ": ", as degrees.
double field_degrees(short item)
{
    const std::string text = get_text_item_stringX(win::seti, item);
    int whole = 0, minutes = -1;
    if (std::sscanf(text.c_str(), ": %dh %dm", &whole, &minutes) == 2)
        return (whole + minutes / 60.0) * 15;
    if (std::sscanf(text.c_str(), ": %d\xA1%d", &whole, &minutes) != 2)
        return -1000;
    return (text.find('-') != std::string::npos ? -1 : 1) * (std::abs(whole) + minutes / 60.0);
}

TEST_F(SetiWindow, TheFieldsShowWhereTheMiddleOfTheSlitStandsNow)
{
    for (const auto& [alt, az] : {std::pair{35.5, 120.25}, {-20.0, 300.0}, {62.0, 15.0}}) {
        slit_at(alt, az);
        build_SETI_windowX(State, win::seti);
        double erfa_az = 0, erfa_alt = 0;
        eraHd2ae(State->gmt_date.lst - gCenterRA, gCenterDec, State->latitude, &erfa_az, &erfa_alt);
        const double arcminute = 1 / 60.0 + 1e-6;
        EXPECT_NEAR(field_degrees(kSetiRa), gCenterRA / kDeg, 0.25 + 1e-6) << "to the minute of time";
        EXPECT_NEAR(field_degrees(kSetiDec), gCenterDec / kDeg, arcminute);
        EXPECT_NEAR(field_degrees(kSetiAlt), erfa_alt * 57.29577951, arcminute) << alt;
        EXPECT_NEAR(field_degrees(kSetiAz), erfa_az * 57.29577951, arcminute) << az;
    }
}

TEST_F(SetiWindow, BelowTheHorizonTheRiseLineSaysWhenAndWhereTheMiddleRises)
{
    slit_at(-20, 300);
    build_SETI_windowX(State, win::seti);
    const std::string rise = get_text_item_stringX(win::seti, kSetiRise);
    EXPECT_NE(rise.find(':'), std::string::npos) << rise;
    EXPECT_NE(rise.find('\xA1'), std::string::npos) << "the rise azimuth: " << rise;
    EXPECT_EQ(rise.find('\r'), std::string::npos) << rise;
    EXPECT_NE(rise.substr(0, 2), "  ") << "the label is cut away: " << rise;

    char never_rises[] = "It never rises here.";
    const Scoped_global<char*> message(Mess[kLabelNeverRises], never_rises);
    gCenterRA = 0;
    gCenterDec = float(-60 * kDeg);  // never above 40 degrees north
    build_SETI_windowX(State, win::seti);
    EXPECT_STREQ(get_text_item_stringX(win::seti, kSetiRise), never_rises);
}

TEST_F(SetiWindow, EachCheckBoxFlipsItsOptionAndMarksThePreferences)
{
    EXPECT_EQ(check_box(kSetiShowSlit), 1) << "the options start on";
    EXPECT_EQ(check_box(kSetiShowEarlier), 1);
    gPrefsChanged = 0;
    click(win::seti, kSetiShowSlit);
    EXPECT_EQ(gThePreferences.seti_options[kSetiShowCurrent], 0);
    EXPECT_EQ(check_box(kSetiShowSlit), 0);
    EXPECT_EQ(gThePreferences.seti_options[kSetiShowPrevious], 1) << "the other option stays";
    EXPECT_EQ(gPrefsChanged, 1);
    click(win::seti, kSetiShowSlit);
    click(win::seti, kSetiShowEarlier);
    EXPECT_EQ(gThePreferences.seti_options[kSetiShowCurrent], 1);
    EXPECT_EQ(gThePreferences.seti_options[kSetiShowPrevious], 0);
    EXPECT_EQ(check_box(kSetiShowEarlier), 0);

    close_windowX(State, win::seti, 0);
    ASSERT_EQ(open_windowX(State, win::seti, 1, 2, nullptr), 1);
    EXPECT_EQ(check_box(kSetiShowSlit), 1) << "a new opening shows the options";
    EXPECT_EQ(check_box(kSetiShowEarlier), 0);
}

TEST_F(SetiWindow, ReturnClosesTheWindow)
{
    const Rect frame = content(win::seti);
    feed("move " + std::to_string(frame.left + 20) + " " + std::to_string(frame.top + 20) + "\nkey return\nwait 2");
    dispatch();
    EXPECT_FALSE(win_open(win::seti));
}

TEST_F(SetiWindow, TheHorizonViewTurnsToTheHorizonFrameWithTheLandscapeAndCentresOnTheStart)
{
    for (const short frame : {1, 2}) {
        State->frame_mode = frame;
        clear_flag(State->flags, flag::landscape);
        State->center_ra = State->center_dec = 0;
        slit_at(10, 200);
        gStartRA = gCenterRA - float(3 * kDeg);  // the start, not the middle, is centred
        click(win::seti, kSetiHorizonView);
        EXPECT_EQ(State->frame_mode, sky_frame::horizon) << "from frame " << frame;
        EXPECT_TRUE(flag_on(State->flags, flag::landscape)) << "from frame " << frame;
        // Within the horizon frame's round trip through altitude and azimuth.
        EXPECT_NEAR(State->center_ra, gStartRA, 1e-4) << "from frame " << frame;
        EXPECT_NEAR(State->center_dec, gStartDec, 1e-4) << "from frame " << frame;
    }
}
