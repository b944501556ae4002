// Loaders of the orbit element files: the planets (plt_orbs.dat) and their element polynomials
// (orbeltab.dat), comets and asteroids, spacecraft element segments and traces, and the planet
// orbit traces.  Owns Oet and the identifier counters of loaded comets and spacecraft.
#include "Catalogues/FIO_ORBITS.h"

#include "Astronomy/Dates.h"
#include "Astronomy/Orbits.h"
#include "Astronomy/ScreenPlaces.h"
#include "Astronomy/SolarSystem.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT.h"
#include "Catalogues/Requests.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Toolbox/Debug.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_NUMBERS.h"
#include "WindowSystem/GUIMISCX_LISTS.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <strings.h>

// Indexed by planet row, then by element. Each entry points to a block of four coefficients, c0 to
// c3.
Orb_el_tab_str* Oet[kOetPlanets][kOetElements];

namespace {

constexpr double kTwoPi = 6.283185307;
constexpr double kGaussDegreesPerDay = 0.985609;  // mean motion of a 1 AU orbit
constexpr double kDaysPerYear = 365.2422;
constexpr int kLine = 256;
constexpr long kLabelChars = 39;
constexpr long kCraftNameChars = 24;
constexpr long kGenFileType = 12;
constexpr long kCraftFileType = 18;
constexpr long kCraftFileVersion = 2;
constexpr int16_t kOffScreen = -1000;
// The list views of loaded objects, with the windows that show them and their item.
constexpr long kBodiesWindow = win::list, kBodiesListView = 2;
constexpr long kBodyWindow = win::vp_other, kBodyListView = 3;
constexpr long kObjectsWindow = win::center_other, kObjectsListView = 8;
constexpr long kListItem = 3900;
constexpr int kNoObjectsLine = 329;

// orbeltab.dat lists every planet but the Earth (row 2).
constexpr int kOetRowsInFile[] = {0, 1, 3, 4, 5, 6, 7};

// Gives the next comet or asteroid its id. It advances only once a file has passed its checks, and
// is stored in 16 bits.
long gGenObjectCounter = 0;
// Gives the next craft its node id. It advances only at the end of a successful load, so a refused
// craft's number is used again.
long gSpacecraftCounter = 0;

double radians(double degrees)
{
    return degrees / kDegreesPerRadian;
}

// Brings an angle in radians into the range from 0 up to a full turn. fmod keeps the sign of its
// input, so -1 stays -1 there and becomes 5.283185307 by the added turn.
double normalised(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

// The scanf conversions accept words such as "nan" and "inf" as numbers, so a full count of fields
// does not prove that the values are usable.
bool all_finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Closes the stream, reports the file and returns 0, so that a loader can leave with one
// statement. Pass null when the stream is closed already. Blocks and nodes made so far are the
// caller's to free.
long refuse(FILE* file, const char* path, const char* problem)
{
    if (file)
        std::fclose(file);
    report_bad_file(path, problem);
    return 0;
}

Orbit_str* new_orbit(const char* tag, int kind)
{
    return static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), tag, kind));
}

// The elements of one body of plt_orbs.dat, as read.
struct Planet_entry {
    // The %18s in read_planet_entry can write 18 characters and a terminator, so this field must
    // never be shorter than 19 bytes.
    char name[kNodeNameLength + 1];
    // Read as long so that read_planet_entry can check the ranges before fill_planet narrows them.
    long id, glyph, trace_colour;
    double period, epoch_long, peri_long, ecc, axis, incl, node, size_1au, el_extra;
};

// Reads the two parts of one body; 1 read, 0 at the end of the file, -1 for a broken entry.
int read_planet_entry(FILE* file, Planet_entry* p)
{
    // fscanf passes over line ends like blanks, so it is the order of the fields that counts, not
    // how they are split into lines. EOF comes back only when the input ends before the first
    // field; a body that breaks off later gives a lower count and is a broken entry.
    int got = std::fscanf(file, "%18s %ld %ld %lf %lf %lf %lf %lf", p->name, &p->id, &p->glyph, &p->period,
                          &p->epoch_long, &p->peri_long, &p->ecc, &p->axis);
    if (got == EOF)
        return 0;
    if (got != 8 ||
        std::fscanf(file, "%lf %lf %lf %le %ld", &p->incl, &p->node, &p->size_1au, &p->el_extra, &p->trace_colour) != 5)
        return -1;
    // The end of the file is tested after the body: a last body without its line end is not used.
    if (std::feof(file))
        return 0;
    // The glyph goes into 8 bits, the id and trace colour into 16; a value outside those would
    // silently become another one in fill_planet.
    bool ok = fits_i16(double(p->id)) && p->glyph >= 0 && p->glyph <= 255 && fits_i16(double(p->trace_colour)) &&
              all_finite({p->period, p->epoch_long, p->peri_long, p->ecc, p->axis, p->incl, p->node, p->size_1au,
                          p->el_extra});
    return ok ? 1 : -1;
}

// Angles arrive in degrees and are stored in radians; the axis, period and eccentricity are taken
// over as they are. The entry must have passed read_planet_entry, whose range checks the casts
// here rely on.
void fill_planet(Orbit_str* o, const Planet_entry& p)
{
    o->type = 3;
    o->kind = 1;
    o->full_id = int16_t(p.id);
    // Only the low byte is kept here: an id of 259 gives 3, while full_id still holds 259.
    o->id = uint16_t(p.id & 0xFF);
    copy_name(o->name, p.name, kNodeNameLength);
    o->glyph = uint8_t(p.glyph);
    o->label = new_text(p.name, kNodeNameLength, "", 0);
    o->enabled = 1;
    o->trace_colour = int16_t(p.trace_colour);
    o->list_slot = kPlanetsSlot;
    o->period = p.period;
    o->epoch_long = radians(p.epoch_long);
    o->peri_long = radians(p.peri_long);
    o->ecc = p.ecc;
    o->axis = p.axis;
    o->incl = radians(p.incl);
    o->node = radians(p.node);
    o->size_1au = p.size_1au;
    o->el_extra = p.el_extra;
    set_equation_of_centre(o);
    o->sin_incl = std::sin(o->incl);
    // Not brought into one turn: an epoch longitude of 10 degrees with a perihelion at 100 gives
    // -90 degrees, held in radians.
    o->mean_anom_epoch = o->epoch_long - o->peri_long;
}

// The elements of a comet or asteroid file's sixth line.
struct Gen_elements {
    // Angles are in degrees here and the daily motion in degrees a day; load_gen_orb_data converts
    // them. A 0 in the axis, period or daily motion means that derive_gen_elements may work it
    // out.
    double epoch_year, peri_long, node, period, axis, ecc, incl, peri_dist, daily_motion, mean_anom, arg_peri;
    long peri_time;
};

// Starts after the header line, which open_text_file has read. Then come the colour, the name, two
// lines passed over and the elements; blank lines do not count. False leaves the outputs partly
// filled, and the stream stays open for the caller to close.
bool read_gen_elements(FILE* file, long* trace_colour, char* label, Gen_elements* g)
{
    char line[kLine];
    if (read_catalogue_line(line, kLine, file) != kLineBreak || std::sscanf(line, "%ld", trace_colour) != 1)
        return false;
    // An over-long name line is accepted, since the label is cut to kLabelChars anyway; a name
    // that ends the file is not, as the elements must follow it.
    Line_end end = read_catalogue_line(line, kLine, file);
    if (end == kNoLine || end == kLineAtEof)
        return false;
    copy_name(label, line, kLabelChars + 1);
    for (int skipped = 0; skipped < 2; ++skipped)
        if (read_catalogue_line(line, kLine, file) != kLineBreak)
            return false;
    end = read_catalogue_line(line, kLine, file);
    // The elements may be the last line of the file, so here a missing line break is no fault.
    if (end != kLineBreak && end != kLineAtEof)
        return false;
    int got = std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %ld", &g->epoch_year, &g->peri_long,
                          &g->node, &g->period, &g->axis, &g->ecc, &g->incl, &g->peri_dist, &g->daily_motion,
                          &g->mean_anom, &g->arg_peri, &g->peri_time);
    return got == 12 && fits_i16(double(*trace_colour)) && fits_i32(double(g->peri_time)) &&
           all_finite({g->epoch_year, g->peri_long, g->node, g->period, g->axis, g->ecc, g->incl, g->peri_dist,
                       g->daily_motion, g->mean_anom, g->arg_peri});
}

// Fills in the elements a comet or asteroid file leaves at 0.
void derive_gen_elements(Orbit_str* o, bool asteroid, double daily_motion_deg)
{
    double e = o->ecc;
    if (o->axis == 0 && e < 1) {
        // A perihelion distance of 0.5 with an eccentricity of 0.75 gives an axis of 2.
        if (o->peri_dist != 0)
            o->axis = o->peri_dist / (1 - e);
        // Kepler's third law, and it overrides the axis from the perihelion distance when the file
        // gives both. A motion of an eighth of kGaussDegreesPerDay gives 64 to the power 0.33333,
        // about 4 AU.
        if (daily_motion_deg != 0)
            o->axis = std::pow(std::pow(kGaussDegreesPerDay / daily_motion_deg, 2), 0.33333);
    }
    // The same law the other way round: an axis of 4 divides the 0.985609 degrees by 8, which is
    // about 0.00215 radians a day.
    if (o->daily_motion == 0 && e < 1)
        o->daily_motion = kGaussDegreesPerDay / (o->axis * std::sqrt(o->axis)) / kDegreesPerRadian;
    if (o->period == 0 && e < 1) {
        if (o->daily_motion == 0)
            o->daily_motion = 1e-6;
        // In years: 0.00215 radians a day makes a turn in about 2922 days, which is 8 years.
        o->period = kTwoPi / o->daily_motion / kDaysPerYear;
    }
    // Moves the epoch back to the last perihelion, so that the mean anomaly can be set to 0. With
    // a mean anomaly of 0.0215 and a motion of 0.00215, perihelion was 10 days earlier, and
    // epoch_year goes back by 10 / 365.2422. The 1e-6 values only keep the divisions below from
    // dividing by 0, which an eccentricity of 1 or more could otherwise cause.
    if (asteroid) {
        if (o->daily_motion == 0)
            o->daily_motion = 1e-6;
        if (o->period == 0)
            o->period = 1e-6;
        double days_since_perihelion = o->mean_anom / o->daily_motion;
        // 0.0172 is kGaussDegreesPerDay in radians, so 0.0172 / period is the daily motion again
        // and the last term takes off nearly the whole mean anomaly: 10 * 0.0172 / 8 = 0.0215. The
        // longitude therefore lands close to that of the perihelion, give or take a full turn.
        o->epoch_long = normalised(o->mean_anom + o->peri_long + days_since_perihelion * -0.0172 / o->period);
        o->mean_anom_epoch = o->epoch_long - o->peri_long;
        o->epoch_year -= days_since_perihelion / kDaysPerYear;
        o->mean_anom = 0;
    }
    // A parabola has no axis, period or mean motion. This comes last because the asteroid step
    // divides by the motion and the period, and any stand-by values put there are wiped here.
    if (e == 1) {
        o->daily_motion = 0;
        o->period = 0;
        o->axis = 0;
    }
}

// One element segment of a spacecraft file, as read.
struct Segment_entry {
    // Angles are in degrees, as in the file; fill_segment converts them.
    double epoch_year, epoch_jd, axis, ecc, incl, node, arg_peri, mean_anom;
    long first_jd, last_jd;
};

// 1 for a segment, 0 at the end of the list, -1 for a broken line.
int read_segment(FILE* file, Segment_entry* s)
{
    char line[kLine];
    Line_end end = read_catalogue_line(line, kLine, file);
    // A last line without its line break counts as the end of the list, so its segment is not
    // used. An over-long line, by contrast, is a broken one.
    if (end == kNoLine || end == kLineAtEof)
        return 0;
    int got = std::sscanf(line, "%lf %lf %ld %ld %lf %lf %lf %lf %lf %lf", &s->epoch_year, &s->epoch_jd, &s->first_jd,
                          &s->last_jd, &s->axis, &s->ecc, &s->incl, &s->node, &s->arg_peri, &s->mean_anom);
    // The epoch is tested times 100 because fill_segment stores it in hundredths of a day in 32
    // bits, which allows days up to about 21,474,836. That test also refuses a NaN, which is why
    // epoch_jd is not in the list below.
    bool ok = end == kLineBreak && got == 10 && fits_i32(double(s->first_jd)) && fits_i32(double(s->last_jd)) &&
              fits_i32(s->epoch_jd * 100) &&
              all_finite({s->epoch_year, s->axis, s->ecc, s->incl, s->node, s->arg_peri, s->mean_anom});
    return ok ? 1 : -1;
}

// Turns one checked line into an orbit whose epoch is a perihelion passage, as derive_gen_elements
// does for asteroids. seg_epoch_year keeps the year of the file, while epoch_year may be moved.
void fill_segment(Orbit_str* o, const Segment_entry& s)
{
    o->epoch_year = s.epoch_year;
    o->seg_epoch_year = s.epoch_year;
    // Hundredths of a day: 2451545.25 is stored as 245154525.
    o->peri_time = int32_t(s.epoch_jd * 100);
    o->first_jd = int32_t(s.first_jd);
    o->last_jd = int32_t(s.last_jd);
    o->axis = s.axis;
    o->ecc = s.ecc;
    o->incl = radians(s.incl);
    o->node = radians(s.node);
    o->arg_peri = radians(s.arg_peri);
    double mean_anom = radians(s.mean_anom);
    o->glyph = 13;
    o->peri_long = normalised(o->arg_peri + o->node);
    o->trace_colour = 70;
    o->enabled = 1;
    o->screen_x = o->screen_y = kOffScreen;
    o->list_slot = kSpacecraftSlot;
    o->sin_incl = std::sin(o->incl);
    // Only a closed orbit has a period. For an axis of 0 or less, the period, epoch_long and
    // mean_anom_epoch are not set here and epoch_year stays as read.
    if (o->axis > 0) {
        double n = kGaussDegreesPerDay / (o->axis * std::sqrt(o->axis)) / kDegreesPerRadian;
        o->period = kTwoPi / n / kDaysPerYear;
        double days = mean_anom / n;
        // The last term takes the mean anomaly off again, so epoch_long ends up near peri_long,
        // and the year below goes back by the same number of days.
        o->epoch_long = normalised(mean_anom + o->peri_long + days * -0.0172 / o->period);
        o->mean_anom_epoch = o->epoch_long - o->peri_long;
        o->epoch_year -= days / kDaysPerYear;
    }
    // Keeps the distance positive whichever sign the file gives a hyperbola's axis: -2 with an
    // eccentricity of 1.5 gives 1, and so does +2. An ellipse of axis 2 and eccentricity 0.25
    // gives 1.5.
    o->peri_dist = (o->axis < 0 || o->ecc < 1) ? o->axis * (1 - o->ecc) : o->axis * (o->ecc - 1);
    // The mean anomaly of the file is kept here, since the working one is set to 0.
    o->mean_anom0 = mean_anom;
    o->mean_anom = 0;
}

constexpr int kCraftLaterLine = 278;
constexpr long kDaysIntoTheOrbit = 90;

// A craft whose elements begin after the current date: the user may move the date to 90 days
// after their first day.
void offer_first_segment_date(const Orbit_str& first)
{
    // jd100 is in hundredths of a day, first_jd in whole days. Nothing is asked when there is no
    // State or when the date has already reached the segment's first day.
    if (!State || State->gmt_date.jd100 / 100 >= first.first_jd)
        return;
    if (!yes_no_requesterX(State, message_line(kCraftLaterLine), nullptr, 0, win::sky))
        return;
    Date_str start;
    jd_to_calender(double(first.first_jd), &start);
    add_to_date(&start, kDaysIntoTheOrbit);
    set_date(State, start.year, start.month, start.day, 0, 0);
}

// A file beginning with "/" is taken as it stands; any other is looked for in the spacecraft
// folder.
std::string spacecraft_path(const char* file)
{
    return file[0] == '/' ? std::string(file) : std::string(Dirs[kDirSpacecraft]) + file;
}

// A node of `list` whose whole name is `name` (cut to a node name), ignoring case.
dNode* find_node_named(dNode* list, const char* name)
{
    // Cut in the same way as the stored names, or a longer name would never match its own node.
    char wanted[kNodeNameLength];
    copy_name(wanted, name, kNodeNameLength);
    for (dNode* n = list; n; n = n->next)
        if (strcasecmp(n->name, wanted) == 0)
            return n;
    return nullptr;
}

// Unlike the search by name, this one minds the case. Files whose names agree up to the cut length
// count as the same file.
dNode* find_node_by_file(dNode* list, const char* file)
{
    char wanted[kNodeFileLength];
    copy_name(wanted, file, kNodeFileLength);
    for (dNode* n = list; n; n = n->next)
        if (std::strcmp(n->file, wanted) == 0)
            return n;
    return nullptr;
}

// Does not free what node->data points to: free that first, since the pointer is gone with the
// node.
void drop_node(dNode* node)
{
    unlink_node(node);
    free_X(node);
}

// A loaded object's name (its own text, which the list views keep) among the bodies, the
// viewpoint's bodies and the loaded objects, which then lose their "none loaded" entry.
void offer_in_list_views(char* name)
{
    // The label is null when there was no memory for it; the object then stays loaded but appears
    // in no list.
    if (!name)
        return;
    add_item_to_lvX(kBodiesWindow, kBodiesListView, kListItem, name);
    add_item_to_lvX(kBodyWindow, kBodyListView, kListItem, name);
    add_item_to_lvX(kObjectsWindow, kObjectsListView, kListItem, name);
    const char* none = message_line(kNoObjectsLine);
    remove_item_from_lvX(kObjectsWindow, kObjectsListView, kListItem, none, 0);
    remove_item_from_lvX(kBodyWindow, kBodyListView, kListItem, none, 0);
}

}  // namespace

long build_orb_el_list(dNode* head, const char* path)
{
    if (!head) {
        error_requesterX(State, "bad memory", nullptr, kRequesterOkOnly, win::sky);
        return 0;
    }
    FILE* file = open_essential_text_file(path, 7, 3);
    if (!file)
        return 0;
    // New bodies go after whatever the list already holds, so a second call adds to it rather than
    // replacing it.
    dNode* last = find_last_node(head);
    Planet_entry entry{};
    int got;
    while ((got = read_planet_entry(file, &entry)) == 1) {
        Orbit_str* o = new_orbit("planet node", 0);
        if (!o)
            break;
        fill_planet(o, entry);
        o->prev = last;
        last->next = o;
        last = o;
    }
    // The bodies read before the broken entry stay linked in the list, although the result is 0.
    if (got < 0)
        return refuse(file, path, "a body's elements are not numbers in range");
    std::fclose(file);
    return 1;
}

// Each planet in the file is a title line, kOetElements lines of four coefficients and one more
// line. Entries of `oet` must be null or blocks from mallocX, since they are freed and replaced
// here. A file refused halfway leaves the new blocks in place, filled only as far as the reading
// got.
long build_orb_el_tab(Orb_el_tab_str* (*oet)[kOetElements], const char* path)
{
    FILE* file = fopenX(path, "r");
    if (!file) {
        unable_to_open(path);
        return 0;
    }
    // Every row gets its blocks, the Earth's too, although the file has no table for it and none
    // of its coefficients are set here.
    for (int planet = 0; planet < kOetPlanets; ++planet)
        for (int element = 0; element < kOetElements; ++element) {
            free_X(oet[planet][element]);
            oet[planet][element] = static_cast<Orb_el_tab_str*>(mallocX(long(sizeof(Orb_el_tab_str)), "OET", 0));
            if (!oet[planet][element]) {
                std::fclose(file);
                return 0;
            }
        }
    char line[kLine];
    // The rows skip 2, so the third table of the file goes into row 3 and the last into row 7.
    for (int row : kOetRowsInFile) {
        if (read_catalogue_line(line, kLine, file) != kLineBreak)
            return refuse(file, path, "a planet's table is missing");
        for (int element = 0; element < kOetElements; ++element) {
            Orb_el_tab_str* c = oet[row][element];
            if (read_catalogue_line(line, kLine, file) == kLineTooLong ||
                std::sscanf(line, "%lf %lf %lf %lf", &c->c0, &c->c1, &c->c2, &c->c3) != 4 ||
                !all_finite({c->c0, c->c1, c->c2, c->c3}))
                return refuse(file, path, "a line of coefficients is not four numbers");
        }
        // The line after a table is read and ignored, and its result is not tested, so the last
        // table may end the file.
        read_catalogue_line(line, kLine, file);
    }
    std::fclose(file);
    return 1;
}

// Fills an object the caller has made. The file is read and judged in full before the first field
// is written, so a refused file leaves the object and the id counter as they were. A file that
// cannot be opened or has another header gives 0 without a report; broken contents are reported.
long load_gen_orb_data(Orbit_str* object, const char* folder, const char* file)
{
    if (!object || !file)
        return 0;
    std::string path = folder ? std::string(folder) + file : std::string(file);
    FILE* stream = open_text_file(path.c_str(), 12, 2);
    if (!stream)
        return 0;
    long trace_colour = 0;
    char label[kLabelChars + 1];
    Gen_elements g{};
    if (!read_gen_elements(stream, &trace_colour, label, &g))
        return refuse(stream, path.c_str(), "its lines are not the orbit's colour, name and elements");
    std::fclose(stream);
    // The mean anomaly alone tells the two kinds apart: a file that gives one is treated as an
    // asteroid, and one with 0 as a comet.
    bool asteroid = g.mean_anom != 0;
    // With e below 1 the axis must come from one of these three; without any, derive_gen_elements
    // would divide by an axis of 0.
    if (g.axis == 0 && g.peri_dist == 0 && g.daily_motion == 0 && g.ecc < 1)
        return refuse(nullptr, path.c_str(), "the orbit has no size");

    object->id = uint16_t(gGenObjectCounter++);
    object->kind = asteroid ? 3 : 2;
    copy_name(object->file, file, kNodeFileLength);
    object->epoch_year = g.epoch_year;
    object->peri_long = object->epoch_long = radians(g.peri_long);
    object->node = radians(g.node);
    object->period = g.period;
    object->axis = g.axis;
    object->ecc = g.ecc;
    object->incl = radians(g.incl);
    object->peri_dist = g.peri_dist;
    object->daily_motion = radians(g.daily_motion);
    object->mean_anom = radians(g.mean_anom);
    object->arg_peri = radians(g.arg_peri);
    object->peri_time = int32_t(g.peri_time);
    object->enabled = 1;
    object->trace_colour = int16_t(trace_colour);
    object->list_slot = kGenObjectsSlot;
    // The object may carry a label already, so that one is freed before its pointer is replaced.
    free_X(object->label);
    object->label = new_text(label, kLabelChars, "gen_obj label", 0);
    // An asteroid's perihelion longitude is made from its argument and node, whatever the file
    // says: 200 and 210 degrees give 50. epoch_long still holds the file's value until
    // derive_gen_elements sets it anew.
    if (asteroid)
        object->peri_long = normalised(object->arg_peri + object->node);
    object->mean_anom_epoch = object->epoch_long - object->peri_long;
    object->sin_incl = std::sin(object->incl);
    // Must come after the fields above, which it reads and partly overwrites.
    derive_gen_elements(object, asteroid, g.daily_motion);
    return 1;
}

// Builds a node whose data is a header orbit, with the segments linked behind it in file order.
// The header carries the name and a first_jd of -1 but no elements. Null also means that this file
// is loaded already, and that case is not reported.
Orbit_str* load_isat_data(dNode* list, const char* file)
{
    if (!list || !file || find_node_by_file(list, file))
        return nullptr;
    std::string path = spacecraft_path(file);
    FILE* stream = open_reported_text_file(path.c_str(), kCraftFileType, kCraftFileVersion);
    if (!stream)
        return nullptr;
    char name[kLine];
    if (read_catalogue_line(name, kLine, stream) != kLineBreak) {
        refuse(stream, path.c_str(), "the craft has no name line");
        return nullptr;
    }
    // The line buffer is far longer than this, so the cut is always within it; a shorter name
    // keeps its own terminator.
    name[kCraftNameChars] = 0;

    dNode* node = add_node(list, int(gSpacecraftCounter));
    Orbit_str* header = new_orbit("isat data", 0);
    // Either of the two may have failed, so what was made is undone piece by piece; the node has
    // no data yet.
    if (!node || !header) {
        free_X(header);
        if (node)
            drop_node(node);
        std::fclose(stream);
        return nullptr;
    }
    node->kind = 4;
    copy_name(node->file, file, kNodeFileLength);
    copy_name(node->name, name, kNodeNameLength);
    node->data = header;
    header->type = 12;
    header->kind = 4;
    header->first_jd = -1;
    header->id = node->id;
    header->label = new_text(name, kCraftNameChars, "isat name", 0);

    Orbit_str* last = header;
    Segment_entry s{};
    int got;
    long previous_first_day = 0;
    // A segment that begins on the same day as the one before ends the list, as the end of the
    // file does. The first comparison is with 0, so a first line whose first day is 0 ends it at
    // once.
    while ((got = read_segment(stream, &s)) == 1 && s.first_jd != previous_first_day) {
        Orbit_str* segment = new_orbit("isat list", 0);
        if (!segment)
            break;
        segment->type = 12;
        segment->kind = 4;
        segment->data = segment;
        segment->id = node->id;
        copy_name(segment->name, name, kNodeNameLength);
        segment->label = new_text(name, kCraftNameChars, "isat name", 0);
        fill_segment(segment, s);
        // Asked for the first segment only, so a craft of several segments brings up one question
        // at most.
        if (last == header)
            offer_first_segment_date(*segment);
        segment->prev = last;
        last->next = segment;
        last = segment;
        previous_first_day = s.first_jd;
    }
    if (got < 0) {
        // The segments and header go first, then the node, because drop_node leaves the data
        // alone. refuse closes the stream.
        free_isat_node(node);
        drop_node(node);
        refuse(stream, path.c_str(), "a segment line is not ten numbers in range");
        return nullptr;
    }
    std::fclose(stream);
    if (!Lv_list[kObjectsListView])
        create_lv_listX(kSpacecraftSlot, -1, kObjectsListView);
    // The list views keep this very text, so the header's label must not be freed while they still
    // show it.
    offer_in_list_views(header->label);
    ++gSpacecraftCounter;
    return header;
}

// Reads the trace file that belongs to a craft's file and hangs it in `list` under the craft's
// name. A trace already there under that name gives 0 without a report.
long load_isat_orbital_trace(dNode* list, const char* file, const char* name)
{
    if (!list || !file || !name || find_node_named(list, name))
        return 0;
    std::string path = file[0] == '/' ? std::string(file) : std::string(Dirs[kDirOrbits]) + file;
    // Only an extension of the file itself is removed: "craft.dat" becomes "craft.trc", but in
    // "a.b/craft" the dot is followed by a "/" and stays, giving "a.b/craft.trc".
    size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && path.find_first_of(":/", dot) == std::string::npos)
        path.erase(dot);
    path += ".trc";
    FILE* stream = open_reported_text_file(path.c_str(), 19, 1);
    if (!stream)
        return 0;
    auto* trace = static_cast<Orbit_trace_str*>(mallocX(long(sizeof(Orbit_trace_str)), "isat data", 0));
    // The node is asked for only once there is a trace to put in it, so a lack of memory leaves no
    // empty node in the list.
    dNode* node = trace ? add_node(list, 0) : nullptr;
    if (!node) {
        free_X(trace);
        std::fclose(stream);
        return 0;
    }
    node->type = 15;
    copy_name(node->name, name, kNodeNameLength);
    node->data = trace;
    char line[kLine];
    int reads = 0;
    Line_end end = kLineBreak;
    // Stops at the buffer's size, or after a line that ended the file without a line break. Three
    // points each with a line break give a count of 3; if the third lacks its break, the count is
    // 2.
    while (reads < kMaxTracePoints && end == kLineBreak) {
        end = read_catalogue_line(line, kLine, stream);
        if (end == kNoLine)
            break;
        long x, y, z;
        if (end == kLineTooLong || std::sscanf(line, "%ld %ld %ld", &x, &y, &z) != 3 || !fits_i32(double(x)) ||
            !fits_i32(double(y)) || !fits_i32(double(z))) {
            // The node still points to the trace, but drop_node does not touch its data, so the
            // trace is freed here, once.
            free_X(trace);
            drop_node(node);
            return refuse(stream, path.c_str(), "a trace point is not three whole numbers");
        }
        trace->x[reads] = int32_t(x);
        trace->y[reads] = int32_t(y);
        trace->z[reads] = int32_t(z);
        ++reads;
    }
    // The point count leaves out the last point read when the list ends at the end of the file
    // or at the buffer's end.
    trace->count = int16_t(end == kNoLine ? reads : reads - 1);
    trace->colour = 11;
    trace->shown = 1;
    trace->kind = 0;
    std::fclose(stream);
    return 1;
}

// The file holds all x values, then all y, then all z, each kTracePoints numbers of 32 bits. A
// file that cannot be opened or has a wrong header ends the program, while a short one is used as
// far as it goes and still gives 1.
long load_orbital_trace(dNode* node, int folder_index, const char* file)
{
    if (!node || !file || folder_index < 0 || folder_index >= kDirCount)
        return 0;
    std::string path = std::string(Dirs[folder_index]) + file;
    long swap = 0;
    long fd = open_essential_bin_file(path.c_str(), 11, 1, &swap, true);
    if (fd < 0)
        return 0;
    auto* trace = static_cast<Orbit_trace_str*>(mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0));
    if (!trace) {
        closeX(fd);
        return 0;
    }
    trace->colour = 70;
    trace->shown = 1;
    trace->kind = 1;
    trace->count = kTracePoints;
    unsigned char values[kTracePoints * 4];
    int32_t* axes[] = {trace->x, trace->y, trace->z};
    for (int32_t* axis : axes) {
        long got = readX(fd, values, sizeof values);
        // Only whole numbers are taken: 10 bytes give two values and the odd 2 bytes are dropped.
        // A negative result of a failed read gives none.
        for (long i = 0; i < got / 4; ++i)
            axis[i] = field_i32(values + 4 * i, swap);
        if (got < long(sizeof values)) {
            DebugCStr(("Not enough data in " + std::string(file)).c_str());
            break;
        }
    }
    closeX(fd);
    // The old trace is given up only now, so a return of 0 above leaves the node with the one it
    // had.
    free_X(node->data);
    node->data = trace;
    copy_name(node->name, file, kNodeNameLength);
    return 1;
}

Orbit_str* load_gen_object(State_str* state, const char* folder, const char* file)
{
    Orbit_str* object = create_gen_ss_object(state, kGenObjectsSlot, kGenTracesSlot, folder, file);
    if (!object)
        return nullptr;
    if (!Lv_list[kObjectsListView])
        create_lv_listX(kGenObjectsSlot, -1, kObjectsListView);
    offer_in_list_views(object->label);
    return object;
}

Orbit_str* load_or_find_ss_object(State_str* state, const char* folder, const char* file)
{
    // The search starts behind the list's head and compares the file name only, so the same name
    // in another folder is taken as the loaded object.
    if (file && Vt_lists[kGenObjectsSlot])
        if (dNode* loaded = find_node_by_file(Vt_lists[kGenObjectsSlot]->next, file))
            return static_cast<Orbit_str*>(loaded);
    return load_new_ss_object(state, folder, file);
}

// Reads the type from the header first, with the file closed again, and the loader chosen by it
// opens the file anew. A type that is neither of the two, or a file that cannot be opened, gives
// null.
Orbit_str* load_new_ss_object(State_str* state, const char* folder, const char* file)
{
    if (!file)
        return nullptr;
    const std::string path = folder ? std::string(folder) + file : std::string(file);
    const long type = check_text_filetype(path.c_str());
    calc_all_ss_locations(state, kPlanetsSlot, 1, state->view_mode);
    Orbit_str* object = nullptr;
    long slot = kGenObjectsSlot;
    if (type == kGenFileType) {
        object = load_gen_object(state, folder, file);
    } else if (type == kCraftFileType) {
        slot = kSpacecraftSlot;
        // The craft's loader is given the file without `folder` and works out the path itself
        // through spacecraft_path.
        object = load_isat_data(Vt_lists[kSpacecraftSlot], file);
        // The trace is an extra: its result is not looked at, so a craft without one is still
        // loaded. Its name is the craft's label.
        if (object)
            load_isat_orbital_trace(Vt_lists[kSpacecraftTracesSlot], file, object->label);
    }
    if (!object)
        return nullptr;
    // The places in the sky are worked out before the screen places, for the list the new object
    // went into; `slot` was changed above for a craft.
    calc_all_ss_locations(state, std::int32_t(slot), 1, state->view_mode);
    get_ss_screen_locations(state, slot, state->view_mode);
    // Counts craft as well as comets and asteroids, and only those that were loaded.
    ++state->gen_object_count;
    return object;
}
