// The sky window of SkyFixture.h with a planet list of the test's own: the nine planets'
// records (names, ids 101 to 109, circles of 1 to 9 AU for the solar-system update), Jupiter's
// at ERFA's heliocentric place of a date on the ecliptic of J2000, the others at 1 AU.  The
// texture maps are freed after each test; the globes' table stays, as the program keeps it.
#pragma once

#include "SkyFixture.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_API.h"

#include <erfam.h>

#include <array>
#include <cstdio>

class PlanetListSky : public SkyWindow {
protected:
    static constexpr int kJupiter = 4;  // of Pnames

    void SetUp() override
    {
        SkyWindow::SetUp();
        head_.id = 0;
        dNode* last = &head_;
        for (int n = 0; n < 9; ++n) {
            Orbit_str& o = planets_[size_t(n)];
            o.id = std::uint16_t(101 + n);
            o.kind = 1;
            o.enabled = 1;
            o.helio_r = 1;
            // Elements of a circle enough for the solar-system update to place it.
            o.axis = 1 + n;
            o.ecc = 0.01;
            o.period = std::pow(o.axis, 1.5);
            o.size_1au = 1;
            std::snprintf(o.name, sizeof o.name, "%s", Pnames[n]);
            o.label = o.name;
            o.prev = last;
            last->next = &o;
            last = &o;
        }
        own_slot(kPlanetsSlot, &head_);
        state_.planet_scale = 5;
        state_.view_mode = viewing::off_earth;
        state_.vp_r = 1;
    }
    void TearDown() override
    {
        free_textmap_stuff(1);
        SkyWindow::TearDown();
    }
    // Jupiter's record at ERFA's heliocentric place of the date (TT) on the ecliptic of J2000.
    void put_jupiter_at(double jd)
    {
        double pv[2][3], e[3], r[3][3];
        eraPlan94(jd, 0, 5, pv);
        eraIr(r);
        eraRx(eraObl80(ERFA_DJ00, 0), r);
        eraRxp(r, pv[0], e);
        Orbit_str& j = planets_[kJupiter];
        eraP2s(e, &j.helio_l, &j.helio_b, &j.helio_r);
    }

    dNode head_{};
    std::array<Orbit_str, 9> planets_{};
};
