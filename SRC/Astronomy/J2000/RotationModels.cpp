// Rotation models (pole and prime meridian) of the bodies in the double-precision J2000 library,
// in the form of the IAU rotation elements. No globals, no state. Called by the planet renderer
// to tilt and spin the globes.
#include "Astronomy/J2000/RotationModels.h"

#include "Astronomy/J2000/Frames.h"

#include <cmath>
#include <span>

namespace {

// Turns a Julian date into the right ascension and declination of a body's north pole and the
// angle of its prime meridian. The Sun and the planets pass their constants in degrees to Rotate,
// or to RotateInSystem where the meridian has several rates; both leave the pole to WritePole and
// the meridian to WriteMeridian, which convert to radians. The Moon sums its own periodic terms
// and shares only WriteMeridian. Planetary pole rates count in centuries but meridian rates in
// days, so the two time scales must not be swapped.
enum class Meridian { kAsIs, kNegated };

// A body whose pole moves linearly in T (Julian centuries) and whose meridian turns uniformly in
// d (days), all from J2000, in degrees.
struct LinearModel {
    // The functions below fill these by position, so the order of the fields must not change. The
    // pole rates are degrees per century, w_rate is degrees per day.
    double ra0, ra_rate, dec0, dec_rate, w0, w_rate;
};

double DaysSinceJ2000(double jd)
{
    return jd - kJ2000Jd;
}

void WriteMeridian(double* meridian, double w_deg, Meridian sense)
{
    // The reduction comes before the change of sign, so a negated meridian lies in -2 pi..0: the
    // Sun's 84.1 degrees at J2000 is written as -84.1 degrees in radians.
    const double w = Mod2Pi(w_deg * kRadPerDeg);
    *meridian = sense == Meridian::kNegated ? -w : w;
}

void WritePole(double jd, const LinearModel& model, double* pole_ra, double* pole_dec)
{
    const double T = DaysSinceJ2000(jd) / 36525.0;
    // The right ascension is not reduced to a turn and can be negative: the Earth's at T = 1 is
    // -0.641 degrees.
    if (pole_ra)
        *pole_ra = (model.ra0 + model.ra_rate * T) * kRadPerDeg;
    if (pole_dec)
        *pole_dec = (model.dec0 + model.dec_rate * T) * kRadPerDeg;
}

void Rotate(double jd, const LinearModel& model, Meridian sense, double* pole_ra, double* pole_dec, double* meridian)
{
    WritePole(jd, model, pole_ra, pole_dec);
    if (meridian)
        WriteMeridian(meridian, model.w0 + model.w_rate * DaysSinceJ2000(jd), sense);
}

// One rotation system of a planet whose meridian has several: its number and meridian.
struct MeridianSystem {
    long number;
    double w0, w_rate;
};

// The pole always; the meridian only for a system of the list.
void RotateInSystem(double jd, const LinearModel& pole, std::span<const MeridianSystem> systems, long system,
                    double* pole_ra, double* pole_dec, double* meridian)
{
    WritePole(jd, pole, pole_ra, pole_dec);
    if (!meridian)
        return;
    // A number that is not listed matches nothing and leaves *meridian as the caller had it, so a
    // caller that reads it afterwards must set it beforehand.
    for (const MeridianSystem& candidate : systems)
        if (candidate.number == system)
            WriteMeridian(meridian, candidate.w0 + candidate.w_rate * DaysSinceJ2000(jd), Meridian::kAsIs);
}

}  // namespace

void SunRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {286.13, 0.0, 63.87, 0.0, 84.1, 14.1844}, Meridian::kNegated, pole_ra, pole_dec, meridian);
}

void MercuryRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {281.01, -0.033, 61.45, -0.005, 329.71, 6.1385025}, Meridian::kAsIs, pole_ra, pole_dec, meridian);
}

void VenusRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    // The negative rate is a retrograde spin: one turn takes 360 / 1.4814205 = 243 days.
    Rotate(jd, {272.78, 0.0, 67.21, 0.0, 159.91, -1.4814205}, Meridian::kNegated, pole_ra, pole_dec, meridian);
}

void EarthRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {0.0, -0.641, 90.0, -0.557, 190.21, 360.9856123}, Meridian::kNegated, pole_ra, pole_dec, meridian);
}

void MarsRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {317.681, -0.108, 52.886, -0.061, 176.868, 350.891983}, Meridian::kAsIs, pole_ra, pole_dec, meridian);
}

void JupiterRotation(double jd, double* pole_ra, double* pole_dec, double* meridian, long system)
{
    // The two closing zeros are not read: the meridian comes from kSystems.
    constexpr LinearModel kPole{268.05, -0.009, 64.49, 0.003, 0.0, 0.0};
    // System 3 one day after J2000: 284.95 + 870.536 = 1155.486, less three turns gives 75.486
    // degrees.
    constexpr MeridianSystem kSystems[] = {{1, 67.1, 877.9}, {2, 43.3, 870.27}, {3, 284.95, 870.536}};
    RotateInSystem(jd, kPole, kSystems, system, pole_ra, pole_dec, meridian);
}

void SaturnRotation(double jd, double* pole_ra, double* pole_dec, double* meridian, long system)
{
    constexpr LinearModel kPole{40.66, -0.036, 83.52, -0.004, 0.0, 0.0};
    // There is no system 2 here; asking for it still writes the pole.
    constexpr MeridianSystem kSystems[] = {{1, 227.2037, 844.3}, {3, 38.9, 810.7939024}};
    RotateInSystem(jd, kPole, kSystems, system, pole_ra, pole_dec, meridian);
}

void NeptuneRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {295.33, 0.0, 40.65, 0.0, 107.21, 534.06}, Meridian::kAsIs, pole_ra, pole_dec, meridian);
}

void PlutoRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    Rotate(jd, {311.63, 0.0, 4.18, 0.0, 252.66, -56.364}, Meridian::kNegated, pole_ra, pole_dec, meridian);
}

void MoonRotation(double jd, double* pole_ra, double* pole_dec, double* meridian)
{
    const double d = DaysSinceJ2000(jd);
    // The arguments run in days, not centuries, and serve all three outputs, so they are computed
    // whichever pointers are null. E1 goes round once in 360 / 0.052992 = 6793 days, about 18.6
    // years.
    const double E1 = Mod2Pi((125.045 - 0.052992 * d) * kRadPerDeg);
    const double E2 = Mod2Pi((249.39 - 0.105948 * d) * kRadPerDeg);
    const double E3 = Mod2Pi((196.694 - 13.012 * d) * kRadPerDeg);
    const double E4 = Mod2Pi((176.63 + 13.340716 * d) * kRadPerDeg);
    const double E5 = Mod2Pi((358.219 - 0.9856 * d) * kRadPerDeg);
    if (pole_ra) {
        // Sines here pair with cosines of the same arguments in the declination. The leading
        // amplitudes match on the sky: 3.878 x cos 66.534 = 1.544 against 1.543, so the pole
        // follows a nearly circular path and both must change together.
        const double ra =
            270.0 - 3.878 * std::sin(E1) - 0.12 * std::sin(E2) + 0.07 * std::sin(E3) - 0.017 * std::sin(E4);
        *pole_ra = ra * kRadPerDeg;
    }
    if (pole_dec) {
        const double dec =
            66.534 + 1.543 * std::cos(E1) + 0.024 * std::cos(E2) - 0.028 * std::cos(E3) + 0.007 * std::cos(E4);
        *pole_dec = dec * kRadPerDeg;
    }
    if (meridian) {
        const double w = 38.314 + 13.1763581 * d + 3.558 * std::sin(E1) + 0.121 * std::sin(E2) - 0.064 * std::sin(E3) +
                         0.016 * std::sin(E4) + 0.025 * std::sin(E5);
        WriteMeridian(meridian, w, Meridian::kNegated);
    }
}
