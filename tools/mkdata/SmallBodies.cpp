// Comets: every comet on an elliptic orbit with a total absolute magnitude of 5.5 or brighter,
// and a few famous fainter ones.  Asteroids: every minor planet of the main belt and the
// Trojans (a < 6 AU) of 200 km or more.
#include "SmallBodies.h"

#include "Format.h"
#include "Json.h"
#include "Sky.h"
#include "Sources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace {

// Larger magnitudes are fainter, so this is an upper limit.
constexpr double kBrightestCometMagnitude = 5.5;
constexpr double kLargeAsteroidKm = 200.0;
constexpr double kAsteroidMaxAxis = 6.0;
// Compared with the trimmed full_name as a whole, so the spelling must match the source exactly. A
// famous comet skips only the magnitude test and still needs an elliptic orbit.
const char* const kFamousComets[] = {"2P/Encke", "C/1996 B2 (Hyakutake)", "C/2020 F3 (NEOWISE)"};
// File stubs the program's documents refer to by name.
const std::pair<const char*, const char*> kFixedStubs[] = {{"C/1996 B2 (Hyakutake)", "comethya"},
                                                           {"C/1995 O1 (Hale-Bopp)", "halebopp"}};

constexpr int kCometTraceColour = 69, kAsteroidTraceColour = 68;
constexpr size_t kMaxLabel = 17, kMaxStub = 8;
constexpr double kGauss = 0.985609;  // degrees per day at 1 AU, as the program's loader uses

// The name inside a designation: "1P/Halley" -> Halley, "C/1995 O1 (Hale-Bopp)" -> Hale-Bopp,
// "1 Ceres (A801 AA)" -> Ceres.
std::string proper_name(const SmallBody& body)
{
    // An empty result means no name was found, and body_label and body_stub then fall back on the
    // designation.
    const std::string& d = body.designation;
    if (!body.comet) {
        size_t space = d.find(' ');
        std::string rest = space == std::string::npos ? "" : d.substr(space + 1);
        return trim(rest.substr(0, rest.find(" (")));
    }
    if (size_t open = d.find(" ("); open != std::string::npos)
        return d.substr(open + 2, d.find(')', open) - open - 2);
    // The leading digit marks a numbered comet. In "C/2019 F2" the text after the slash is a
    // designation and not a name.
    if (size_t slash = d.find('/'); slash != std::string::npos && std::isdigit(static_cast<unsigned char>(d[0])))
        return d.substr(slash + 1);
    return "";
}

// Drops everything but letters and digits before counting toward the limit, so "Hale-Bopp" gives
// "halebopp", exactly 8. The casts matter because isalnum and tolower are undefined for negative
// char values.
std::string letters_of(const std::string& text, size_t limit)
{
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) && out.size() < limit)
            out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Columns are found by name through the source's "fields" list, so their order may change. A
// failed read or a missing column is reported and gives an empty list.
std::vector<SmallBody> read_bodies(const DataTree& tree, const char* key, bool comets, Report& report)
{
    JsonValue root;
    std::vector<SmallBody> bodies;
    if (!read_json_source(tree, key, &root, report))
        return bodies;
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < root["fields"].size(); ++i)
        column[root["fields"][i].as_text()] = i;
    // These lists must name each column the loop below reads: column[name] on an absent name would
    // insert index 0 and silently read the first column.
    const char* const needed_comet[] = {"full_name", "q", "e", "i", "om", "w", "tp", "M1"};
    const char* const needed_asteroid[] = {"full_name", "a", "q", "e", "i", "om", "w", "ma", "epoch_mjd", "diameter"};
    for (const char* name : comets ? std::vector<const char*>(std::begin(needed_comet), std::end(needed_comet))
                                   : std::vector<const char*>(std::begin(needed_asteroid), std::end(needed_asteroid)))
        if (!column.count(name)) {
            report.fail(source_path(tree, key) + ": no column " + name);
            return bodies;
        }
    for (const JsonValue& row : root["data"].items) {
        auto value = [&](const char* name, double fallback = 0) { return row[column[name]].as_number(fallback); };
        SmallBody b;
        b.comet = comets;
        b.designation = trim(row[column["full_name"]].as_text());
        b.q = value("q");
        b.e = value("e");
        b.incl_deg = value("i");
        b.node_deg = value("om");
        b.arg_peri_deg = value("w");
        if (comets) {
            b.perihelion_jd = value("tp");
            // The fallback of 99 keeps a comet without a magnitude from passing the brightness
            // limit.
            b.absolute_magnitude = value("M1", 99);
            // The semi-major axis follows from q = a(1 - e). Parabolic and hyperbolic orbits have
            // no ellipse to describe, and get 0.
            b.a = b.e < 1 ? b.q / (1 - b.e) : 0;
        } else {
            b.a = value("a");
            b.mean_anomaly_deg = value("ma");
            // Turns a modified Julian date into a Julian date.
            b.epoch_jd = value("epoch_mjd") + 2400000.5;
            b.diameter_km = value("diameter");
        }
        bodies.push_back(b);
    }
    return bodies;
}

}  // namespace

// The first line repeats the type and version handed to text_file, so the two must change
// together. Entries keep the caller's order.
OutputFile xref_list_file(const std::string& path, const Xref_entries& entries)
{
    std::string text = "34 1\n";
    for (const auto& [stub, title] : entries)
        text += stub + " " + title + "\n";
    return text_file(path, text, 34, 1);
}

std::string body_label(const SmallBody& body, bool name_is_unique)
{
    std::string name = proper_name(body);
    const std::string& d = body.designation;
    std::string label;
    if (!body.comet)
        label = name.empty() ? d : name;
    else if (std::isdigit(static_cast<unsigned char>(d[0])))
        label = d;  // periodic: "1P/Halley"
    else if (!name.empty() && name_is_unique)
        label = name;
    else {
        // For "C/2019 F2 (ATLAS)", designation is "C/2019 F2"; dropping its first two characters
        // gives the label "ATLAS 2019 F2", 13 characters.
        std::string designation = d.substr(0, d.find(" ("));         // "C/2019 F2"
        std::string with_name = name + " " + designation.substr(2);  // "ATLAS 2019 F2"
        label = !name.empty() && with_name.size() <= kMaxLabel ? with_name : designation;
    }
    std::string mac;
    // A label that Mac Roman cannot hold is reduced to its plain letters and digits. The cut to 17
    // comes after the conversion, so it counts Mac Roman characters.
    if (!to_mac_roman(label, &mac))
        mac = letters_of(label, kMaxLabel);
    return mac.substr(0, kMaxLabel);
}

// Adds the stub it returns to taken, so it must be called once per body, and the order of calls
// decides who gets the plain name.
std::string body_stub(const SmallBody& body, std::vector<std::string>& taken)
{
    for (const auto& [designation, stub] : kFixedStubs)
        if (body.designation == designation) {
            taken.push_back(stub);
            return stub;
        }
    std::string base = letters_of(proper_name(body), kMaxStub);
    if (base.empty())
        base = letters_of(body.designation, kMaxStub);
    std::string stub = base;
    // A repeated name ("LINEAR", "ATLAS") gets the digits of its designation.
    std::string digits;
    for (char c : body.designation)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    // The first retry uses the designation's digits, later ones append 2, 3 and so on. Only the
    // last four digits are kept and the base is shortened to make room: with "atlas" taken,
    // "C/2019 F2 (ATLAS)" has digits 20192 and becomes "atla0192", then "atla1922".
    for (int n = 1; std::find(taken.begin(), taken.end(), stub) != taken.end(); ++n) {
        std::string tail = n == 1 ? digits : digits + std::to_string(n);
        if (tail.size() > 4)
            tail = tail.substr(tail.size() - 4);
        stub = base.substr(0, kMaxStub - tail.size()) + tail;
    }
    taken.push_back(stub);
    return stub;
}

// The orientation is precessed to the body's own reference date, while size, shape and motion need
// no such change. An asteroid must have a > 0, since its motion is a divisor below;
// build_small_bodies selects for that.
std::string orbit_file(const SmallBody& b, const std::string& label)
{
    double reference_jd = b.comet ? b.perihelion_jd : b.epoch_jd;
    OrbitAngles of_date = precess_orbit_angles(OrbitAngles{b.incl_deg, b.node_deg, b.arg_peri_deg}, reference_jd);
    double a = b.comet ? (b.e < 1 ? b.q / (1 - b.e) : 0) : b.a;
    double q = b.comet ? b.q : b.a * (1 - b.e);
    // Kepler's third law: at a = 4 AU the motion is 0.985609 / 8 = 0.1232 degrees per day, a
    // period of about 8 years. An open orbit keeps 0 for both.
    double motion = a > 0 ? kGauss / (a * std::sqrt(a)) : 0;  // degrees per day
    double period = motion > 0 ? 360.0 / motion / 365.2422 : 0;
    // An asteroid's perihelion is the one nearest its epoch. A mean anomaly of 350 counts as -10,
    // which puts it 10 degrees of motion after the epoch; 10 puts it as far before.
    double perihelion_jd =
        b.comet ? b.perihelion_jd
                : b.epoch_jd - (b.mean_anomaly_deg > 180 ? b.mean_anomaly_deg - 360 : b.mean_anomaly_deg) / motion;
    // A comet's elements are for its perihelion (mean anomaly 0); an asteroid's for its epoch,
    // with a mean anomaly that is never exactly 0 (which would make it a comet).
    double epoch_year = decimal_year(reference_jd);
    // 1e-6 is large enough to survive the %.6f below, where it prints as 0.000001.
    double mean_anomaly = b.comet ? 0.0 : (b.mean_anomaly_deg == 0 ? 1e-6 : b.mean_anomaly_deg);
    double peri_long = std::fmod(of_date.node_deg + of_date.arg_peri_deg, 360.0);
    std::string out = "12 2\n";
    out += strf("%d\n", b.comet ? kCometTraceColour : kAsteroidTraceColour);
    out += label + "\n";
    out += b.designation + "\n";
    out += strf("JPL small-body elements, equinox of %.1f\n", epoch_year);
    // The line is positional, so the values must stay in this order. The last is the perihelion's
    // Julian date in hundredths of a day, as an integer.
    out += strf("%.6f %.6f %.6f %.6f %.8f %.8f %.6f %.8f %.10f %.6f %.6f %ld\n", epoch_year, peri_long,
                of_date.node_deg, period, a, b.e, of_date.incl_deg, q, motion, mean_anomaly, of_date.arg_peri_deg,
                std::lround(perihelion_jd * 100.0));
    return out;
}

// Reads both sources, selects bodies, writes one element file per body, and finally writes the two
// lists from the entries gathered on the way. Labels and stubs are shared by comets and asteroids,
// so neither may repeat across the two; comets go first and get first claim.
void build_small_bodies(DataTree& tree, Report& report)
{
    std::vector<SmallBody> comets = read_bodies(tree, kComets, true, report);
    std::vector<SmallBody> asteroids = read_bodies(tree, kAsteroids, false, report);
    std::vector<std::string> taken;
    std::vector<std::string> labels;

    // These point into comets and asteroids, which must not grow or be reordered from here on.
    std::vector<const SmallBody*> chosen_comets, chosen_asteroids;
    for (const SmallBody& c : comets) {
        bool famous =
            std::find(std::begin(kFamousComets), std::end(kFamousComets), c.designation) != std::end(kFamousComets);
        if (c.e < 1 && c.q > 0 && (famous || c.absolute_magnitude <= kBrightestCometMagnitude))
            chosen_comets.push_back(&c);
    }
    for (const SmallBody& a : asteroids)
        if (a.diameter_km >= kLargeAsteroidKm && a.a > 0 && a.a < kAsteroidMaxAxis && a.e < 1)
            chosen_asteroids.push_back(&a);
    // Counted over the chosen bodies alone, so a comet that was left out does not make a name
    // count as shared. The count must be complete before add_body asks for it.
    std::map<std::string, int> name_count;
    for (const auto* list : {&chosen_comets, &chosen_asteroids})
        for (const SmallBody* b : *list)
            ++name_count[proper_name(*b)];

    auto add_body = [&](const SmallBody& body, const char* folder,
                        std::vector<std::pair<std::string, std::string>>& xref) {
        std::string label = body_label(body, name_count[proper_name(body)] == 1);
        // A repeated label is an error and the body is left out; unlike a stub, it is not altered
        // to make it unique.
        if (std::find(labels.begin(), labels.end(), label) != labels.end()) {
            report.fail("two small bodies share the label " + label);
            return;
        }
        labels.push_back(label);
        std::string stub = body_stub(body, taken);
        std::string designation;
        if (!to_mac_roman(body.designation, &designation)) {
            report.fail("designation not in Mac Roman: " + body.designation);
            return;
        }
        // The copy carries the Mac Roman designation into the file's text, while the report and
        // the contents note keep the source's spelling.
        SmallBody mac_body = body;
        mac_body.designation = designation;
        OutputFile file =
            text_file(std::string("data2/genorbs/") + folder + "/" + stub + ".orb", orbit_file(mac_body, label), 12, 2);
        file.sources = {body.comet ? kComets : kAsteroids};
        file.contents = "elements of " + body.designation;
        add_file(tree, file, report);
        // Reached only after the file has been added, so a body skipped above does not appear in
        // the list.
        xref.push_back({stub, label});
    };

    Xref_entries comet_xref, asteroid_xref;
    for (const SmallBody* c : chosen_comets)
        add_body(*c, "comets", comet_xref);
    for (const SmallBody* a : chosen_asteroids)
        add_body(*a, "asteroid", asteroid_xref);
    // These two stubs are fixed names, so the build reports an error if the selection did not
    // yield them.
    for (const char* stub : {"comethya", "halebopp"})
        if (std::find(taken.begin(), taken.end(), stub) == taken.end())
            report.fail(std::string("no element file ") + stub + ".orb");

    OutputFile comet_list = xref_list_file("data2/genorbs/cometxr.txt", comet_xref);
    comet_list.sources = {kComets};
    comet_list.contents = strf("%zu comet element files with their titles", comet_xref.size());
    add_file(tree, comet_list, report);
    OutputFile asteroid_list = xref_list_file("data2/genorbs/astxr.txt", asteroid_xref);
    asteroid_list.sources = {kAsteroids};
    asteroid_list.contents = strf("%zu asteroid element files with their titles", asteroid_xref.size());
    add_file(tree, asteroid_list, report);
}
