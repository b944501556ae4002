// The orbit entry window from the program's dialog: the elements typed in become an orbit file
// with the elements they imply, refused input writes nothing and says why, a file is read back
// into the fields, the loaders take the written files for what they are, and comet 1P/Halley
// typed in from its published elements stands where ERFA's Earth sees it at perihelion.
#include "PlannedClicks.h"

#include "Astronomy/Dates.h"
#include "Astronomy/ErfaReference.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_XREF.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_TOOLITEMS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "ToolWindows/NewOrbitWindow.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/MAKEWINX.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Radians in one degree: multiplying turns degrees into radians, and dividing turns them back, as
// in the failure text that prints right ascension and declination.
constexpr double kDeg = M_PI / 180;
constexpr long kWin = win::new_orbit;
// Index in Mess of the text a refusal shows. SetUp places the tests' own sentence there and
// TearDown takes it out, so the refusal test can compare the box with a known text.
constexpr int kRefusalLine = 316;

// One filling of the window, held as text because the values go in as if typed; that also allows a
// month by name, such as "Feb". size_kind says how size is to be read: in the cases below 1 gives
// the semi-major axis, 2 the daily motion and 3 the perihelion distance.
struct Elements {
    const char* name;
    const char *year, *month, *day;
    const char *ecc, *peri_long, *node, *period, *incl, *mean_anom, *arg_peri;
    short size_kind;
    const char* size;
};

// Fixture that opens the window through its menu command, fills it with type() and looks at what
// reaches the disk and the object list. Tests save either with the Save item, which also puts the
// object in the list, or through save_to_gen_orbs(), which writes under a file name of the test's
// choice. The window, the menu choices, Vt_lists and gProbe are shared globals, so SetUp puts the
// choices and the probe in a known state and TearDown empties the lists.
class NewOrbitWindow : public ToolWindowTable {
protected:
    void SetUp() override
    {
        ToolWindowTable::SetUp();
        // create_directories makes missing parents too and accepts a folder that already exists.
        for (const char* folder : {"data2/genorbs/comets", "data2/genorbs/asteroid", "data2/orbits"})
            fs::create_directories(root_ / "program" / folder);
        // The cast is there because Mess holds plain char pointers. The text is a literal, so it
        // must not be written to or freed; TearDown only clears the pointer.
        Mess[kRefusalLine] = const_cast<char*>("The orbit needs a year and an eccentricity.");
        set_date(&state_, 2024, 3, 1, 0, 0);
        // The planets' traces are not part of these tests: their missing files are said once here.
        gProbe.click_item = 1;
        // Runs while click_item is 1, so that the boxes about missing files are answered. The
        // probe is then reset, which keeps those messages and that answer out of the tests' own
        // checks.
        init_orbit_trace_lists();
        gProbe = Box_probe{};
        fake_menu_selection(State, 0x8a01);
        ASSERT_TRUE(win_open(kWin));
        // These two choices are globals that outlast a test, and type() changes the first of them.
        // Setting them here keeps a test independent of the one that ran before it.
        gOrbitSizeMenuChoice = kOrbSizeAxis;
        gOrbitColorMenuChoice = 1;
    }
    void TearDown() override
    {
        // Undoes the entry made in SetUp, so the table does not keep the tests' text for whatever
        // runs next.
        Mess[kRefusalLine] = nullptr;
        // The slot holds a list head, and the first object is head->next. The loop destroys that
        // first object by name until none is left; the count of ten ends it even if a destroy call
        // leaves its node in place.
        for (int left = 10; left > 0 && Vt_lists[kGenObjectsSlot] && Vt_lists[kGenObjectsSlot]->next; --left)
            destroy_gen_ss_object(kGenObjectsSlot, kGenTracesSlot, Vt_lists[kGenObjectsSlot]->next->name);
        // The check skips the call when the slot has no list.
        if (Vt_lists[kPlanetsSlot])
            free_orb_el_list();
        // Comes after the objects are destroyed one by one, because that loop still reads the list
        // in kGenObjectsSlot, which is released here.
        for (int slot : {kSpacecraftSlot, kSpacecraftTracesSlot, kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot,
                         kSecondObjectsSlot, kGenObjectsSlot})
            free_dso_list(slot);
        ToolWindowTable::TearDown();
    }

    // Fills the whole window from one Elements value, as a comet unless told otherwise. It saves
    // nothing; the caller decides how to save.
    void type(const Elements& e, bool comet = true)
    {
        // The kind is chosen first and all twelve fields are written afterwards, so whatever the
        // choice may put into a field is replaced by the test's value.
        new_orbit_item_action(State, comet ? kOrbComet : kOrbAsteroid);
        const std::pair<short, const char*> fields[] = {
            {kOrbName, e.name}, {kOrbYear, e.year},          {kOrbMonth, e.month},      {kOrbDay, e.day},
            {kOrbEcc, e.ecc},   {kOrbPeriLong, e.peri_long}, {kOrbNode, e.node},        {kOrbPeriod, e.period},
            {kOrbIncl, e.incl}, {kOrbMeanAnom, e.mean_anom}, {kOrbArgPeri, e.arg_peri}, {kOrbSize, e.size}};
        for (const auto& [item, text] : fields)
            set_text(kWin, item, text);
        // The pop-up's choice is set directly in its global. It has to match the size text, since
        // the same "1.0" means different things as an axis and as a perihelion distance.
        gOrbitSizeMenuChoice = e.size_kind;
    }

    // The file as the program reads it (wherever its folder puts files).
    static std::string read_back(const std::string& path)
    {
        // A file that cannot be opened gives an empty string, the same as an empty file. The tests
        // use this: comparing with "" shows that nothing was written.
        FILE* file = fopenX(path.c_str(), "r");
        if (!file)
            return {};
        std::string text;
        // c is an int so that EOF stays distinct from a byte of value 255.
        for (int c; (c = std::fgetc(file)) != EOF;)
            text += char(c);
        std::fclose(file);
        return text;
    }
    // Splits at newlines and drops them. A newline at the very end adds no empty line, so a
    // six-line file gives six entries with or without it.
    static std::vector<std::string> lines_of(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Reads numbers up to the first word that is not one: "30 40 x 50" gives two values. A damaged
    // line therefore comes out short, and the callers' check for twelve values catches it.
    static std::vector<double> numbers_of(const std::string& line)
    {
        std::vector<double> values;
        std::istringstream in(line);
        for (double v; in >> v;)
            values.push_back(v);
        return values;
    }
    // Line 6 of a written file, the twelve numbers.
    std::vector<double> written_elements(const char* file)
    {
        // Anything but exactly six lines gives an empty vector, so callers must check the size
        // before they use an index.
        const auto lines = lines_of(read_back(std::string(Dirs[kDirGenOrbs]) + file));
        return lines.size() == 6 ? numbers_of(lines[5]) : std::vector<double>{};
    }
    // The orbit files of the comet folder, in the program's or the user's folders.
    long comet_files() const
    {
        long files = 0;
        // Each comparison adds 0 or 1. The file must lie directly in a folder named comets, so the
        // files that save_to_gen_orbs() puts in the folder above are not counted.
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            files += entry.path().parent_path().filename() == "comets" && entry.path().extension() == ".orb";
        return files;
    }
    long save_to_gen_orbs(const char* file)
    {
        // The record starts zeroed, and its label is released here whether the save wrote a file
        // (1) or refused (0). Without that each call that set a label would leak it.
        Orbit_str orbit{};
        const long saved = save_orbit_info(&orbit, gOrbitSizeMenuChoice, Dirs[kDirGenOrbs], file);
        free_X(orbit.label);
        return saved;
    }

    // A picked orbit file of the object `name` installed twice: copied once under a name of its
    // own beside another file of the same name, and listed once under the name cut to a title.
    void install_twice(const std::string& name)
    {
        // The text of the picked file, with the object's name as its third line. It is kept whole
        // because the installed copy is later compared with it character by character.
        const std::string picked = "12 2\n67\n" + name +
                                   "\n0\n2024 3 1.500000\n"
                                   "2024.1650 30 30 5.2 3.0 0.5 10 1.5 0.19 0 0 246037050\n";
        // Two different cuts of one name: the title goes into the comet list, while the node name
        // leaves one place for the terminating zero. A long name shows whether the program looks
        // for each in its cut form.
        const std::string title = name.substr(0, kXrefTitleChars);
        const std::string node_name = name.substr(0, kNodeNameLength - 1);
        // The open dialog starts in the user's copy of the genorbs folder: its asteroid and comet
        // folders, then the file.
        for (const char* folder : {"asteroid", "comets"})
            fs::create_directories(root_ / "user/data2/genorbs" / folder);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the dialog opens it.
        std::ofstream(root_ / "user/data2/genorbs/mycomet.orb") << picked;
        // Takes the name mycomet.orb in the comet folder, with other contents. The install must
        // then choose another name and leave this file as it is, which is checked below.
        put_program_file("data2/genorbs/comets/mycomet.orb", "another comet's file");
        // The first round copies and lists the file; the second must find both already there and
        // add neither.
        for (int round = 1; round <= 2; ++round) {
            // Three steps down pass the two folders and reach the file, and return opens it.
            // Another entry in that folder would shift the selection.
            feed("wait 2\nkey down\nwait 2\nkey down\nwait 2\nkey down\nwait 2\nkey return\n");
            install_new_orbit(State);
            ASSERT_NE(find_node_by_name(Vt_lists[kGenObjectsSlot]->next, node_name.c_str()), nullptr) << round;
            // The two are the other comet's file and the installed copy. The picked original lies
            // in genorbs itself and is not counted.
            EXPECT_EQ(comet_files(), 2) << "the picked file copied once, under a name of its own";
            EXPECT_EQ(read_back("data2:genorbs:comets:mycomet.orb"), "another comet's file");
            const std::string list = user_file("data2/genorbs/cometxr.txt");
            // An ASSERT because the substr below throws if the list is shorter than the five
            // characters of "34 1" and its newline.
            ASSERT_EQ(list.rfind("34 1\n", 0), 0u) << list;
            // The file name without extension stands between that heading and the next space. If
            // the list went on with "abc My comet", the space would be at 8, and 8 - 5 = 3
            // characters give "abc".
            const std::string stub = list.substr(5, list.find(' ', 5) - 5);
            EXPECT_EQ(list, "34 1\n" + stub + " " + title + "\n") << "listed once";
            EXPECT_EQ(read_back("data2:genorbs:comets:" + stub + ".orb"), picked);
            // Takes the object out of the list but leaves its file and its listing, which is the
            // state the second round needs.
            destroy_gen_ss_object(kGenObjectsSlot, kGenTracesSlot, name.c_str());
        }
    }
};

// A filling the save accepts, even with its size of 0. Tests copy it and change a field or two, so
// the outcome can be put down to that change.
const Elements kEllipse = {"Test", "2024", "3", "1.5", "0.5", "0", "30", "0", "10", "20", "40", 1, "0"};

// Relies on SetUp having chosen the menu command: the window starts as a comet with eccentricity
// 1, a parabola.
TEST_F(NewOrbitWindow, TheMenuCommandOpensTheWindowForAComet)
{
    EXPECT_EQ(get_int_item_valueX(kWin, kOrbComet), 1);
    EXPECT_EQ(get_int_item_valueX(kWin, kOrbAsteroid), 0);
    EXPECT_DOUBLE_EQ(get_float_edit_valueX(kWin, kOrbEcc), 1.0);
}

// Line 6: 0 decimal year, 1 perihelion longitude, 2 node, 3 period, 4 a, 5 e, 6 i, 7 q, 8 n,
// 9 mean anomaly, 10 argument of perihelion, 11 Julian date x 100.
TEST_F(NewOrbitWindow, TheWrittenElementsAreTheTypedOnesWithWhatTheyImply)
{
    // Daily motion in degrees from the axis, 0.985609 / a^1.5. For a = 2.5 that is 0.985609 /
    // 3.9528, about 0.2493 degrees a day, and so a period of about 3.953 years.
    const double n_25 = 0.985609 / (2.5 * std::sqrt(2.5));
    // The cases cover the values worked out at saving. A perihelion longitude of 0 becomes node
    // plus argument, 30 + 40 = 70; a comet's typed 123 is kept, but an asteroid's 99 still gives
    // 70. With q = 1 and e = 0.5 the axis is 1 / (1 - 0.5) = 2. A size of 0 is written as an axis
    // of 0.1.
    struct Case {
        const char* what;
        Elements e;
        bool comet;
        std::map<int, double> expected;
    } cases[] = {
        {"parabola",
         {"Para", "2024", "3", "1", "1.0", "0", "30", "0", "10", "0", "40", 3, "1.0"},
         true,
         {{3, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 0}, {1, 70}}},
        {"asteroid a = 2.5",
         {"Rock", "2024", "3", "1", "0.1", "99", "30", "0", "10", "20", "40", 1, "2.5"},
         false,
         {{4, 2.5}, {8, n_25}, {3, 2 * M_PI / (n_25 * kDeg) / 365.2422}, {1, 70}, {9, 20}}},
        {"ellipse of no size",
         {"None", "2024", "3", "1", "0.5", "0", "30", "0", "10", "20", "40", 1, "0"},
         true,
         {{4, 0.1}, {8, 0.985609 / (0.1 * std::sqrt(0.1))}}},
        {"comet q with perihelion longitude",
         {"Peri", "2024", "3", "1", "0.5", "123", "30", "0", "10", "0", "40", 3, "1.0"},
         true,
         {{1, 123}, {7, 1}, {4, 2}, {8, 0.985609 / (2 * std::sqrt(2.0))}}},
        {"asteroid n",
         {"Daily", "2024", "3", "1", "0.1", "0", "30", "0", "10", "20", "40", 2, "0.25"},
         false,
         {{8, 0.25}, {4, std::pow(std::pow(0.985609 / 0.25, 2), 0.33333)}}},
    };
    for (const Case& c : cases) {
        type(c.e, c.comet);
        // The cases share one file name, so each save must replace the previous contents; a failed
        // save stops the test before old numbers are read.
        ASSERT_EQ(save_to_gen_orbs("case.orb"), 1) << c.what;
        const auto v = written_elements("case.orb");
        ASSERT_EQ(v.size(), 12u) << c.what;
        for (const auto& [index, value] : c.expected)
            EXPECT_NEAR(v[size_t(index)], value, 1e-6 * std::max(1.0, std::fabs(value)))
                << c.what << " value " << index;
    }
}

// Covers the three forms of the date in the file: the typed one, the decimal year and the Julian
// date.
TEST_F(NewOrbitWindow, TheDateIsWrittenAsTypedAndAsADecimalYear)
{
    Elements e = kEllipse;
    e.month = "February";
    e.day = "9.5";
    type(e);
    ASSERT_EQ(save_to_gen_orbs("date.orb"), 1);
    const auto lines = lines_of(read_back(std::string(Dirs[kDirGenOrbs]) + "date.orb"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "12 2");
    EXPECT_EQ(lines[2], "Test");
    EXPECT_EQ(lines[3], "0");
    EXPECT_EQ(lines[4], "2024 2 9.500000") << "a month typed by name is written as its number";
    const auto v = numbers_of(lines[5]);
    ASSERT_EQ(v.size(), 12u);
    // January's 31 days plus 9.5 give 40.5, and 40.5 / 365.2422 is about 0.1109, so the year is
    // 2024.1109. The mean year length is used although 2024 is a leap year.
    EXPECT_NEAR(v[0], 2024 + (31 + 9.5) / 365.2422, 1e-6);
    EXPECT_EQ(long(v[11]), long(2460350.0 * 100));  // 2024 February 9.5 is JD 2460350.0
}

// Tries each refused value twice, through the Save item and through the save function itself, so
// the check cannot sit in the button's handler alone.
TEST_F(NewOrbitWindow, RefusedInputIsSaidInAnOkBoxAndWritesNothing)
{
    struct Case {
        const char* what;
        const char* field_value;
        short item;
    } cases[] = {
        {"year 0", "0", kOrbYear},
        {"e above 1", "1.5", kOrbEcc},
        {"e below 0", "-0.1", kOrbEcc},
        {"month -1", "-1", kOrbMonth},
        {"month 13", "13", kOrbMonth},
        {"month of no name", "Smarch", kOrbMonth},
        {"blank name", "  ", kOrbName},
        {"year 10000", "10000", kOrbYear},
        {"year 4714 BC", "-4714", kOrbYear},
        {"day 0.5", "0.5", kOrbDay},
        {"day 32", "32", kOrbDay},
        {"day of 20 million", "2.0242e7", kOrbDay},
        {"day that is no number", "nan", kOrbDay},
    };
    for (const Case& c : cases) {
        // All fields are filled again for each case, so only the one changed on the next line can
        // cause the refusal and nothing is left over from the case before.
        type(kEllipse);
        set_text(kWin, c.item, c.field_value);
        // A fresh probe, or the same text from the previous case would satisfy the comparison.
        // click_item 1 answers the box that Save brings up.
        gProbe = Box_probe{};
        gProbe.click_item = 1;
        new_orbit_item_action(State, kOrbSave);
        EXPECT_EQ(gProbe.text, Mess[kRefusalLine]) << c.what;
        EXPECT_TRUE(gProbe.second_button_hidden) << c.what << ": OK only, without the button that ends the program";
        EXPECT_EQ(comet_files(), 0) << c.what;
        // The head's next pointer is still null: the refused orbit was not installed as an object
        // either.
        EXPECT_EQ(Vt_lists[kGenObjectsSlot]->next, nullptr) << c.what;
        EXPECT_EQ(save_to_gen_orbs("refused.orb"), 0) << c.what;
        EXPECT_EQ(read_back(std::string(Dirs[kDirGenOrbs]) + "refused.orb"), "") << c.what;
    }
}

// Saves the same elements as an asteroid and as a comet. With a mean anomaly of 0 the numbers
// alone do not tell them apart, yet loading must return kind 3 for the first and 2 for the second.
TEST_F(NewOrbitWindow, AnAsteroidWithAMeanAnomalyOfZeroIsReadBackAsAnAsteroid)
{
    Elements e = kEllipse;
    e.mean_anom = "0";
    e.size = "2.5";
    type(e, false);
    ASSERT_EQ(save_to_gen_orbs("rock.orb"), 1);
    Orbit_str read{};
    ASSERT_EQ(load_gen_orb_data(&read, Dirs[kDirGenOrbs], "rock.orb"), 1);
    EXPECT_EQ(read.kind, 3);
    // The label is released before the record is zeroed for the second load; the other way round
    // its pointer would be lost.
    free_X(read.label);
    read = Orbit_str{};
    type(e, true);
    ASSERT_EQ(save_to_gen_orbs("comet.orb"), 1);
    ASSERT_EQ(load_gen_orb_data(&read, Dirs[kDirGenOrbs], "comet.orb"), 1);
    EXPECT_EQ(read.kind, 2);
    free_X(read.label);
}

TEST_F(NewOrbitWindow, AFileIsReadBackIntoTheFieldsAndABrokenOneLeavesThem)
{
    put_program_file("data2/genorbs/daily.orb", "12 2\n68\nCeres Like\n1\n2020 7 4.250000\n"
                                                "2020.5 10 80.3 4.6 2.77 0.078 10.6 2.55 0.2141 95.5 73.1 245903475\n");
    // This file begins with "13 1" where the good one has "12 2", and the loader must turn it down
    // with 0.
    put_program_file("data2/genorbs/other.orb", "13 1\n68\nOther\n");
    gOrbitSizeMenuChoice = kOrbSizeAxis;
    ASSERT_EQ(load_orbit_into_window(State, kWin, "daily.orb", Dirs[kDirGenOrbs]), 1);
    const std::pair<short, double> fields[] = {{kOrbYear, 2020},    {kOrbMonth, 7},     {kOrbDay, 4.25},
                                               {kOrbEcc, 0.078},    {kOrbPeriLong, 10}, {kOrbNode, 80.3},
                                               {kOrbPeriod, 4.6},   {kOrbIncl, 10.6},   {kOrbMeanAnom, 95.5},
                                               {kOrbArgPeri, 73.1}, {kOrbSize, 0.2141}};
    for (const auto& [item, value] : fields)
        EXPECT_NEAR(get_float_edit_valueX(kWin, item), value, 1e-5) << "item " << item;
    EXPECT_EQ(text_of(kWin, kOrbName), "Ceres Like");
    EXPECT_EQ(gOrbitSizeMenuChoice, kOrbSizeAxis) << "the pop-up keeps its choice";

    EXPECT_EQ(load_orbit_into_window(State, kWin, "other.orb", Dirs[kDirGenOrbs]), 0);
    // The missing file brings up a box, so the probe is cleared and told to answer it; the text is
    // then searched for the file's name.
    gProbe = Box_probe{};
    gProbe.click_item = 1;
    EXPECT_EQ(load_orbit_into_window(State, kWin, "missing.orb", Dirs[kDirGenOrbs]), 0);
    EXPECT_NE(gProbe.text.find("missing.orb"), std::string::npos) << gProbe.text;
    // After both failed loads the name and size of the first file are still there, so a failure
    // does not clear or half fill the window.
    EXPECT_EQ(text_of(kWin, kOrbName), "Ceres Like");
    EXPECT_NEAR(get_float_edit_valueX(kWin, kOrbSize), 0.2141, 1e-5);
}

// Comet 1P/Halley's published elements of its 1986 return (J2000 ecliptic), typed in and saved
// on the planets of the data build; at the instant of perihelion the comet lies at q along its
// perihelion direction, seen from ERFA's Earth.
TEST_F(NewOrbitWindow, HalleyTypedInStandsWhereErfaSeesItAtPerihelion)
{
    // The planets' tables come from the data build. Without them the test is skipped, not failed,
    // since the comet's place in the sky depends on where the Earth is.
    const fs::path data = fs::path(VANTREL_BINARY_DIR) / "data2/pltorbel";
    if (!fs::exists(data / "plt_orbs.dat") || !fs::exists(data / "orbeltab.dat"))
        GTEST_SKIP() << "no planet data in " << data << " (run ./build.sh test)";
    fs::create_directories(root_ / "program/data2/pltorbel");
    for (const char* file : {"plt_orbs.dat", "orbeltab.dat"})
        fs::copy_file(data / file, root_ / "program/data2/pltorbel" / file);
    // Perihelion 1986 February 9.45891 TT, 11:00:50 UT.
    set_date(&state_, 1986, 2, 9, 11, 1);
    // Must follow the copying of the two files, which it needs in the program's folder.
    init_orbit_el_lists();

    const Elements halley = {"Halley", "1986",     "Feb", "9.45891",  "0.967277", "0",       "58.8601",
                             "0",      "162.2422", "0",   "111.8657", 3,          "0.587104"};
    type(halley);
    // Unlike save_to_gen_orbs(), this item also installs the object, which is why it can be looked
    // up in the list next.
    new_orbit_item_action(State, kOrbSave);
    auto* comet = static_cast<Orbit_str*>(find_node_by_name(Vt_lists[kGenObjectsSlot]->next, "Halley"));
    ASSERT_NE(comet, nullptr);
    EXPECT_EQ(comet->kind, 2);

    const double node = 58.8601 * kDeg, peri = 111.8657 * kDeg, incl = 162.2422 * kDeg, q = 0.587104;
    // Position from the Sun with the comet at perihelion: the distance is q and the angle from the
    // node is just the argument of perihelion. The z part, for example, is 0.587104 x 0.9281 x
    // 0.3050, about 0.166 au north of the ecliptic.
    const double ecliptic[3] = {
        q * (std::cos(node) * std::cos(peri) - std::sin(node) * std::sin(peri) * std::cos(incl)),
        q * (std::sin(node) * std::cos(peri) + std::cos(node) * std::sin(peri) * std::cos(incl)),
        q * std::sin(peri) * std::sin(incl)};
    // The obliquity of the ecliptic at J2000, 23.43928 degrees. It turns the y and z parts to the
    // equator below; x lies along the axis of that turn and stays the same.
    const double eps = 84381.406 / 3600 * kDeg;
    const double jd = erfa_ref::tt_of(erfa_ref::Day_number_jd + state_.gmt_date.day_number, 55);
    double pvh[2][3], pvb[2][3];
    erfa_ref::earth(jd, pvh, pvb);
    // Comet minus Earth, both measured from the Sun, gives the direction seen from the Earth. The
    // barycentric pvb would mix two origins and is left unused.
    double geocentric[3] = {ecliptic[0] - pvh[0][0],
                            ecliptic[1] * std::cos(eps) - ecliptic[2] * std::sin(eps) - pvh[0][1],
                            ecliptic[1] * std::sin(eps) + ecliptic[2] * std::cos(eps) - pvh[0][2]};
    erfa_ref::to_true_of_date(jd, geocentric);
    const erfa_ref::Place expected = erfa_ref::place_of(geocentric);
    // The separation is compared, not the two coordinates, so a step of right ascension from 360
    // to 0 degrees does no harm. One degree leaves room for the small effects this short
    // calculation leaves out.
    EXPECT_LT(erfa_ref::separation(expected, comet->ra, comet->dec), 1 * kDeg)
        << "RA " << comet->ra / kDeg << " dec " << comet->dec / kDeg << ", ERFA " << expected.ra / kDeg << " "
        << expected.dec / kDeg;

    // The saved file is listed among the comets under the object's name.
    const std::string first = std::string(comet->file);
    // Cut at the last dot, because the list names files without their extension.
    const std::string stub = first.substr(0, first.rfind('.'));
    EXPECT_EQ(user_file("data2/genorbs/cometxr.txt"), "34 1\n" + stub + " Halley\n");

    // Saved again under the same name: a second file, not listed twice.
    new_orbit_item_action(State, kOrbSave);
    // The file count grows to two while the list keeps its single line, still naming the first
    // file.
    EXPECT_EQ(comet_files(), 2);
    EXPECT_EQ(user_file("data2/genorbs/cometxr.txt"), "34 1\n" + stub + " Halley\n");

    // Load (item 3) offers the comet list; the entry opened reads back into the fields.
    set_text(kWin, kOrbName, "");
    // Name and size are blanked first, so the values found afterwards must have come from the
    // loaded file.
    set_text(kWin, kOrbSize, "");
    gPlan = Planned_clicks{};
    // Swaps the box-answering filter for one that carries out planned clicks. The usual filter has
    // to be put back afterwards. A plan left empty shows that its click was used.
    SetEventFilter(click_planned);
    plan({1});
    new_orbit_item_action(State, kOrbLoad);
    SetEventFilter(probe_boxes);
    EXPECT_TRUE(gPlan.items.empty()) << "the list was offered";
    EXPECT_EQ(text_of(kWin, kOrbName), "Halley");
    EXPECT_NEAR(get_float_edit_valueX(kWin, kOrbSize), 0.587104, 1e-6);
}

// Trying is meant to leave no lasting entry: the orbit goes into one temporary file, and a second
// try takes the place of the first object instead of adding another.
TEST_F(NewOrbitWindow, TryingWritesTheTemporaryFileAndReplacesTheTriedObject)
{
    Elements e = kEllipse;
    e.size = "2.5";
    type(e);
    new_orbit_item_action(State, kOrbTry);
    new_orbit_item_action(State, kOrbTry);
    EXPECT_NE(read_back(std::string(Dirs[kDirGenOrbs]) + "temporb.ast"), "");
    long loaded = 0;
    // Starts behind the list head, so only real objects are counted.
    for (dNode* node = Vt_lists[kGenObjectsSlot]->next; node; node = node->next)
        ++loaded;
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(comet_files(), 0);
}

// The name is short, so this shows the plain course of an install: a new file name and a single
// listing.
TEST_F(NewOrbitWindow, AnInstalledFileTakesANameOfItsOwnAndIsListedOnce)
{
    install_twice("My comet");
}

// With 36 characters the name is meant to exceed a title. If the full name were compared with the
// cut one in the list, the second round would copy and list the file again.
TEST_F(NewOrbitWindow, AnObjectWhoseNameIsLongerThanATitleIsListedOnceAndCopiedOnce)
{
    install_twice("Comet of a rather long name, 2024 A1");
}

}  // namespace
