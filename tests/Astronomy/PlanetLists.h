// A program folder with the planets' element files (plt_orbs.dat with the nine planets at 1980
// January 0.0 and orbeltab.dat with the classical cubic mean elements of date in centuries from
// 1900), loaded into slot 5 and Oet by the list initialiser; the spacecraft slots come with them.
// The state of SkyState is the global State while the fixture lives.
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
    double period_years;
    double size_1au_arcsec;
    // Mean longitude, semi-major axis, eccentricity, inclination, argument of perihelion and
    // node: degrees and AU, cubics in Julian centuries from 1900 January 0.5.
    std::array<Cubic, 6> elements;
};

inline const std::array<Planet, 8> Planets = {{
    {"Mercury",
     101,
     0.24085,
     6.74,
     {{{178.179078, 149474.07078, 0.0003011, 0},
       {0.3870986, 0, 0, 0},
       {0.20561421, 0.00002046, -0.000000030, 0},
       {7.002881, 0.0018608, -0.0000183, 0},
       {28.753753, 0.3702806, 0.0001208, 0},
       {47.145944, 1.1852083, 0.0001739, 0}}}},
    {"Venus",
     102,
     0.61521,
     16.92,
     {{{342.767053, 58519.21191, 0.0003097, 0},
       {0.7233316, 0, 0, 0},
       {0.00682069, -0.00004774, 0.000000091, 0},
       {3.393631, 0.0010058, -0.0000010, 0},
       {54.384186, 0.5081861, -0.0013864, 0},
       {75.779647, 0.8998500, 0.0004100, 0}}}},
    // The Earth: mean longitude and perihelion of the Sun's theory turned by half a turn.
    {"Earth",
     103,
     1.00004,
     17.59,
     {{{99.69668, 36000.76892, 0.0003025, 0},
       {1.0000002, 0, 0, 0},
       {0.01675104, -0.0000418, -0.000000126, 0},
       {0, 0, 0, 0},
       {101.220833, 1.719175, 0.000453, 0.000003},
       {0, 0, 0, 0}}}},
    {"Mars",
     104,
     1.88089,
     9.36,
     {{{293.737334, 19141.69551, 0.0003107, 0},
       {1.5236883, 0, 0, 0},
       {0.09331290, 0.000092064, -0.000000077, 0},
       {1.850333, -0.0006750, 0.0000126, 0},
       {285.431761, 1.0697667, 0.0001313, 0.00000414},
       {48.786442, 0.7709917, -0.0000014, -0.00000533}}}},
    {"Jupiter",
     105,
     11.86224,
     196.9,
     {{{238.049257, 3036.301986, 0.0003347, -0.00000165},
       {5.202561, 0, 0, 0},
       {0.04833475, 0.000164180, -0.0000004676, -0.0000000017},
       {1.308736, -0.0056961, 0.0000039, 0},
       {273.277558, 0.5994317, 0.00070405, 0.00000508},
       {99.443414, 1.0105300, 0.00035222, -0.00000851}}}},
    {"Saturn",
     106,
     29.4577,
     165.9,
     {{{266.564377, 1223.509884, 0.0003245, -0.0000058},
       {9.554747, 0, 0, 0},
       {0.05589232, -0.00034550, -0.000000728, 0.00000000074},
       {2.492519, -0.0039189, -0.00001549, 0.00000004},
       {338.307800, 1.0852207, 0.00097854, 0.00000992},
       {112.790414, 0.8731951, -0.00015218, -0.00000531}}}},
    {"Uranus",
     107,
     84.0139,
     70.48,
     {{{244.197470, 429.863546, 0.0003160, -0.00000060},
       {19.21814, 0, 0, 0},
       {0.0463444, -0.00002658, 0.000000077, 0},
       {0.772464, 0.0006253, 0.0000395, 0},
       {98.071581, 0.9857650, -0.0010745, -0.00000061},
       {73.477111, 0.4986678, 0.0013117, 0}}}},
    {"Neptune",
     108,
     164.793,
     68.3,
     {{{84.457994, 219.885914, 0.0003205, -0.00000060},
       {30.10957, 0, 0, 0},
       {0.00899704, 0.000006330, -0.000000002, 0},
       {1.779242, -0.0095436, -0.0000091, 0},
       {276.045975, 0.3256394, 0.00014095, 0.000004113},
       {130.681389, 1.0989350, 0.00024987, -0.000004718}}}},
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

// plt_orbs.dat: each body's elements at 1980 January 0.0, then Pluto's.
inline std::string planet_file()
{
    const double t = 0.799958932;
    std::string file = "7 3\n";
    for (const Planet& p : Planets) {
        const double peri_long = at(p.elements[4], t) + at(p.elements[5], t);
        file += format("%s %d 30 %.5f %.6f %.6f %.8f %.7f\n%.6f %.6f %.2f -1.0 70\n", p.name, p.id, p.period_years,
                       at(p.elements[0], t), peri_long, at(p.elements[2], t), at(p.elements[1], t),
                       at(p.elements[3], t), at(p.elements[5], t), p.size_1au_arcsec);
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
        for (const Cubic& c : p.elements)
            file += format("%.10g %.10g %.10g %.10g\n", c[0], c[1], c[2], c[3]);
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
