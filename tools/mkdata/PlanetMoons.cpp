// The description files of the planets' moons (see PlanetMoons.h).
#include "PlanetMoons.h"

#include "Format.h"

#include <cmath>

namespace {

// Mean diameters, orbit radii and periods as the planetary fact sheets give them, rounded.
constexpr PlanetMoonFacts kMoons[] = {
    {200, "Io", "Jupiter", "1610, Galileo Galilei", 3643, 421700, 1.769},
    {201, "Europa", "Jupiter", "1610, Galileo Galilei", 3122, 671034, 3.551},
    {202, "Ganymede", "Jupiter", "1610, Galileo Galilei", 5268, 1070412, 7.155},
    {203, "Callisto", "Jupiter", "1610, Galileo Galilei", 4821, 1882709, 16.689},
    {220, "Mimas", "Saturn", "1789, William Herschel", 396, 185539, 0.942},
    {221, "Enceladus", "Saturn", "1789, William Herschel", 504, 237948, 1.370},
    {222, "Tethys", "Saturn", "1684, Giovanni Domenico Cassini", 1062, 294619, 1.888},
    {223, "Dione", "Saturn", "1684, Giovanni Domenico Cassini", 1123, 377396, 2.737},
    {224, "Rhea", "Saturn", "1672, Giovanni Domenico Cassini", 1527, 527108, 4.518},
    {225, "Titan", "Saturn", "1655, Christiaan Huygens", 5150, 1221870, 15.945},
    {226, "Hyperion", "Saturn", "1848, William and George Bond, William Lassell", 270, 1481010, 21.277},
    {227, "Iapetus", "Saturn", "1671, Giovanni Domenico Cassini", 1469, 3560820, 79.321},
    {228, "Phoebe", "Saturn", "1899, William Henry Pickering", 213, 12929400, 550.3},
    {240, "Miranda", "Uranus", "1948, Gerard Kuiper", 472, 129390, 1.413},
    {241, "Ariel", "Uranus", "1851, William Lassell", 1158, 191020, 2.520},
    {242, "Umbriel", "Uranus", "1851, William Lassell", 1169, 266000, 4.144},
    {243, "Titania", "Uranus", "1787, William Herschel", 1577, 435910, 8.706},
    {244, "Oberon", "Uranus", "1787, William Herschel", 1523, 583520, 13.463},
    {250, "Phobos", "Mars", "1877, Asaph Hall", 22.5, 9376, 0.319},
    {251, "Deimos", "Mars", "1877, Asaph Hall", 12.4, 23463, 1.262},
    {260, "Triton", "Neptune", "1846, William Lassell", 2707, 354759, 5.877},
    {261, "Nereid", "Neptune", "1949, Gerard Kuiper", 340, 5513818, 360.14},
    {270, "Charon", "Pluto", "1978, James Christy", 1212, 19591, 6.387},
};

// 1234567 -> "1,234,567"; below 100 one decimal is kept when the value has one.
std::string grouped(double value)
{
    // Keeps 22.5 as "22.5", while 396 and larger values are rounded to whole numbers. The small
    // tolerance lets a whole value below 100 go without a decimal.
    if (value < 100 && std::fabs(value - std::round(value)) > 1e-9)
        return strf("%.1f", value);
    std::string digits = strf("%.0f", value), out;
    // A comma goes in wherever the digits still to come are a multiple of three: 12929400 gets
    // them before its third and sixth digits, "12,929,400". The i > 0 test stops 421700 from
    // starting with one. Values must not be negative, as a minus sign would be counted as a digit.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

// Up to three decimals, without trailing zeros: 550.3, 1.769.
std::string days(double value)
{
    std::string text = strf("%.3f", value);
    // The decimal point stops the erasing, so zeros of the whole part survive: "120.000" becomes
    // "120." and then "120", and "1.370" becomes "1.37".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const PlanetMoonFacts> planet_moon_facts()
{
    return kMoons;
}

// The final line break is needed to pass check_tree, and no field may be empty of its label or
// split over lines, since the order is fixed. The strings made by grouped() and days() live until
// strf returns, so their c_str() pointers hold.
std::string planet_moon_text(const PlanetMoonFacts& moon)
{
    return strf("%s\nPlanet: %s\nDiscovered: %s\nDiameter: %s km\nOrbit radius: %s km\nPeriod: %s days\n", moon.name,
                moon.planet, moon.discovered, grouped(moon.diameter_km).c_str(), grouped(moon.orbit_km).c_str(),
                days(moon.period_days).c_str());
}

void build_planet_moons(DataTree& tree, Report& report)
{
    for (const PlanetMoonFacts& moon : kMoons) {
        // No header type is given, so the name may stand on the first line. Two table rows with
        // one id would give the same path, which add_file reports.
        OutputFile file = text_file(strf("data2/pmoons/%d.txt", moon.id), planet_moon_text(moon));
        // `sources` stays empty, which puts these files among the program's own texts in
        // data/SOURCES.
        file.contents = strf("the description of %s, moon of %s", moon.name, moon.planet);
        add_file(tree, file, report);
    }
}
