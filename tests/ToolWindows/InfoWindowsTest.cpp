// The information windows from the program's dialogs and formats: the star window's fields,
// title, catalogue stepping and notes; the deep-sky window's record, stepping by the loaded
// lists, rise-and-set rows and its angles read alike; the planet window's angles, packet and
// bodies; the Sun and Moon window's distances, light time and phase; the planet moon's
// description file.
#include "InfoWindowTable.h"

#include "Help/HELP.h"
#include "Help/HELP_WINDOWS.h"

#include "Astronomy/AngleText.h"
#include "Astronomy/Dates.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/OrbitRecord.h"
#include "MacSrc/STUBS_DIALOGS.h"
#include "MacSrc/STUBS_PIITEMS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "Support/ImageFiles.h"
#include "Support/InkContrast.h"
#include "ToolWindows/ExploreWindow.h"
#include "ToolWindows/FSI.h"
#include "ToolWindows/PI.h"
#include "ToolWindows/PI_DSO.h"
#include "ToolWindows/PI_PLANET.h"
#include "ToolWindows/PI_PMOON.h"
#include "ToolWindows/PI_STAR.h"
#include "ToolWindows/PI_SUNMOON.h"
#include "Toolbox/ResourceFile.h"
#include "WindowSystem/IMAGEX.h"

#include <algorithm>

namespace {

// The degree sign is one byte of the Mac Roman text set. It stands apart as its own string because
// a hex escape takes in all the hex digits that follow: written together, "\xA143'" would be read
// as one oversized character instead of the sign and 43 minutes.
const std::string kDegree = "\xA1";

// Writes a catalogue of five stars to the program's star file and shows them by id. Ids start at
// 100000 and follow the order of the records, so 100000 is Sirius, 100001 the plain star and
// 100002 to 100004 the variables. Reordering the records changes what the tests below read.
class StarWindow : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        set_lines({{79, "Magnitude"}, {84, "Star"}, {157, "Designation"}});
        place_at(deg(45));
        set_date(&state_, 2024, 3, 10, 21, 30);
        Star_record_fields sirius;
        sirius.hd = 48915;
        sirius.hip = 32349;
        sirius.sao = 151881;
        // The leading byte stands for the Greek letter; the title spells it as "ALF". The space
        // after it also ends the hex escape, without which the C of CMa would be taken as a hex
        // digit.
        sirius.designation = "\x84 CMa";
        sirius.magnitude = -1.46;
        // In degrees: 101.287 / 15 is 6.752 hours, shown as 6h 45m. The declination's fraction
        // 0.716 * 60 is 42.96, which rounds to 43'.
        sirius.ra_deg = 101.287;
        sirius.dec_deg = -16.716;
        sirius.spectral = 210;
        sirius.luminosity = 50 + 52;
        // Thousandths of a parsec: 2.640 parsecs are about 8.6 light years, and the window is
        // expected to show 8, so the fraction is dropped and not rounded.
        sirius.distance_mpc = 2640;
        sirius.peculiarity = 12;
        Star_record_fields plain;  // no HD number, no designation, a peculiarity with no text
        plain.peculiarity = 55;
        // At latitude 45 a star north of declination 90 - 45 = 45 stays above the horizon. 89 is
        // well past that, so the rise and set fields have nothing to show.
        plain.dec_deg = 89;
        Star_record_fields variable;
        variable.hd = 37742;
        variable.variable_type = 111;
        // Amplitude and period are both in hundredths: 120 is shown as 1.20 mag and 540 as 5.40.
        variable.amplitude = 120;
        variable.period = 540;
        // The copies keep type, amplitude and period and differ only in the HD number, so whatever
        // tells the three variables apart in Ee cannot come from those fields.
        Star_record_fields second = variable, third = variable;
        second.hd = 37128;
        third.hd = 36486;
        put_program_file("data1/ic_stars/ic_stars.txt", star_file_bytes({sirius, plain, variable, second, third}));
        // Must equal the number of records written above: stepping wraps from the last id, 100000
        // + 5 - 1 = 100004, back to 100000.
        state_.ic_star_count = 5;
        Vt_lists[kStarNamesSlot] = init_node("star names", 5, 0);
        auto* names = alloc_mo_buffer("skytext");
        Vt_lists[kStarNamesSlot]->data = names;
        // The same number as sirius.hd. The name is found through the HD number, which is how
        // "Sirius" comes to stand before the designation in the title.
        names->records[0].id = 48915;
        names->records[0].text = name_;
    }
    void TearDown() override
    {
        // The text points into the fixture's own array and not to a heap block, so the record must
        // let go of it before the list is freed.
        static_cast<Sky_text_buff*>(Vt_lists[kStarNamesSlot]->data)->records[0].text = nullptr;
        free_skytext(kStarNamesSlot);
        InfoWindowTable::TearDown();
    }
    // Sets the current id first, because the next and previous buttons step from that global and
    // not from the window. The window is opened only once, so later calls refill the same one. A
    // failed ASSERT leaves this helper but not the test that called it.
    void show(long id)
    {
        Ic_star_pi_idnum = id;
        if (!win_open(win::star_data)) {
            ASSERT_EQ(open_windowX(State, win::star_data, 1, 2, nullptr), 1);
        }
        ASSERT_GE(display_star_pidat(State, win::star_data, id), 0);
    }
    static std::string item(short n) { return text_of(win::star_data, n); }

    char name_[8] = "Sirius";
};

TEST_F(StarWindow, TheFieldsOfAStar)
{
    show(100000);
    EXPECT_EQ(title_of(win::star_data), "Sirius (ALF CMa), Magnitude -1.46");
    EXPECT_EQ(item(61), "6h 45m");
    EXPECT_EQ(item(62), "-16" + kDegree + "43'");
    EXPECT_EQ(item(76), "48915");
    EXPECT_EQ(item(75), "151881");
    EXPECT_EQ(item(74), "32349");
    EXPECT_EQ(item(80), "A1 V");
    EXPECT_EQ(item(79), "8");
    EXPECT_EQ(item(69), "Not known to vary");
    EXPECT_EQ(item(70), "");
    EXPECT_EQ(item(71), "");
    EXPECT_EQ(item(72), "Not a double");
    EXPECT_EQ(item(81), "not known") << "no colour index";
    char peculiarity[256];
    // The expected text is fetched from the program's own strings, number 37 for the peculiarity
    // code 12, so the test does not depend on its wording.
    LoadExtraString(35 + 2, peculiarity);
    EXPECT_EQ(item(84), peculiarity);
    EXPECT_NE(item(65), "");
    EXPECT_NE(item(65), "None") << "Sirius rises at 45 degrees north";
    // The notes button works from this number, so it has to follow the star on display.
    EXPECT_EQ(Ic_star_pidat_hdnum, 48915);
    EXPECT_TRUE(enabled(win::star_data, pidat_item::centre));
}

TEST_F(StarWindow, AStarWithoutNamesNumbersOrRiseShowsNone)
{
    // The record sets only peculiarity and declination; the rest, with the magnitude 5.00 of the
    // title, are the defaults of Star_record_fields.
    show(100001);
    EXPECT_EQ(title_of(win::star_data), "Star, Magnitude 5.00") << "eight blanks: no designation";
    EXPECT_EQ(item(76), "None");
    EXPECT_EQ(item(84), "None") << "a peculiarity code from 50 to 67 has no text";
    EXPECT_EQ(item(65), "None") << "never sets at 45 degrees north";
    EXPECT_EQ(item(66), "None");
    EXPECT_EQ(Ic_star_pidat_hdnum, 0);
    // The handler is called directly, so it is the handler itself that must turn the request down
    // when the HD number is 0, whatever the state of the button.
    DoStarPidatItem(nullptr, pidat_item::notes);
    EXPECT_FALSE(win_open(win::text_viewer)) << "no HD number, no notes";
}

TEST_F(StarWindow, VariableStarsAndTheBitsOfEe)
{
    // Ee gathers one bit for each of the three variables shown: 1 after the first, 7 once all
    // three have been seen. Showing Sirius, which is not one of them, sets it back to 0, so the
    // order of these calls matters.
    show(100002);
    EXPECT_EQ(item(69), "Classical Cepheid");
    EXPECT_EQ(item(70), "1.20 mag");
    EXPECT_EQ(item(71), "5.40");
    EXPECT_EQ(Ee, 1);
    show(100003);
    show(100004);
    EXPECT_EQ(Ee, 7);
    show(100000);
    EXPECT_EQ(Ee, 0);
}

TEST_F(StarWindow, StepsGoRoundTheCatalogueAndFromFaintStars)
{
    // Inside the catalogue a step is one id and wraps at both ends. Beyond it, next goes to the
    // first catalogue star, while previous goes down by 1000, from 1234005 to 1233005. From 200005
    // that would give 199005, and the last catalogue star 100004 is expected instead.
    const struct {
        long from;
        bool next;
        long to;
    } cases[] = {{100004, true, 100000},  {100000, false, 100004},   {100001, true, 100002}, {100002, false, 100001},
                 {1234005, true, 100000}, {1234005, false, 1233005}, {200005, false, 100004}};
    for (const auto& c : cases)
        EXPECT_EQ(c.next ? next_star_id(State, c.from) : previous_star_id(State, c.from), c.to)
            << c.from << (c.next ? " next" : " previous");
    // The same wrap through the button: the handler must both store the new id and refill the
    // fields, hence the check of the HD number 48915 as well as of the id.
    show(100004);
    DoStarPidatItem(nullptr, pidat_item::next);
    EXPECT_EQ(Ic_star_pi_idnum, 100000);
    EXPECT_EQ(item(76), "48915");
}

TEST_F(StarWindow, TheNotesButtonFollowsTheNotesFile)
{
    // The notes file is named by HD number and not by catalogue id: 48915.cmt belongs to id
    // 100000. Star 100002, with HD 37742, has no such file, so its button goes grey.
    put_program_file("data3/comment/stars/48915.cmt", "The brightest star of the night sky.\n");
    show(100000);
    toggle_star_notes_button(win::star_data, 100000, pidat_item::notes);
    EXPECT_TRUE(enabled(win::star_data, pidat_item::notes));
    toggle_star_notes_button(win::star_data, 100002, pidat_item::notes);
    EXPECT_FALSE(enabled(win::star_data, pidat_item::notes));
    // Sirius is still the star on display; only the button was set for another one. Calling the
    // handler directly passes by the greyed button, and the viewer opens.
    DoStarPidatItem(nullptr, pidat_item::notes);
    EXPECT_TRUE(win_open(win::text_viewer));
    DoStarPidatItem(nullptr, pidat_item::close);
    EXPECT_FALSE(win_open(win::star_data));
    EXPECT_FALSE(win_open(win::text_viewer)) << "closing closes every information window";
}

// A deep-sky data record (28 bytes) and file (type 10) in either byte order.
std::string dso_record(int number, double ra, double dec, double magnitude, int catalogue, const std::string& size,
                       const std::string& kind, int naked_eye, int brightness, bool little)
{
    // Angles are in radians, stored as scaled 16-bit integers: right ascension 0.186 * 2000 = 372,
    // declination 0.7206 * 5000 = 3603, magnitude 3.4 * 10 = 34. A full circle gives 12566, well
    // inside the range. Rounding matters, since a product a hair below a whole number would
    // otherwise lose a unit.
    Bytes b(little);
    b.i16(number).i16(int(std::lround(ra * 2000))).i16(int(std::lround(dec * 5000)));
    b.i16(int(std::lround(magnitude * 10))).i16(0).u8(catalogue);
    std::string text = size;
    // The texts have fixed widths, 9 and 6 bytes: shorter ones are filled with zeros, longer ones
    // cut, and one that fills its width has no ending zero. With five 16-bit numbers and three
    // single bytes this makes 10 + 15 + 3 = 28 bytes.
    text.resize(9, '\0');
    b.raw(text);
    text = kind;
    text.resize(6, '\0');
    b.raw(text).u8(naked_eye).u8(brightness);
    return b.data;
}

// Sets up the tables by which an id finds its object: the first id of each class, the type names,
// and Messier and NGC lists that hold just enough to say where they end. The records themselves
// come from the class file, which the tests write when they need it, so stepping can be tried
// without any file.
class DsoWindow : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        set_lines({{79, "Magnitude"}});
        place_at(deg(45));
        set_date(&state_, 2024, 3, 10, 21, 30);
        std::copy(std::begin(kIds), std::end(kIds), std::begin(Dso_ids));
        Dso_types[2] = galaxy_;
        Vt_lists[kMessierSlot] = init_node("mess data", 10, 0);
        Vt_lists[kNgcSlot] = init_node("ngc data", 10, 0);
        // Messier ids end at 60050 and the NGC classes start at 60200, which leaves the gap that
        // stepping has to jump.
        last_ids(60050, 60300);
    }
    void TearDown() override
    {
        // Points into the fixture, which is about to go. The ids are likewise set back to the
        // unloaded mark, so a later test does not take these classes for loaded ones.
        Dso_types[2] = nullptr;
        free_entire_dso_list(kMessierSlot);
        free_entire_dso_list(kNgcSlot);
        std::fill(std::begin(Dso_ids), std::end(Dso_ids), kDsoUnloadedId);
        InfoWindowTable::TearDown();
    }
    // The lists end at these ids (one object each at its end suffices for the stepping).
    static void last_ids(long messier, long ngc)
    {
        for (auto [slot, id] : {std::pair{int(kMessierSlot), messier}, std::pair{int(kNgcSlot), ngc}}) {
            dNode* node = add_dso_node(slot, 1);
            // Ids are kept in 16 bits; 60300 still fits below 65536.
            static_cast<Dso_buff*>(node->data)->records[0].id = std::uint16_t(id);
        }
    }
    // M32 is written first and M31 second, so M31 is record 1 and its id is 60004 + 1 = 60005.
    // Reading a record other than the first also proves the offset into the file.
    void put_galaxies(bool little)
    {
        std::string file = Bytes(little).header(10, 1).data;
        file += dso_record(32, 0.1, 0.7, 8.1, 6, "8x6'", "E2", 0, 0, little);
        file += dso_record(31, 0.186, 0.7206, 3.4, 6, "3d", "Sb", 1, 135, little);
        put_program_file("data2/dso/messgala.txt", file);
    }
    static std::string item(short n) { return text_of(win::dso_data, n); }

    // The first id of each class; a class runs up to the entry after it, so 60004 to 60042 are the
    // galaxies of messgala.txt. The closing entries of 10000000 lie above the ids used here and
    // match none of them.
    static constexpr long kIds[kDsoIdCount] = {60000,    60004,    60043,    60047,    60200,
                                               60230,    60260,    60290,    10000000, 10000000,
                                               10000000, 10000000, 10000000, 10000000, 10000000};
    char galaxy_[8] = "Galaxy";
};

TEST_F(DsoWindow, AnIdReadsItsRecordOfItsClassFileInEitherByteOrder)
{
    // The same two records are written in both byte orders under the same name, and the window
    // must read the same from either. It is closed at the end of each pass, so the second starts
    // with a new window and not with the fields of the first.
    for (bool little : {false, true}) {
        put_galaxies(little);
        ASSERT_EQ(open_windowX(State, win::dso_data, 1, 2, nullptr), 1);
        ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60005), 1) << "record 1 of messgala.txt";
        // Only the first 11 characters are compared, the length of "M31, Galaxy"; what follows in
        // the title is left open.
        EXPECT_EQ(title_of(win::dso_data).substr(0, 11), "M31, Galaxy") << little;
        EXPECT_EQ(item(43), "3.4");
        EXPECT_EQ(item(44), "") << "a text of 2 characters or fewer shows nothing";
        EXPECT_EQ(item(46), "yes");
        // Stored in tenths, like the magnitude: 135 reads 13.5.
        EXPECT_EQ(item(47), "13.5");
        // The stored steps are 1/2000 and 1/5000 of a radian, so rounding can shift a value by
        // 0.00025 at most, well within the tolerance.
        EXPECT_NEAR(Ra, 0.186, 0.001);
        EXPECT_NEAR(Dec, 0.7206, 0.001);
        close_windowX(State, win::dso_data, 0);
    }
}

TEST_F(DsoWindow, StepsFollowTheLoadedListsAndSkipTheGap)
{
    // Within a list a step is one id. At the end of the Messier list, 60050, next jumps to the
    // first NGC id 60200, and previous jumps back the same way. The two far ends, 60000 and 60300,
    // join into a ring.
    const struct {
        long from;
        bool next;
        long to;
    } cases[] = {{60050, true, 60200},  {60200, false, 60050}, {60300, true, 60000},
                 {60000, false, 60300}, {60010, true, 60011},  {60250, false, 60249}};
    for (const auto& c : cases)
        EXPECT_EQ(c.next ? next_dso_id(c.from) : previous_dso_id(c.from), c.to)
            << c.from << (c.next ? " next" : " previous");
}

TEST_F(DsoWindow, OffTheEarthTheRiseAndSetRowsGiveWayAndAMissingFileLeavesTheWindow)
{
    put_galaxies(false);
    ASSERT_EQ(open_windowX(State, win::dso_data, 1, 2, nullptr), 1);
    ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60005), 1);
    EXPECT_TRUE(shown(win::dso_data, 25));
    EXPECT_TRUE(shown(win::dso_data, 39));
    EXPECT_FALSE(shown(win::dso_data, 34));
    // The same rectangle is measured again once the rows have given way: first it holds the
    // labels, then the line that replaces them. Item flags alone would not show that something
    // readable was really drawn.
    EXPECT_GT(ink_contrast(win::dso_data, 192, 104, 282, 140), 4.5) << "the labels of the rise row, drawn";
    state_.view_mode = viewing::off_earth;
    // Another object is displayed after the change of view, so the rows are switched by a refill
    // of the window that is already open.
    ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60004), 1);
    for (short n : {25, 26, 27, 28, 39, 40, 41, 42})
        EXPECT_FALSE(shown(win::dso_data, n)) << n;
    EXPECT_TRUE(shown(win::dso_data, 34));
    EXPECT_GT(ink_contrast(win::dso_data, 192, 104, 282, 140), 4.5) << "the line in their place, drawn";
    const std::string title = title_of(win::dso_data);
    // Both ids fail, for different reasons: 60200 belongs to a class whose file was not written,
    // and 60007 would be record 3 of a file that holds records 0 and 1. The title must be the one
    // from before, so a failed read may not leave the window half filled.
    EXPECT_EQ(display_dso_pidat(State, win::dso_data, 60200), 0) << "no NGC file";
    EXPECT_EQ(display_dso_pidat(State, win::dso_data, 60007), 0) << "past the file's end";
    EXPECT_EQ(title_of(win::dso_data), title);
}

// Every angle of the window, its place now and the bearings of its rise and set, reads as the
// program's degrees-and-minutes text writes it.
TEST_F(DsoWindow, EveryAngleReadsAsTheDegreesAndMinutesText)
{
    set_lines({{13, "Azimuth"}, {28, "Rise"}, {29, "Set"}});
    put_galaxies(false);
    ASSERT_EQ(open_windowX(State, win::dso_data, 1, 2, nullptr), 1);
    ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60005), 1);
    // M31 stands at 0.7206 radians, about 41.3 degrees, just south of the limit of 45 at this
    // latitude. Were it circumpolar, there would be no bearings for the loop below to read.
    ASSERT_TRUE(shown(win::dso_data, 41)) << "M31 rises and sets at 45 degrees north";
    char dec[Angle_text_size];
    // Dec is in radians; dividing by deg(1), one degree in radians, turns it into the degrees this
    // function takes.
    deg_to_ddmm(Dec / deg(1), dec, '\xA1', nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(item(36), dec);
    const struct {
        short item;
        const char* what;
    } angles[] = {{36, "declination"}, {37, "altitude"}, {38, "azimuth"}, {41, "rise bearing"}, {42, "set bearing"}};
    for (const auto& angle : angles) {
        const std::string text = item(angle.item);
        int degrees = 0, minutes = 0, read = 0;
        // %n is not counted in the result, so 2 means that both numbers were read. It is reached
        // only after the minute mark has matched; otherwise read stays 0 and the length check
        // fails. That check also catches anything left over after the mark.
        EXPECT_EQ(std::sscanf(text.c_str(), "%d\xA1%2d'%n", &degrees, &minutes, &read), 2)
            << angle.what << ": " << text;
        EXPECT_EQ(size_t(read), text.size()) << angle.what << ": " << text;
        // The position of the sign is the number of characters before it, so a lone digit such as
        // 5 fails where 05 passes.
        EXPECT_GE(text.find('\xA1'), 2u) << angle.what << " with two digits of degrees at least: " << text;
    }
}

TEST_F(DsoWindow, TheLargePictureButtonFollowsItsFileAndShowsItInThePictureWindow)
{
    put_galaxies(false);
    ASSERT_EQ(open_windowX(State, win::dso_data, 1, 2, nullptr), 1);
    ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60005), 1);
    // The file is looked for when the object is displayed, so the button appears only after the
    // picture has been written and M31 displayed again.
    EXPECT_FALSE(shown(win::dso_data, dso_item::large_picture)) << "no large picture of M31";
    // The data is PNG although the file is named .pict: the name only has to match the object. The
    // odd size 240 by 150 makes the window's size below telling.
    const std::vector<std::uint8_t> png = PngFile(240, 150, [](int, int) { return 0x3060A0u; });
    put_program_file("data3/info/dso/M31.pict", std::string(png.begin(), png.end()));
    ASSERT_EQ(display_dso_pidat(State, win::dso_data, 60005), 1);
    ASSERT_TRUE(shown(win::dso_data, dso_item::large_picture));

    DoDSOPidatItem(nullptr, dso_item::large_picture);
    // Read after the button's handler has run, so that it names the picture window the handler has
    // just used.
    const long picture_window = win::image + gFSIFull;
    ASSERT_TRUE(win_open(picture_window));
    Rect size{};
    GetClientRect(window_host(picture_window), &size);
    EXPECT_EQ(size.right, 240);
    EXPECT_EQ(size.bottom, 150);
    EXPECT_EQ(title_of(picture_window), "dso:M31.pict");
    // The picture is held by a global that outlives the test, so it is freed and the pointer
    // cleared here.
    free_imageX(theimage);
    theimage = nullptr;
}

// Starts with empty planet and general object lists, each with only its head node; the tests
// append the bodies they need. The bodies are plain heap objects owned by the lists until
// TearDown.
class PlanetWindow : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        set_lines({{8, "AU"}, {307, "h:m"}});
        place_at(deg(45));
        set_date(&state_, 2024, 3, 10, 21, 30);
        Vt_lists[kPlanetsSlot] = init_node("planets", 1, 0);
        Vt_lists[kGenObjectsSlot] = init_node("objects", 1, 0);
    }
    void TearDown() override
    {
        for (int slot : {kPlanetsSlot, kGenObjectsSlot}) {
            // The bodies came from new Orbit_str, so they are deleted as that type and not through
            // the plain node. The next pointer is read before the delete. The head is then cut
            // loose, or free_node_chain would walk into bodies already gone.
            for (dNode* node = Vt_lists[slot]->next; node;) {
                dNode* next = node->next;
                delete static_cast<Orbit_str*>(node);
                node = next;
            }
            Vt_lists[slot]->next = nullptr;
            free_node_chain(slot);
            Vt_lists[slot] = nullptr;
        }
        InfoWindowTable::TearDown();
    }
    Orbit_str* add_body(int slot, int id, const char* name, int kind)
    {
        // Value-initialised, so what a test does not set is zero or empty. The body goes to the
        // end of the list and stays owned by it; the caller may only fill it in.
        auto* body = new Orbit_str{};
        body->id = std::uint16_t(id);
        body->kind = std::uint8_t(kind);
        std::snprintf(body->name, sizeof body->name, "%s", name);
        dNode* last = find_last_node(Vt_lists[slot]);
        last->next = body;
        body->prev = last;
        return body;
    }
    static std::string item(short n) { return text_of(win::planet_data, n); }
};

TEST_F(PlanetWindow, AnglesKeepTheirSignAndLieInTheirRanges)
{
    Orbit_str* mars = add_body(kPlanetsSlot, 104, "Mars", 1);
    mars->ra = deg(30);
    // Half a degree south has 0 whole degrees, and a whole number 0 carries no sign: the minus has
    // to be written separately to give -0 degrees 30'.
    mars->dec = deg(-0.5);
    // Longitudes are brought into 0 to 360, so -10 reads 350, while the latitude -1.85 keeps its
    // sign: 0.85 * 60 = 51 minutes.
    mars->helio_l = deg(-10);
    mars->helio_b = deg(-1.85);
    mars->helio_r = 1.52;
    mars->distance = 1.2345678;
    // In hours, at 0.1386 hours for each astronomical unit: 1.2346 * 0.1386 = 0.171 hours, or 10.3
    // minutes, shown as 0:10.
    mars->light_time = 1.2345678 * 0.1386;
    mars->diameter = 7.6;
    ASSERT_EQ(open_windowX(State, win::planet_data, 1, 2, nullptr), 1);
    build_planet_window(State, win::planet_data, 104);
    EXPECT_EQ(item(34), "-0" + kDegree + "30'") << "south of the equator by half a degree";
    EXPECT_EQ(item(41), "350" + kDegree + "00'");
    EXPECT_EQ(item(42), "-1" + kDegree + "51'");
    EXPECT_EQ(item(43), "1.520 AU");
    EXPECT_EQ(item(46), "1.2346 AU");
    EXPECT_EQ(item(44), "0:10 h:m");
    EXPECT_EQ(item(45), "7.6 arcsec");
    EXPECT_EQ(std::string(Planet_pidat_name), "Mars");
    state_.view_mode = viewing::off_earth;
    // The id -1 fills the window again for the body already shown. Mars still has its diameter of
    // 7.6, so the empty field comes from the view alone.
    build_planet_window(State, win::planet_data, -1);
    EXPECT_EQ(item(45), "") << "no diameter off the Earth";
    EXPECT_EQ(item(37), "") << "nor rise and set";
}

TEST_F(PlanetWindow, CometsCircumpolarBodiesAndPackets)
{
    Orbit_str* comet = add_body(kGenObjectsSlot, 29901, "Comet X", 2);
    // The packet is looked for under this file name with its ending changed, xyz.orb to xyz.inf,
    // and not under the body's name.
    std::snprintf(comet->file, sizeof comet->file, "xyz.orb");
    comet->dec = deg(80);
    ASSERT_EQ(open_windowX(State, win::planet_data, 1, 2, nullptr), 1);
    build_planet_window(State, win::planet_data, 29901);
    EXPECT_EQ(item(45), "") << "no diameter for a comet";
    EXPECT_EQ(item(37), "None") << "never sets";
    EXPECT_FALSE(enabled(win::planet_data, 3));
    // Only the presence of the file decides the button, so its contents need not be a valid packet
    // here. The rebuild with -1 is what notices it.
    put_program_file("data3/info/inf/xyz.inf", "packet");
    build_planet_window(State, win::planet_data, -1);
    EXPECT_TRUE(enabled(win::planet_data, 3)) << "the packet under the file's name";
    EXPECT_EQ(std::string(Explore_pidat_name), "xyz");
    const std::string title = title_of(win::planet_data);
    build_planet_window(State, win::planet_data, 105);
    EXPECT_EQ(title_of(win::planet_data), title) << "no such body: the window stays";
}

// The packet button opens the explore window on the packet offered, titled with the body's name.
TEST_F(PlanetWindow, ThePacketButtonOpensTheExploreWindow)
{
    Orbit_str* comet = add_body(kGenObjectsSlot, 29901, "Comet X", 2);
    std::snprintf(comet->file, sizeof comet->file, "xyz.orb");
    // Here the packet is really opened, so it needs proper contents, unlike the one in the test
    // before.
    put_program_file("data3/info/inf/xyz.inf", "28 1\nxyz data3:info:xyz1\n");
    ASSERT_EQ(open_windowX(State, win::planet_data, 1, 2, nullptr), 1);
    build_planet_window(State, win::planet_data, 29901);
    click(win::planet_data, 3);
    ASSERT_TRUE(win_open(win::explore));
    EXPECT_EQ(title_of(win::explore), "Comet X");
    EXPECT_EQ(std::string(Object), "xyz");
    free_im_stuff();
}

// Puts an Earth at one astronomical unit into the planet list, since the Sun's distance is taken
// from it, and opens the window before each test. The names and the Earth are members of the
// fixture and are only lent to the program's tables.
class SunMoonWindow : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        set_lines({{9, "miles"}, {100, "arcmin"}});
        locPnames[9] = sun_;
        locPnames[10] = moon_;
        place_at(deg(45));
        set_date(&state_, 2024, 3, 10, 21, 30);
        Vt_lists[kPlanetsSlot] = init_node("planets", 1, 0);
        earth_.id = 103;
        std::snprintf(earth_.name, sizeof earth_.name, "Earth");
        earth_.helio_r = 1.0;
        Vt_lists[kPlanetsSlot]->next = &earth_;
        earth_.prev = Vt_lists[kPlanetsSlot];
        ASSERT_EQ(open_windowX(State, win::sun_moon_data, 1, 2, nullptr), 1);
    }
    void TearDown() override
    {
        // The Earth is a member and not a heap node, so it must be unlinked before the chain is
        // freed.
        Vt_lists[kPlanetsSlot]->next = nullptr;
        free_node_chain(kPlanetsSlot);
        Vt_lists[kPlanetsSlot] = nullptr;
        locPnames[9] = locPnames[10] = nullptr;
        InfoWindowTable::TearDown();
    }
    static std::string item(short n) { return text_of(win::sun_moon_data, n); }
    // Whether item n's text fits its item on one line in the window's font.
    static bool fits_on_one_line(short n)
    {
        DialogPtr dialog = Windows[win::sun_moon_data]->dialog;
        // Dialog items are numbered from 1, the vector from 0.
        const Rect& bounds = dialog->items[size_t(n - 1)].bounds;
        const std::string text = item(n);
        GrafPtr saved = nullptr;
        GetPort(&saved);
        // TextWidth measures in the font of the current port, so the dialog's port is made current
        // for the call and the former one put back.
        SetPort(GetDialogPort(dialog));
        const short width = TextWidth(text.data(), 0, short(text.size()));
        SetPort(saved);
        return width <= bounds.right - bounds.left;
    }
    char sun_[4] = "Sun", moon_[5] = "Moon";
    Orbit_str earth_{};
};

TEST_F(SunMoonWindow, TheSunAtOneAstronomicalUnit)
{
    build_sun_moon_data_window(State, win::sun_moon_data, 1);
    EXPECT_EQ(title_of(win::sun_moon_data), "Sun");
    EXPECT_EQ(item(27), "92955630 miles");
    EXPECT_EQ(item(28), "0:08:18");
    EXPECT_NE(item(24), "");
    EXPECT_TRUE(shown(win::sun_moon_data, 29));
    EXPECT_FALSE(shown(win::sun_moon_data, 18));
    set_flag(state_.flags, flag::units_km);
    set_lines({{9, "km"}});
    earth_.helio_r = 0.9833;
    build_sun_moon_data_window(State, win::sun_moon_data, -1);
    // The fraction is cut off and not rounded: 0.9833 * 149597870 is 147099585.57 and reads
    // 147099585 km.
    EXPECT_EQ(item(27), std::to_string(long(0.9833 * 149597870.0)) + " km");
    state_.view_mode = viewing::off_earth;
    // The Earth stays at 0.9833, so a distance of about 778 million km can only come from the
    // viewpoint.
    state_.vp_r = 5.2;
    build_sun_moon_data_window(State, win::sun_moon_data, -1);
    EXPECT_EQ(item(24), "") << "off the Earth no rise";
    EXPECT_EQ(item(25), "");
    EXPECT_EQ(item(27), std::to_string(long(5.2 * 149597870.0)) + " km") << "the viewpoint's distance";
}

// The packet button is shown exactly when the packet it opens exists.
TEST_F(SunMoonWindow, ThePacketButtonFollowsThePacketAndOpensIt)
{
    build_sun_moon_data_window(State, win::sun_moon_data, 2);
    EXPECT_FALSE(shown(win::sun_moon_data, 3));
    // The file carries the name of the body, from locPnames. The button is decided while the
    // window is filled, hence the rebuild with -1, which keeps the Moon.
    put_program_file("data3/info/inf/Moon.inf", "28 1\nmoon data3:info:moon1\n");
    build_sun_moon_data_window(State, win::sun_moon_data, -1);
    ASSERT_TRUE(shown(win::sun_moon_data, 3));
    click(win::sun_moon_data, 3);
    ASSERT_TRUE(win_open(win::explore));
    EXPECT_EQ(title_of(win::explore), "Moon");
    free_im_stuff();
}

TEST_F(SunMoonWindow, TheMoonsPhaseAndDiameter)
{
    EXPECT_EQ(moon_phase_percent(0.5), 100);
    EXPECT_EQ(moon_phase_percent(0.25), 50);
    EXPECT_EQ(moon_phase_percent(0.75), 50);
    // The two ends of the month do not mirror each other: 0.001 gives 0 but 0.999 gives 1.
    EXPECT_EQ(moon_phase_percent(0.001), 0);
    EXPECT_EQ(moon_phase_percent(0.999), 1);
    state_.moon_phase = 0.5;
    // Kept in astronomical units, from 384401 km. A Moon 3476 km across then spans 3476 / 384401 =
    // 0.009043 radians, or 31.09 arcminutes.
    state_.moon_dist = 384401.0 / 149597870.0;
    state_.moon_dec = deg(200);  // stored outside -90..90: folded in the record itself
    build_sun_moon_data_window(State, win::sun_moon_data, 2);
    EXPECT_EQ(title_of(win::sun_moon_data), "Moon");
    EXPECT_EQ(item(28), "100% (0.500 of the month)");
    EXPECT_EQ(item(26), "31.09 arcmin");
    EXPECT_EQ(item(27), "238855 miles");
    for (short n : {26, 27, 28})
        EXPECT_TRUE(fits_on_one_line(n)) << item(n);
    // 200 degrees folds to 180 - 200 = -20. The build writes the result back, so the state is
    // checked and not a field of the window.
    EXPECT_NEAR(state_.moon_dec, deg(-20), 1e-9);
    // Items 18 and 29 change places with the body: 18 belongs to the Moon, 29 to the Sun.
    EXPECT_TRUE(shown(win::sun_moon_data, 18));
    EXPECT_FALSE(shown(win::sun_moon_data, 29));
}

// Shows moon 201 from a description file that each call of show writes anew under the same name.
// The last two tests need only the program set up by the base class and leave that file alone.
class PlanetMoonWindow : public InfoWindowTable {
protected:
    static std::string item(short n) { return text_of(win::planet_moon_data, n); }
    void show(const std::string& file_text)
    {
        put_program_file("data2/pmoons/201.txt", file_text);
        if (!win_open(win::planet_moon_data)) {
            ASSERT_EQ(open_windowX(State, win::planet_moon_data, 1, 2, nullptr), 1);
        }
        display_planet_moon_data(State, win::planet_moon_data, 201);
    }
};

TEST_F(PlanetMoonWindow, TheDescriptionFileInItsForms)
{
    // Blank lines before the name and spaces around it are skipped. The five labelled lines after
    // it fill items 12 to 16 in order, with the label and the carriage return removed.
    show("\n\n  Phobos\r\nPlanet: Mars\r\nDiscovered: 1877 by A. Hall\r\nDiameter: 22 km\r\n"
         "Orbit radius: 9376 km\r\nPeriod: 0.32 days\r\n\r\n  ");
    EXPECT_EQ(title_of(win::planet_moon_data), "Phobos");
    EXPECT_EQ(item(12), "Mars");
    EXPECT_EQ(item(13), "1877 by A. Hall");
    EXPECT_EQ(item(16), "0.32 days");
    show("Deimos\rPlanet: Mars\rDiscovered: 1877\r");
    EXPECT_EQ(title_of(win::planet_moon_data), "Deimos") << "carriage returns alone end lines too";
    EXPECT_EQ(item(13), "1877");
    EXPECT_EQ(item(14), "") << "fewer than five fields: the rest empty";
    show("Ganymede");
    EXPECT_EQ(title_of(win::planet_moon_data), "Ganymede");
    EXPECT_EQ(item(12), "");
    // "Io", its line end and "Planet: " take 11 bytes, so 4085 of the 5000 letters lie within the
    // first 4096 bytes. The line for Discovered starts at byte 5012 and is out of reach.
    show("Io\nPlanet: " + std::string(5000, 'x') + "\nDiscovered: never read\n");
    EXPECT_GT(item(12).size(), 250u) << "the field as long as an item holds";
    EXPECT_EQ(item(13), "") << "beyond the first 4096 bytes";
    std::filesystem::remove(root_ / "program/data2/pmoons/201.txt");
    display_planet_moon_data(State, win::planet_moon_data, 201);
    EXPECT_EQ(title_of(win::planet_moon_data), "Io") << "a missing file leaves the window";
}

}  // namespace

// A surface feature's id opens the explore window once for every record that carries it, in
// list order, each packet under its short name and titled with its label: the last one stays.
TEST_F(PlanetMoonWindow, ASurfaceFeatureOpensThePacketsOfItsRecords)
{
    // Only the test's own lists: those a globe pass of an earlier test loaded go.
    for (long n = 0; n < kFeatureLists; ++n)
        free_planet_labels(n);
    char first_label[] = "Olympus Mons", second_label[] = "Tharsis";
    Feature_label_str first{}, other{}, second{};
    first.feature_id = 10005;
    first.text = first_label;
    std::snprintf(first.short_name, sizeof first.short_name, "olympus");
    // The record 10006 shares a list with the first match and must be passed over. The second
    // match sits in a later list, so it is opened last and its title stays.
    first.next = &other;
    other.feature_id = 10006;
    second.feature_id = 10005;
    second.text = second_label;
    std::snprintf(second.short_name, sizeof second.short_name, "tharsis");
    // Only these two lists, whatever an earlier start-up left loaded.
    Feature_label_str* loaded[kFeatureLists];
    std::copy(std::begin(Planet_features), std::end(Planet_features), loaded);
    std::fill(std::begin(Planet_features), std::end(Planet_features), nullptr);
    Planet_features[3] = &first;
    Planet_features[4] = &second;
    put_program_file("data3/info/inf/olympus.inf", "28 1\nolympus data3:info:olympus1\n");
    put_program_file("data3/info/inf/tharsis.inf", "28 1\ntharsis data3:info:tharsis1\n");
    EXPECT_EQ(display_pidat(State, 10005, 0), object_kind::surface_feature);
    // Put back before the ASSERT below, which would leave the test at once on failure and let the
    // global lists point at records on this function's stack.
    std::copy(std::begin(loaded), std::end(loaded), Planet_features);
    ASSERT_TRUE(win_open(win::explore));
    EXPECT_EQ(title_of(win::explore), "Tharsis");
    EXPECT_EQ(std::string(Object), "tharsis");
    free_im_stuff();
}

// Each information window's help button opens the page of the object identified last.
TEST_F(PlanetMoonWindow, EachInformationWindowsHelpButtonOpensThePageOfTheObjectShown)
{
    std::vector<UInt8> no_pages;
    // A help file without any pages is enough: the test reads the page number noted in the
    // history, not the page itself.
    ASSERT_TRUE(EncodeResourceFile({}, no_pages));
    put_program_file("docs/orvel.hlp", std::string(no_pages.begin(), no_pages.end()));
    const struct {
        long window;
        std::int16_t page;
    } windows[] = {{win::star_data, 326},
                   {win::dso_data, 386},
                   {win::planet_data, 325},
                   {win::sun_moon_data, 324},
                   {win::planet_moon_data, 387}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // Normally set when an object is identified. It is set by hand here, so the windows can be
        // opened empty, without catalogues or files.
        Help_page = w.page;
        ASSERT_EQ(open_windowX(State, w.window, 1, 2, nullptr), 1);
        // Item 2 is the help button in all five dialogs.
        click(w.window, 2);
        EXPECT_EQ(help_history_entry(gThisHelpHistory).page, w.page);
        close_help_windows();
        close_windowX(State, w.window, 0);
    }
    // The portable procedure of the moon window takes gadget 3 for its help button (here after
    // another window's page was recorded).
    Help_page = 324;
    ASSERT_EQ(open_windowX(State, win::planet_moon_data, 1, 2, nullptr), 1);
    // The message is handed straight to the window's procedure, since a click in the dialog would
    // go by the dialog's own numbering, where help is item 2.
    Message_str message{};
    message.type = message_kind::item;
    message.gadget = 3;
    process_planet_moon_data_window(State, &message, win::planet_moon_data);
    EXPECT_EQ(help_history_entry(gThisHelpHistory).page, 324);
    close_help_windows();
    free_help_histories();
}
