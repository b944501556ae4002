// Standing on a body: the viewpoint takes Mars's heliocentric place and keeps it a day later
// (against ERFA's planetary ephemeris), the Sun is then seen from Mars of the new day, the body
// ridden on is hidden and shown again when the observer leaves it, "Earth" brings the observer
// home, and a name that is no body changes nothing.
#include "Astronomy/ErfaReference.h"
#include "Astronomy/PlanetLists.h"
#include "Support/Bytes.h"

#include "Astronomy/Dates.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FREE.h"
#include "SkyDisplay/STARWIN_DATE.h"
#include "ToolWindows/ViewpointAttachment.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/NEWMENUS_VIEW.h"

#include <erfa.h>
#include <erfam.h>

#include <cstring>

namespace {

constexpr double kArcmin = ERFA_DAS2R * 60;
constexpr int kMarsNumber = 4;

// The planet's heliocentric vector on the ecliptic and equinox of date, AU.
void erfa_heliocentric(double tt, int np, double v[3])
{
    double pv[2][3], to_ecliptic[3][3];
    eraPlan94(tt, 0, np, pv);
    eraEcm06(tt, 0, to_ecliptic);
    eraRxp(to_ecliptic, pv[0], v);
}

void vector_of(double l, double b, double r, double v[3])
{
    eraS2c(l, b, v);
    eraSxp(r, v, v);
}

class Attachment : public PlanetLists {
protected:
    void SetUp() override
    {
        PlanetLists::SetUp();
        for (const char* name :
             {"mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"}) {
            Bytes trace;
            trace.header(11, 1);
            for (int k = 0; k < 300; ++k)
                trace.i32(0);
            put(program(std::string("data2/orbits/") + name + ".orb"), trace.data);
        }
        sky.at(50, 10).ut(2024, 3, 1);
        update_ss_objects(sky.get(), viewing::on_earth);
    }
    void TearDown() override
    {
        for (int slot : {kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot, kGenObjectsSlot, kSecondObjectsSlot})
            free_dso_list(slot);
        free_lv_listX(0, 8, 0);  // the loaded objects' list view, made with their lists
        PlanetLists::TearDown();
    }

    double tt() const { return erfa_ref::tt_of(sky.jd(), delta_t_seconds(2024)); }

    // The viewpoint against Mars's place of the state's date.
    void expect_on_mars(const char* when) const
    {
        double expected[3], got[3];
        erfa_heliocentric(tt(), kMarsNumber, expected);
        vector_of(sky->vp_l, sky->vp_b, sky->vp_r, got);
        // The engine's Mars keeps within about 1' of the ephemeris.
        EXPECT_LT(eraSepp(got, expected), 1.5 * kArcmin) << when;
        EXPECT_NEAR(sky->vp_r, eraPm(expected), 2e-4) << when;
    }
};

TEST_F(Attachment, TheViewFollowsMarsAndSeesTheSunFromIt)
{
    char mars[] = "Mars";
    ASSERT_EQ(attach_viewpoint(sky.get(), 82, mars, 1), 1);
    EXPECT_EQ(sky->view_mode, viewing::off_earth);
    EXPECT_TRUE(flag_on(sky->flags, flag::vp_attached));
    EXPECT_STREQ(sky->vp_name, "Mars");
    EXPECT_EQ(planet(104)->enabled, 0) << "the body stood on is not drawn";
    expect_on_mars("on attaching");

    // Flag 1 turned the view to the Sun: the direction from Mars to the Sun's centre, on the
    // equator of date.
    auto expect_sun_from_mars = [&](double ra, double dec, const char* what) {
        double from_mars[3], sun[3], to_ecliptic[3][3], seen[3];
        erfa_heliocentric(tt(), kMarsNumber, from_mars);
        eraSxp(-1, from_mars, from_mars);
        eraEcm06(tt(), 0, to_ecliptic);
        double to_date[3][3];
        eraPnm06a(tt(), 0, to_date);
        eraTrxp(to_ecliptic, from_mars, sun);
        eraRxp(to_date, sun, sun);
        eraS2c(ra, dec, seen);
        EXPECT_LT(eraSepp(seen, sun), 3 * kArcmin) << what;
    };
    expect_sun_from_mars(sky->center_ra, sky->center_dec, "the view's centre");

    add_to_date(&sky->gmt_date, 1);
    complete_date_info(sky.get(), &sky->gmt_date);
    update_display_to_new_date(sky.get());
    expect_on_mars("a day later");
    expect_sun_from_mars(sky->sun_ra, sky->sun_dec, "the Sun a day later");
}

TEST_F(Attachment, MovingToAnotherBodyOrHomeShowsTheFormerOneAgain)
{
    char jupiter[] = "Jupiter", mars[] = "Mars", earth[] = "Earth", sun[] = "Sun";
    ASSERT_EQ(attach_viewpoint(sky.get(), 0, jupiter, 0), 1);
    ASSERT_EQ(attach_viewpoint(sky.get(), 0, mars, 0), 1);
    EXPECT_EQ(planet(105)->enabled, 1);
    EXPECT_EQ(planet(104)->enabled, 0);
    EXPECT_STREQ(sky->vp_name, "Mars");

    ASSERT_EQ(attach_viewpoint(sky.get(), 0, sun, 0), 1);
    EXPECT_EQ(planet(104)->enabled, 1);
    EXPECT_EQ(sky->vp_r, 0.0043);
    EXPECT_FALSE(flag_on(sky->flags, flag::sun_image));

    ASSERT_EQ(attach_viewpoint(sky.get(), 0, earth, 0), 1);
    EXPECT_EQ(sky->view_mode, viewing::on_earth);
    EXPECT_FALSE(flag_on(sky->flags, flag::vp_attached));
    EXPECT_EQ(sky->vp_name[0], 0);
    EXPECT_TRUE(flag_on(sky->flags, flag::sun_image));
}

TEST_F(Attachment, ANameThatIsNoBodyChangesNothing)
{
    char mars[] = "Mars", vulcan[] = "Vulcan";
    ASSERT_EQ(attach_viewpoint(sky.get(), 0, mars, 0), 1);
    const double vp_l = sky->vp_l;
    EXPECT_EQ(attach_viewpoint(sky.get(), 0, vulcan, 0), 0);
    EXPECT_STREQ(sky->vp_name, "Mars");
    EXPECT_EQ(sky->vp_l, vp_l);
    EXPECT_EQ(planet(104)->enabled, 0);
}

// The look-down views stand above the ecliptic pole and leave a body ridden on.
TEST_F(Attachment, LookingDownFromAboveLeavesTheBody)
{
    char mars[] = "Mars";
    ASSERT_EQ(attach_viewpoint(sky.get(), 0, mars, 0), 1);
    struct Case {
        std::uint16_t code;
        double distance, field_deg;
    };
    for (const Case& c : {Case{0xcb03, 10, 30}, Case{0xcb04, 40, 35}, Case{0xcb05, 150, 50}}) {
        process_vp_menu(sky.get(), c.code);
        EXPECT_EQ(sky->view_mode, viewing::off_earth);
        EXPECT_FALSE(flag_on(sky->flags, flag::vp_attached));
        EXPECT_DOUBLE_EQ(sky->vp_r, c.distance);
        EXPECT_NEAR(sky->vp_b, M_PI / 2, 1e-8);
        EXPECT_NEAR(sky->field_of_view, c.field_deg * ERFA_DD2R, 1e-8);
        EXPECT_TRUE(flag_on(sky->flags, flag::orbits));
    }
    EXPECT_EQ(planet(104)->enabled, 1);
}

}  // namespace
