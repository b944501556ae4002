// Precession of the catalogues (see CatalogPrecession.h).  Owns Epochs, Ic_prec (pointing at the
// catalogue stars' angles, kept function-locally) and, per list, a copy of its vectors as first
// seen: every precession starts from that copy, so the 16-bit rounding of the records is never
// compounded however often the date moves; and the rotation last made for precess_point, kept
// for the next point of the same angles.  Works in full precision whatever the trigonometry
// switch.  Called by the sky redraw and the Precession commands.
#include "Astronomy/CatalogPrecession.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Astronomy/Angles.h"
#include "Astronomy/Dates.h"
#include "Astronomy/J2000/Frames.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/STATE.h"

namespace {

constexpr double Jd100_1900 = 241502000;  // 1900 January 0.5
constexpr double Days_per_tropical_century = 36524.2199;
constexpr double Arcsec_per_rad = 206264.52;
// The sky redraw precesses the catalogues once the date is more than a year from their equinox
// (at most 50" of precession between the stars and the bodies of date).
constexpr double Jd100_per_year = 36525;

constexpr std::array<std::int32_t, kListSlots> catalogue_equinoxes()
{
    std::array<std::int32_t, kListSlots> epochs{};
    epochs.fill(Catalogue_equinox_jd100);
    return epochs;
}

// The rotation of a direction by the three angles: zeta about the pole, theta about the new y
// axis, z about the new pole (as calc_precession's formulas do it).
struct Rotation {
    double m[3][3];
};

Rotation rotation_of(const Prec_str& p)
{
    Rotation r{};
    SetRotationMatrix(r.m, 3, 2, p.zeta, 1, p.theta, 2, p.z);
    return r;
}

std::int16_t to_i16(std::int32_t v)
{
    return std::int16_t(std::clamp(v, std::int32_t(-32768), std::int32_t(32767)));
}

// The rotation of the angles, made once for a run of points precessed by the same angles.
const Rotation& rotation_for(const Prec_str& p)
{
    static Prec_str made{};
    static Rotation rotation = rotation_of(made);
    if (p.zeta != made.zeta || p.z != made.z || p.theta != made.theta) {
        made = p;
        rotation = rotation_of(p);
    }
    return rotation;
}

struct Vector16 {
    std::int16_t x, y, z;
    bool operator==(const Vector16&) const = default;
};

// A list's vectors at its base equinox, and as they were last written.  When the records no
// longer hold what was written (the list was loaded anew, or changed), they become the base.
struct List_copy {
    std::int32_t base_epoch = 0;
    std::vector<Vector16> base, written;
};

// One per list slot, and one more for the bright-star copies.
constexpr std::size_t Bright_stars_copy = kListSlots;
std::array<List_copy, kListSlots + 1> Copies;

// Sets the records that walk(visit) reaches to their base vectors precessed by the angles
// angles_from(base equinox) gives; the records become the base, at `epoch`, when they are not
// what was last written.  visit(x, y, z) receives the coordinates of each record, in the same
// order on every walk.
template <typename Angles_from, typename Walk>
void turn_from_base(List_copy& copy, std::int32_t epoch, Angles_from angles_from, Walk walk)
{
    std::vector<Vector16> current;
    walk([&](std::int16_t* x, std::int16_t* y, std::int16_t* z) { current.push_back({*x, *y, *z}); });
    if (current != copy.written) {
        copy.base = std::move(current);
        copy.base_epoch = epoch;
    }
    Prec_str angles = angles_from(copy.base_epoch);
    copy.written.clear();
    std::size_t k = 0;
    walk([&](std::int16_t* x, std::int16_t* y, std::int16_t* z) {
        const Vector16& b = copy.base[k++];
        std::int32_t v[3] = {b.x, b.y, b.z};
        precess_point(&v[0], &v[1], &v[2], &angles);
        *x = to_i16(v[0]);
        *y = to_i16(v[1]);
        *z = to_i16(v[2]);
        copy.written.push_back({*x, *y, *z});
    });
}

// Precesses list `list` from its base equinox to gmt_date with walk(head, visit) and moves its
// epoch there; prec receives the angles from the base equinox.
template <typename Walk>
void precess_list(State_str* state, std::int32_t list, Prec_str* prec, Walk walk)
{
    dNode* head = Vt_lists[list];
    if (head == nullptr)
        return;
    auto& epoch = Epochs[std::size_t(list)];
    turn_from_base(
        Copies[std::size_t(list)], epoch,
        [&](std::int32_t base_epoch) {
            get_prec_values(&state->gmt_date, base_epoch, prec);
            return *prec;
        },
        [&](auto visit) { walk(head, visit); });
    epoch = state->gmt_date.jd100;
}

}  // namespace

// Start-up sets every list's epoch to the catalogues' equinox again before any list is built.
std::array<std::int32_t, kListSlots> Epochs = catalogue_equinoxes();
Prec_str* Ic_prec = nullptr;

void get_prec_values(Date_str* target, std::int32_t start_jd100, Prec_str* prec)
{
    const double t0 = (double(start_jd100) - Jd100_1900) / 100 / Days_per_tropical_century;
    const double t = (double(target->jd100) - double(start_jd100)) / 100 / Days_per_tropical_century;
    const double t2 = t * t, t3 = t2 * t;
    const double zeta = (2304.25 + 1.396 * t0) * t + 0.302 * t2 + 0.018 * t3;
    const double z = zeta + 0.791 * t2 + 0.001 * t3;
    const double theta = (2004.682 - 0.853 * t0) * t - 0.426 * t2 - 0.042 * t3;
    prec->zeta = zeta / Arcsec_per_rad;
    prec->z = z / 3600 / Deg_per_rad;
    prec->theta = theta / Arcsec_per_rad;
    prec->cos_theta = std::cos(prec->theta);
    prec->sin_theta = std::sin(prec->theta);
}

void calc_precession(Prec_str* prec, double* ra, double* dec)
{
    double v[3] = {std::cos(*dec) * std::cos(*ra), std::cos(*dec) * std::sin(*ra), std::sin(*dec)};
    RotateVector(v, rotation_of(*prec).m);
    double a = std::atan2(v[1], v[0]);
    adjust_angle_rads(&a);
    *ra = a;
    *dec = std::asin(std::clamp(v[2], -1.0, 1.0));
}

void precession_matrix(const Prec_str* prec, double m[3][3])
{
    const Rotation r = rotation_of(*prec);
    std::copy(&r.m[0][0], &r.m[0][0] + 9, &m[0][0]);
}

void precess_point(std::int32_t* x, std::int32_t* y, std::int32_t* z, Prec_str* prec)
{
    double v[3] = {double(*x), double(*y), double(*z)};
    RotateVector(v, rotation_for(*prec).m);
    *x = trunc_to_i32(std::round(v[0]));
    *y = trunc_to_i32(std::round(v[1]));
    *z = trunc_to_i32(std::round(v[2]));
}

void precess_ic_stars(State_str* state, std::int32_t list)
{
    static Prec_str stars_prec;
    precess_list(state, list, &stars_prec, [](dNode*, auto visit) {
        if (Ic_stars == nullptr)
            return;
        for (int cell = 0; cell < kStarCells; ++cell) {
            Ic_cell_str* c = Ic_stars[cell];
            for (int k = 0; c != nullptr && k < c->count; ++k)
                visit(&c->stars[k].x, &c->stars[k].y, &c->stars[k].z);
        }
    });
    bound_ic_cells(Ic_stars);
    if (Vt_lists[list] != nullptr)
        Ic_prec = &stars_prec;
}

void precess_bright_stars(State_str*)
{
    if (Ic_prec == nullptr)
        return;
    // The bright-star copies have no equinox of their own: their base is the catalogue stars'.
    turn_from_base(
        Copies[Bright_stars_copy], Copies[kStarsSlot].base_epoch, [](std::int32_t) { return *Ic_prec; },
        [](auto visit) {
            for (Ic_star_str& star : Bright_stars)
                visit(&star.x, &star.y, &star.z);
        });
}

void precess_skytext(State_str* state, std::int32_t list)
{
    Prec_str prec{};
    precess_list(state, list, &prec, [](dNode* head, auto visit) {
        for (auto* buffer = static_cast<Sky_text_buff*>(head->data); buffer != nullptr; buffer = buffer->next)
            for (Sky_text_str& record : buffer->records) {
                if (record.text == nullptr)
                    return;
                visit(&record.x, &record.y, &record.z);
            }
    });
}

void precess_lines(State_str* state, std::int32_t list)
{
    Prec_str prec{};
    precess_list(state, list, &prec, [](dNode* head, auto visit) {
        for (dNode* node = head; node != nullptr; node = node->next)
            for (auto* point = static_cast<Line_point_str*>(node->data); point != nullptr; point = point->next)
                visit(&point->x, &point->y, &point->z);
    });
}

namespace {

template <typename Visit>
void visit_dso_node(dNode* node, Visit visit)
{
    for (auto* buffer = static_cast<Dso_buff*>(node->data); buffer != nullptr; buffer = buffer->next)
        for (Dso_str& record : buffer->records) {
            if (record.id == 0)
                return;
            visit(&record.x, &record.y, &record.z);
        }
}

template <typename Visit>
void visit_sod_node(dNode* node, Visit visit)
{
    for (auto* buffer = static_cast<Sod_buff*>(node->data); buffer != nullptr; buffer = buffer->next)
        for (Sod_str& record : buffer->records) {
            if (record.used == 0)
                break;
            visit(&record.x, &record.y, &record.z);
        }
}

}  // namespace

void precess_dso(State_str* state, std::int32_t list)
{
    Prec_str prec{};
    precess_list(state, list, &prec, [](dNode* head, auto visit) {
        for (dNode* node = head->next; node != nullptr; node = node->next)
            visit_dso_node(node, visit);
    });
}

void precess_sod(State_str* state, std::int32_t list)
{
    Prec_str prec{};
    precess_list(state, list, &prec, [](dNode* head, auto visit) {
        for (dNode* node = head->next; node != nullptr; node = node->next)
            visit_sod_node(node, visit);
    });
}

void precess_stuff(State_str* state, std::uint16_t group)
{
    if (group == 1 || group == 3) {
        precess_lines(state, kConstLinesSlot);
        precess_skytext(state, kConstNamesSlot);
        precess_skytext(state, kUserObjectsSlot);
    }
    if (group == 1 || group == 2) {
        precess_ic_stars(state, kStarsSlot);
        precess_bright_stars(state);
        precess_skytext(state, kStarNamesSlot);
        precess_skytext(state, kDsoNamesSlot);
        precess_dso(state, kNgcSlot);
        precess_dso(state, kMessierSlot);
        precess_sod(state, 1);
    }
}

std::int32_t catalogues_out_of_date(const State_str* state)
{
    // A Julian date of 0 is never a completed date's (calc_jd gives -1 instead): no date yet.
    if (state->gmt_date.jd100 == 0)
        return 0;
    const double apart = std::fabs(double(state->gmt_date.jd100) - double(Epochs[kStarsSlot]));
    return apart > Jd100_per_year ? 1 : 0;
}
