// A program folder with the planets' element files (plt_orbs.dat with the nine planets at 1980
// January 0.0 and orbeltab.dat with the mean elements of date in centuries from 1900), loaded
// into slot 5 and Oet by the list initialiser; the spacecraft slots come with them.  The elements
// are those the data builder writes: J. L. Simon et al. (1994) as tabulated by J. Meeus
// (Astronomical Algorithms, table 31.A).  The state of SkyState is the global State while the
// fixture lives.
#pragma once

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "SkyState.h"
#include "Support/TempFolders.h"

#include <array>
#include <cstdio>
#include <string>

namespace planet_fixture {

using Cubic = std::array<double, 4>;

struct Planet {
    const char* name;
    int id;
    double size_1au_arcsec;
    // Mean longitude, semi-major axis, eccentricity, inclination, node and longitude of
    // perihelion: degrees and AU, cubics in Julian centuries from J2000.
    Cubic l, a, e, i, node, peri;
};

inline const std::array<Planet, 8> Planets = {{
    {"Mercury",
     101,
     6.74,
     {252.250906, 149474.0722491, 0.00030350, 0.000000018},
     {0.387098310, 0, 0, 0},
     {0.20563175, 0.000020407, -0.0000000283, -0.00000000018},
     {7.004986, 0.0018215, -0.00001810, 0.000000056},
     {48.330893, 1.1861883, 0.00017542, 0.000000215},
     {77.456119, 1.5564776, 0.00029544, 0.000000009}},
    {"Venus",
     102,
     16.92,
     {181.979801, 58519.2130302, 0.00031014, 0.000000015},
     {0.723329820, 0, 0, 0},
     {0.00677192, -0.000047765, 0.0000000981, 0.00000000046},
     {3.394662, 0.0010037, -0.00000088, -0.000000007},
     {76.679920, 0.9011206, 0.00040618, -0.000000093},
     {131.563703, 1.4022288, -0.00107618, -0.000005678}},
    {"Earth",
     103,
     17.59,
     {100.466457, 36000.7698278, 0.00030322, 0.000000020},
     {1.000001018, 0, 0, 0},
     {0.01670863, -0.000042037, -0.0000001267, 0.00000000014},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {102.937348, 1.7195366, 0.00045688, -0.000000018}},
    {"Mars",
     104,
     9.36,
     {355.433000, 19141.6964471, 0.00031052, 0.000000016},
     {1.523679342, 0, 0, 0},
     {0.09340065, 0.000090484, -0.0000000806, -0.00000000025},
     {1.849726, -0.0006011, 0.00001276, -0.000000007},
     {49.558093, 0.7720959, 0.00001557, 0.000002267},
     {336.060234, 1.8410449, 0.00013477, 0.000000536}},
    {"Jupiter",
     105,
     196.9,
     {34.351519, 3036.3027748, 0.00022330, 0.000000037},
     {5.202603209, 0.0000001913, 0, 0},
     {0.04849793, 0.000163225, -0.0000004714, -0.00000000201},
     {1.303267, -0.0054965, 0.00000466, -0.000000002},
     {100.464407, 1.0209774, 0.00040315, 0.000000404},
     {14.331207, 1.6126352, 0.00103042, -0.000004464}},
    {"Saturn",
     106,
     165.9,
     {50.077444, 1223.5110686, 0.00051908, -0.000000030},
     {9.554909192, -0.0000021390, 0.000000004, 0},
     {0.05554814, -0.000346641, -0.0000006436, 0.00000000340},
     {2.488879, -0.0037362, -0.00001519, 0.000000087},
     {113.665503, 0.8770880, -0.00012176, -0.000002249},
     {93.057237, 1.9637613, 0.00083753, 0.000004928}},
    {"Uranus",
     107,
     70.48,
     {314.055005, 429.8640561, 0.00030390, 0.000000026},
     {19.218446062, -0.0000000372, 0.00000000098, 0},
     {0.04638122, -0.000027293, 0.0000000789, 0.00000000024},
     {0.773197, 0.0007744, 0.00003749, -0.000000092},
     {74.005957, 0.5211278, 0.00133947, 0.000018484},
     {173.005291, 1.4863790, 0.00021406, 0.000000434}},
    {"Neptune",
     108,
     68.3,
     {304.348665, 219.8833092, 0.00030882, 0.000000018},
     {30.110386869, -0.0000001663, 0.00000000069, 0},
     {0.00945575, 0.000006033, 0.0, -0.00000000005},
     {1.769953, -0.0093082, -0.00000708, 0.000000027},
     {131.784057, 1.1022039, 0.00025952, -0.000000637},
     {48.120276, 1.4262957, 0.00038434, 0.000000020}},
}};

inline double at(const Cubic& c, double t)
{
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

inline std::string format(const char* pattern, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, pattern, values...);
    return line;
}

// c(T - 1) expanded in powers of T: a cubic from J2000 turned into one from 1900 January 0.5.
inline Cubic from_1900(const Cubic& c)
{
    return {c[0] - c[1] + c[2] - c[3], c[1] - 2 * c[2] + 3 * c[3], c[2] - 3 * c[3], c[3]};
}

// The six cubics of orbeltab.dat, from 1900: mean longitude, semi-major axis, eccentricity,
// inclination, argument of perihelion and node.
inline std::array<Cubic, 6> elements_from_1900(const Planet& p)
{
    Cubic argument{};
    for (std::size_t k = 0; k < 4; ++k)
        argument[k] = p.peri[k] - p.node[k];
    return {from_1900(p.l), from_1900(p.a), from_1900(p.e), from_1900(p.i), from_1900(argument), from_1900(p.node)};
}

// plt_orbs.dat: each body's elements at 1980 January 0.0 with its sidereal period in tropical
// years (from the mean motion less the general precession), then Pluto's.
inline std::string planet_file()
{
    const double t = (2444238.5 - 2451545.0) / 36525;
    std::string file = "7 3\n";
    for (const Planet& p : Planets) {
        const double period = 36000 / (p.l[1] - 5029.0966 / 3600) * 365.25 / 365.24219;
        file += format("%s %d 30 %.6f %.6f %.6f %.8f %.8f\n%.6f %.6f %.2f -1.0 70\n", p.name, p.id, period, at(p.l, t),
                       at(p.peri, t), at(p.e, t), at(p.a, t), at(p.i, t), at(p.node, t), p.size_1au_arcsec);
    }
    return file + "Pluto 109 61 247.94 209.89 224.07 0.2488 39.48\n17.14 110.30 0.16 -1.0 70\n";
}

// orbeltab.dat: every planet but the Earth, a title line, six lines of coefficients, an end line.
inline std::string element_table()
{
    std::string file;
    for (const Planet& p : Planets) {
        if (p.id == 103)
            continue;
        file += format("%s: elements of date\n", p.name);
        for (const Cubic& c : elements_from_1900(p))
            file += format("%.17g %.17g %.17g %.17g\n", c[0], c[1], c[2], c[3]);
        file += "end\n";
    }
    return file;
}

}  // namespace planet_fixture

class PlanetLists : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        put(program("data2/pltorbel/plt_orbs.dat"), planet_fixture::planet_file());
        put(program("data2/pltorbel/orbeltab.dat"), planet_fixture::element_table());
        sky.ut(start_year(), 1, 1);
        init_orbit_el_lists();
    }

    void TearDown() override
    {
        free_orb_el_list();
        free_orb_el_tab();
        free_isat_list(kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        TempFolders::TearDown();
    }

    // The year of the state's date when the lists are loaded.
    virtual int start_year() const { return 2000; }

    static Orbit_str* planet(int id)
    {
        return static_cast<Orbit_str*>(find_node_by_id(Vt_lists[kPlanetsSlot]->next, id));
    }

    SkyState sky;
};
