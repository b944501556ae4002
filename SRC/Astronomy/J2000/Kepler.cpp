// Kepler's equation for the three conics, position from elements, mean motion and the Julian date
// of the double-precision J2000 library. No globals. Called by the comet, asteroid and spacecraft
// orbits, the planets' moons and the fly-by craft.
#include "Astronomy/J2000/Kepler.h"

#include "Astronomy/J2000/Frames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Each equation is solved to a residual this close to rounding, relative to the size of M.
constexpr double kRelativeTolerance = 1e-14;
// A Newton step this small (relative) has reached the rounding of the residual.
constexpr double kNegligibleStep = 1e-15;
constexpr int kStepsPerHalving = 8;
constexpr int kMaxSteps = 500;
// sinh and cosh overflow a double beyond this argument.
constexpr double kLargestHyperbolicAnomaly = 710.0;
// Mean anomalies are reduced with the exact turn: the rounded kTwoPi would leave a residual
// that grows with M.
constexpr double kExactTurn = 2.0 * std::numbers::pi;

// Root of an increasing function on [lo, hi], with residual(lo) <= 0 <= residual(hi), by Newton's
// method from `start`, kept inside the bracket: a step that would leave it, or any step once
// kStepsPerHalving steps have passed without halving it, is replaced by bisection. The bracket
// thus halves at least every kStepsPerHalving steps, so the loop always ends; from the starting
// values below Newton's method needs about 5 steps (at most 20 for e = 0.999999).
// residual(x) returns the pair (value, slope).
template <typename Residual>
double SolveIncreasing(Residual residual, double lo, double hi, double start, double tolerance)
{
    double x = std::clamp(start, lo, hi);
    double width_to_halve = hi - lo;
    int steps_since_halving = 0;
    for (int step = 0; step < kMaxSteps; ++step) {
        const auto [value, slope] = residual(x);
        if (std::fabs(value) <= tolerance)
            break;
        if (value < 0)
            lo = x;
        else
            hi = x;
        if (hi - lo <= 0.5 * width_to_halve) {
            width_to_halve = hi - lo;
            steps_since_halving = 0;
        }
        double next = x - value / slope;
        if (!(next >= lo && next <= hi) || ++steps_since_halving >= kStepsPerHalving)
            next = lo + 0.5 * (hi - lo);
        else if (std::fabs(next - x) <= kNegligibleStep * std::max(1.0, std::fabs(x)))
            return next;
        if (next == x)
            break;
        x = next;
    }
    return x;
}

// Eccentric anomaly E in 0..2 pi of E - e sin E = M, for M in 0..2 pi and 0 <= e < 1.
double EllipticAnomaly(double M, double e)
{
    const auto residual = [M, e](double E) { return std::pair{E - e * std::sin(E) - M, 1.0 - e * std::cos(E)}; };
    const double start = M < 0.5 * kExactTurn ? M + 0.85 * e : M - 0.85 * e;
    return SolveIncreasing(residual, 0.0, kExactTurn, start, kRelativeTolerance);
}

// s = tan(v/2) of Barker's equation s^3 + 3 s = W.
double ParabolicAnomaly(double W)
{
    const double size = std::fabs(W);
    const auto residual = [size](double s) { return std::pair{s * s * s + 3.0 * s - size, 3.0 * (s * s + 1.0)}; };
    const double hi = std::min(size / 3.0, std::cbrt(size));
    const double s = SolveIncreasing(residual, 0.0, hi, hi, kRelativeTolerance * std::max(1.0, size));
    return std::copysign(s, W);
}

// Hyperbolic anomaly H of e sinh H - H = M, for e > 1; bracketed by asinh(M/e) and asinh(M/(e-1)).
double HyperbolicAnomaly(double M, double e)
{
    const double size = std::fabs(M);
    const auto residual = [size, e](double H) {
        return std::pair{e * std::sinh(H) - H - size, e * std::cosh(H) - 1.0};
    };
    const double lo = std::asinh(size / e);
    const double hi = std::min(std::asinh(size / (e - 1.0)), kLargestHyperbolicAnomaly);
    const double H = SolveIncreasing(residual, lo, hi, lo, kRelativeTolerance * std::max(1.0, size));
    return std::copysign(H, M);
}

// Integer division rounding down, so that the Gregorian correction steps at the same years
// before the year 0 as after it.
long FloorDiv(long numerator, long denominator)
{
    const long quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

}  // namespace

double MeanMotion(double gm, double q, double e)
{
    if (q <= 0.0)
        return 0.0;
    if (e == 1.0)
        return 3.0 * std::sqrt(gm / (2.0 * q * q * q));
    const double a = q / std::fabs(1.0 - e);
    return std::sqrt(gm / (a * a * a));
}

double EccentricAnomaly(double M, double e)
{
    double reduced = std::fmod(M, kExactTurn);
    if (reduced < 0.0)
        reduced += kExactTurn;
    return EllipticAnomaly(reduced, e);
}

void SolveKeplersEqn(double M, double e, double q, double* v, double* r)
{
    if (e < 1.0) {
        const double E = EccentricAnomaly(M, e);
        *v = 2.0 * std::atan2(std::sqrt(1.0 + e) * std::sin(0.5 * E), std::sqrt(1.0 - e) * std::cos(0.5 * E));
        *r = q * (1.0 + e) / (1.0 + e * std::cos(*v));
    } else if (e == 1.0) {
        const double s = ParabolicAnomaly(M);
        *v = 2.0 * std::atan(s);
        *r = q * (1.0 + s * s);
    } else {
        const double H = HyperbolicAnomaly(M, e);
        *v = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(0.5 * H));
        // r = a (e cosh H - 1), written so that it keeps its precision far out on the branch,
        // where 1 + e cos v vanishes, and for e just above 1.
        const double sinh_half = std::sinh(0.5 * H);
        *r = q * (1.0 + 2.0 * e * sinh_half * sinh_half / (e - 1.0));
    }
}

void OrbitToSpherical(double q, double e, double i, double w, double node, double M, double* l, double* b, double* r)
{
    double v;
    SolveKeplersEqn(M, e, q, &v, r);
    const double u = w + v;
    *l = Mod2Pi(std::atan2(std::cos(i) * std::sin(u), std::cos(u)) + node);
    *b = std::asin(std::sin(u) * std::sin(i));
}

void OrbitToXYZ(double q, double e, double i, double w, double node, double M, double* x, double* y, double* z)
{
    double v, r;
    SolveKeplersEqn(M, e, q, &v, &r);
    const double u = w + v;
    const double cos_u = std::cos(u), sin_u = std::sin(u);
    const double cos_node = std::cos(node), sin_node = std::sin(node);
    const double cos_i = std::cos(i);
    *x = r * (cos_u * cos_node - sin_node * sin_u * cos_i);
    *y = r * (cos_u * sin_node + cos_node * sin_u * cos_i);
    *z = r * sin_u * std::sin(i);
}

double DateTimeToJD(long year, long month, double day, long hour, long minute, double seconds, double offset_days,
                    long gregorian)
{
    if (month == 1 || month == 2) {
        year -= 1;
        month += 12;
    }
    long gregorian_correction = 0;
    if (gregorian) {
        const long centuries = FloorDiv(year, 100);
        gregorian_correction = 2 - centuries + FloorDiv(centuries, 4);
    }
    return std::floor(365.25 * (static_cast<double>(year) + 4716.0)) + std::floor(30.6001 * (month + 1.0)) + day +
           gregorian_correction - 1524.5 + hour / 24.0 + minute / 1440.0 + seconds / 86400.0 - offset_days;
}
