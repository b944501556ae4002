// Saved state files: what a save writes, what a load takes and keeps, the little-endian and
// older layouts, the files refused with the live record left alone, the object records and
// their faults, saves that fail or are killed, and the installing of a state file.
#include "Catalogues/DamagedFiles.h"
#include "Catalogues/FIO_STATE.h"
#include "Catalogues/FIO_XREF.h"
#include "WindowSystem/FIO_STATE_WINDOWS.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Support/Bytes.h"
#include "Support/CatalogueLists.h"
#include "Support/EveryStateField.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Image = std::array<std::uint8_t, State_image_size>;

// Lets two records be compared, or cut into pieces, as the bytes a state file stores.
Image image_of(const State_str& s)
{
    Image image{};
    write_state_image(s, image);
    return image;
}

// The file as far as the end of its body: six header bytes (type, version, layout) and then the
// record's image. Object records, where a test wants them, are appended by the caller.
std::string head_bytes(const State_str& s)
{
    const auto head = state_file_head(s);
    return std::string(head.begin(), head.end());
}

std::string be16(int v)
{
    return Bytes().i16(v).data;
}

// An object record as a big- or little-endian writer writes it, and one whose length word
// says `length`.
std::string object_record(const std::string& text, bool little = false)
{
    // The length counts the text alone, with no end mark: "sprobe.dat" is written as 10 and its
    // ten letters. The first letter is the kind of object, s for a spacecraft and c for a comet,
    // and the rest is the file name.
    return Bytes(little).i32(long(text.size())).data + text;
}

std::string record_claiming(long length, const std::string& text)
{
    return Bytes().i32(length).data + text;
}

const std::string kProbe = "18 2\nDeep Probe\n2024.0 2460310.5 2460310 2460400 1.2 0.2 3 40 60 10\n";

// A comet element file under the label `label`, capitalised.
std::string comet_file(std::string label)
{
    // The cast keeps a negative char out of toupper, which is defined only for unsigned char
    // values and EOF. The file "halley" so names its comet "Halley", which the object test looks
    // for.
    label[0] = char(std::toupper(static_cast<unsigned char>(label[0])));
    return "12 2\n70\n" + label + "\n0\n0\n2024 90 10 0 0 1 10 0.6 0 0 0 246040000\n";
}

// The fields a load checks brought into their ranges, each still a value of its own.
void bring_into_range(State_str& s)
{
    s.frame_mode = sky_frame::horizon;
    s.view_mode = viewing::off_earth;
    s.time_format = 24;
    s.clock_step_unit = 5;
    s.hover_index = 7;
    // The two dates differ in their day (14 and 15), so a load that mixed them up would show.
    int day = 14;
    for (Date_str* date : {&s.gmt_date, &s.local_date}) {
        date->year = 2031;
        date->month = 7;
        date->day = std::int16_t(day++);
        date->hour = 9;
        date->minute = 41;
        date->seconds = 12.5;
    }
    // The angles run from 0.1125 in steps of 0.0625 to 0.05 + 23 * 0.0625 = 1.4875. All stay below
    // a right angle (1.5708), as the latitude must; an angle added to this list has 0.08 left,
    // room for one more step.
    double angle = 0.05;
    for (double* a :
         {&s.center_ra,     &s.center_dec,   &s.tilt_factor,  &s.center_az,     &s.center_alt,    &s.saved_ra,
          &s.saved_dec,     &s.vp_l,         &s.vp_b,         &s.hover_lon,     &s.hover_lat,     &s.limit_min_alt,
          &s.limit_max_alt, &s.limit_min_az, &s.limit_max_az, &s.limit_min_ra,  &s.limit_min_dec, &s.limit_max_ra,
          &s.limit_max_dec, &s.latitude,     &s.longitude,    &s.field_of_view, &s.saved_fov})
        *a = (angle += 0.0625);
    s.time_zone = -3.5;
    s.vp_r = 7.25;
    s.hover_distance = 3.5;
    s.au_grid_step = 0.5;
    s.height = 120.5;
}

// A record that a load may take whole: every field its own value, no lock, no objects, the
// deep-sky lists marked loaded as in the live record (so that none are read from disk).
State_str saved_sky()
{
    // The ranges are set after the general fill, as they replace some of its values. The object
    // count has to be 0 because head_bytes() writes no object records after the body.
    State_str s = every_field_set();
    bring_into_range(s);
    s.vp_object = s.lock_node = nullptr;
    s.star_buff_head = s.star_buff_cur = s.object_buff_head = s.object_buff_cur = nullptr;
    s.prefs_ptr = nullptr;
    s.gen_object_count = 0;
    clear_flag(s.flags, flag::locked);
    set_flag(s.flags, flag::dso_loaded);
    return s;
}

// The live record a load replaces: its own sky window, pick buffers, printing handles and
// kept switches.
State_str live_sky()
{
    // The buffers only supply four distinct addresses to recognise after a load. They are static
    // so that the pointers stay valid once the function has returned.
    alignas(16) static std::uint8_t buffers[4][64];
    State_str s{};
    bring_into_range(s);
    s.display.win_width = 640;
    s.display.win_height = 480;
    s.display.front_win = 1;
    s.display.draw_win = 2;
    s.reserved_15a = {0x12, 0x34};
    s.star_buff_head = reinterpret_cast<P_I_buff*>(buffers[0]);
    s.star_buff_cur = reinterpret_cast<P_I_buff*>(buffers[1]);
    s.object_buff_head = reinterpret_cast<P_I_buff*>(buffers[2]);
    s.object_buff_cur = reinterpret_cast<P_I_buff*>(buffers[3]);
    s.star_buff_count = 7;
    s.object_buff_count = 9;
    s.ic_star_count = 9000;
    s.print_session.fill(0x5a);
    set_flag(s.flags, flag::toolbox_info);
    set_flag(s.flags, Flag_bit{4, 0x0800});
    set_flag(s.flags, flag::dso_loaded);
    // The zone and date differ from those of saved_sky() (-3.5 and July 2031), so a test can tell
    // which record a loaded value came from.
    s.time_zone = 5.0;
    s.gmt_date.year = 2024;
    s.gmt_date.month = 2;
    s.gmt_date.day = 1;
    return s;
}

// What a load of `saved` into `live` must leave: the file's record with the live fields kept
// and the load's own rules applied.
State_str expected_after_load(const State_str& saved, const State_str& live)
{
    // Starts from the file's record, puts back what belongs to the running program, and then
    // applies the fixed values. It describes a load with neither kLoadStartup nor kLoadKeepTime: a
    // start-up load leaves state_ready at 0 and takes the file's toolbox switch, and keeping the
    // time replaces the date and zone.
    State_str e = saved;
    e.display = live.display;
    e.reserved_15a = live.reserved_15a;
    e.star_buff_head = live.star_buff_head;
    e.star_buff_cur = live.star_buff_cur;
    e.star_buff_count = live.star_buff_count;
    e.object_buff_head = live.object_buff_head;
    e.object_buff_cur = live.object_buff_cur;
    e.object_buff_count = live.object_buff_count;
    e.print_session = live.print_session;
    e.ic_star_count = live.ic_star_count;
    for (Flag_bit bit :
         {flag::toolbox_info, Flag_bit{4, 0x0800}, Flag_bit{6, 0x0400}, flag::expert_menus, flag::toolbox})
        keep_switch(e.flags, live.flags, bit);
    clear_flag(e.flags, Flag_bit{2, 0x0100});
    e.state_ready = 1;
    e.planet_scale = 5;
    // The last byte of each text field is forced to 0, whatever the file holds there.
    e.user_obj_file[25] = 0;
    e.vp_name[19] = 0;
    return e;
}

}  // namespace

// Gives each test temporary folders, a spacecraft and three comets to load, and the global list
// heads that loading and saving walk. Mess and Vt_lists outlive a test, so what SetUp() and the
// loads put there has to be taken down again in TearDown().
class StateFiles : public TempFolders {
protected:
    void SetUp() override
    {
        // The folders come first, as the files below are written into them.
        TempFolders::SetUp();
        // The refusal tests look for this text when a file's type is wrong.
        Mess[136] = dupe_string("This file is not a saved sky state.");
        put(program("data2/genorbs/spccrft/probe.dat"), kProbe);
        for (const char* comet : {"halley", "blank", "encke"})
            put(program(std::string("data2/genorbs/comets/") + comet + ".orb"), comet_file(comet));
        Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
        Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
        Vt_lists[kGenObjectsSlot] = static_cast<dNode*>(mallocX(long(sizeof(Orbit_str)), "gss list", 1));
        Vt_lists[kGenTracesSlot] = init_node("orbital trace", 11, 0);
        Vt_lists[kGenTracesSlot]->data = mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0);
    }
    void TearDown() override
    {
        // Unloading the objects needs a state record, and the tests' own records are out of scope
        // by now.
        State_str scratch{};
        unload_all_gen_ss_objects(&scratch, kGenObjectsSlot);
        free_isat_list(kSpacecraftSlot);
        free_dso_list(kSpacecraftTracesSlot);
        free_dso_list(kGenTracesSlot);
        free_node_chain(kGenObjectsSlot);
        free_lv_listX(0, 8, 0);
        free_all_xref_lists(Vt_lists[kXrefSlot]);
        Vt_lists[kXrefSlot] = nullptr;
        free_orbit_trace_lists();  // made by loading a sky off the Earth
        for (int line : {9, 136}) {
            free_X(Mess[line]);
            Mess[line] = nullptr;
        }
        TempFolders::TearDown();
    }

    // events() gives a file's name as the program's own functions take it, and saved_file() gives
    // the same file as a host path in the user's folder, for the test to read or write directly.
    static std::string events(const std::string& file) { return std::string(Dirs[kDirEvents]) + file; }
    fs::path saved_file(const std::string& file) const { return user("data2/events/" + file); }

    // Loads `bytes` as a state file into `live`, with the requesters' texts in *said.
    long load_bytes(const std::string& bytes, State_str& live, long flags, std::string* said = nullptr)
    {
        // Each call overwrites the same test.sta. Standard error is captured here, and googletest
        // allows one capture at a time, so a caller must not have its own capture open around this
        // call.
        put(saved_file("test.sta"), bytes);
        testing::internal::CaptureStderr();
        const long result = load_state(&live, events("test.sta").c_str(), flags);
        const std::string text = testing::internal::GetCapturedStderr();
        if (said)
            *said = text;
        return result;
    }

    static long loaded_objects(int slot)
    {
        // The head node carries no object and is not counted. The slot must have a head, which is
        // why tests that free a list make a new one.
        long n = 0;
        for (dNode* node = Vt_lists[slot]->next; node; node = node->next)
            ++n;
        return n;
    }
};

TEST_F(StateFiles, SaveThenLoadRoundTripsEveryFieldButTheKeptOnes)
{
    const State_str saved = saved_sky();
    // Saving takes a record it may write to, so a copy is handed over and `saved` stays as the
    // reference.
    State_str copy = saved;
    ASSERT_EQ(save_state(&copy, events("trip").c_str()), 1);
    const std::string bytes = contents(saved_file("trip.sta"));
    // With no objects loaded the file ends with the body. The name "trip" had no extension and got
    // .sta.
    ASSERT_EQ(bytes.size(), State_file_head_size);
    // Type 14, version 1 and layout 0x0102, high byte first. The explicit length keeps the zero
    // bytes, at which the string would otherwise end.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\x00\x0e\x00\x01\x01\x02", 6));

    const State_str before = live_sky();
    State_str live = before;
    ASSERT_EQ(load_state(&live, events("trip.sta").c_str(), kLoadNoUpdate), 1);
    // The image comparison covers the whole record at once; the checks after it name the pointers
    // one by one.
    EXPECT_EQ(image_of(live), image_of(expected_after_load(saved, before)));
    EXPECT_EQ(live.star_buff_head, before.star_buff_head);
    EXPECT_EQ(live.object_buff_cur, before.object_buff_cur);
    EXPECT_EQ(live.vp_object, nullptr);
    EXPECT_EQ(live.lock_node, nullptr);
    EXPECT_STREQ(message_line(9), "") << "list 141 is not open here: the unit line is set, and empty";

    // A name with a dot keeps its own extension.
    ASSERT_EQ(save_state(&copy, events("named.sky").c_str()), 1);
    EXPECT_TRUE(fs::exists(saved_file("named.sky")));
}

TEST_F(StateFiles, LoadedValuesTheLoadSetsItself)
{
    // Only a distance of exactly 110 is replaced, by 5. Both 10 and 110.5 come through unchanged.
    const struct {
        double hover_distance, expected;
    } hovers[] = {{110.0, 5.0}, {10.0, 10.0}, {110.5, 110.5}};
    for (const auto& h : hovers) {
        State_str saved = saved_sky();
        saved.hover_distance = h.hover_distance;
        saved.planet_scale = 100;
        saved.state_ready = 1;
        State_str live = live_sky();
        ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate | kLoadStartup), 1);
        EXPECT_EQ(live.hover_distance, h.expected);
        EXPECT_EQ(live.planet_scale, 5);
        EXPECT_EQ(live.state_ready, 0) << "a start-up load leaves the record not ready";
    }

    // Keeping the time: the system clock's date and the live zone, not the file's.
    State_str saved = saved_sky();
    // The file says 1999 and live_sky() says 2024, so a year of 2025 or later can only come from
    // the system clock. The machine's clock must therefore be right for this test.
    saved.gmt_date.year = 1999;
    saved.time_zone = 3.0;
    saved.zone_extra = 77;
    State_str live = live_sky();
    ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate | kLoadKeepTime), 1);
    EXPECT_GE(live.gmt_date.year, 2025);
    EXPECT_EQ(live.time_zone, 5.0);
    EXPECT_EQ(live.zone_extra, 0);
    live = live_sky();
    ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate), 1);
    EXPECT_EQ(live.gmt_date.year, 1999);
    EXPECT_EQ(live.time_zone, 3.0);

    // The toolbox stays as the user has it (and as its menu mark says), whatever the sky; only
    // the start-up sky sets it.
    for (bool shown : {true, false}) {
        State_str file = saved_sky();
        // The file holds the opposite of the live switch, so each check shows whose value won. The
        // second load, into the same live record, differs only in kLoadStartup and turns the
        // switch over.
        shown ? clear_flag(file.flags, flag::toolbox) : set_flag(file.flags, flag::toolbox);
        live = live_sky();
        shown ? set_flag(live.flags, flag::toolbox) : clear_flag(live.flags, flag::toolbox);
        ASSERT_EQ(load_bytes(head_bytes(file), live, kLoadNoUpdate), 1);
        EXPECT_EQ(flag_on(live.flags, flag::toolbox), shown);
        ASSERT_EQ(load_bytes(head_bytes(file), live, kLoadNoUpdate | kLoadStartup), 1);
        EXPECT_EQ(flag_on(live.flags, flag::toolbox), !shown) << "the start-up sky's toolbox";
    }
}

TEST_F(StateFiles, TextsOfTheFileEndWithinTheirFields)
{
    State_str saved = saved_sky();
    // Both fields are filled to the last byte with no end mark. Without the load's own 0 at the
    // end, strlen would run on into the next field.
    std::memset(saved.vp_name, 'x', sizeof saved.vp_name);
    std::memset(saved.user_obj_file, 'y', sizeof saved.user_obj_file);
    State_str live = live_sky();
    ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate), 1);
    EXPECT_EQ(std::strlen(live.vp_name), sizeof live.vp_name - 1);
    EXPECT_EQ(std::strlen(live.user_obj_file), sizeof live.user_obj_file - 1);
}

TEST_F(StateFiles, ASavedLockComesBackReleasedAndNoPointerOfTheFileSurvives)
{
    static dNode gone{};
    State_str saved = saved_sky();
    set_flag(saved.flags, flag::locked);
    saved.lock_index = 0;
    std::memcpy(saved.lock_name, "Churyumov-", 10);  // ten characters: no end mark
    State_str live = live_sky();
    // Stands for a node the live sky was locked on. The load must drop it in both halves of the
    // test, whether the file says locked or not.
    live.lock_node = &gone;
    ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate), 1);
    EXPECT_FALSE(flag_on(live.flags, flag::locked));
    EXPECT_EQ(live.lock_index, -1);
    EXPECT_EQ(live.lock_node, nullptr);
    // The released lock is also marked as a change of view.
    EXPECT_TRUE(flag_on(live.flags, flag::view_changed));

    clear_flag(saved.flags, flag::locked);
    live = live_sky();
    live.lock_node = &gone;
    ASSERT_EQ(load_bytes(head_bytes(saved), live, kLoadNoUpdate), 1);
    EXPECT_EQ(live.lock_node, nullptr);
}

namespace {

// A sky with a value of its own in one field of each kind the little-endian conversion knows.
struct Swapped_sky {
    State_str record;
    std::string little_endian_file;
};

// Writes the lowest byte first: 2024 is 0x07E8 and goes in as E8 07. Negative numbers are cast by
// the caller to an unsigned type of the field's width.
void put_le(std::string& body, std::size_t offset, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        body[offset + i] = char(std::uint8_t(value >> (8 * i)));
}

void put_le_double(std::string& body, std::size_t offset, double value)
{
    put_le(body, offset, std::bit_cast<std::uint64_t>(value), 8);
}

Swapped_sky swapped_sky()
{
    Swapped_sky sky;
    State_str& s = sky.record;
    // Every value below is set twice, in the record and at its offset in this body. The two must
    // be changed together, since the test compares the skies they load as.
    std::string body(State_image_size, '\0');

    // The record keeps these bytes in big-endian order, 01 02 03 04, while the little-endian file
    // holds the same word as 04 03 02 01.
    s.reserved_002 = {1, 2, 3, 4, 0, 0, 0, 0};  // a 32-bit word of the head
    put_le(body, 0x002, 0x01020304, 4);
    s.reserved_00a[2] = 0x77;  // plain bytes stay as stored
    body[0x00a + 2] = 0x77;
    s.gmt_date.year = 2024;
    put_le(body, 0x03a, 2024, 2);
    // 0x03a and 0x078 are where the two dates begin in the body. Inside a date, the month is at
    // +0x02 and the day at +0x04.
    for (int date : {0x03a, 0x078}) {  // a day that is in the calendar: March 5th
        Date_str& d = date == 0x03a ? s.gmt_date : s.local_date;
        d.month = 3;
        put_le(body, std::size_t(date + 0x02), 3, 2);
        d.day = 5;
        put_le(body, std::size_t(date + 0x04), 5, 2);
    }
    s.time_format = 24;
    put_le(body, 0x21a, 24, 2);
    s.gmt_date.seconds = 12.5;
    put_le_double(body, 0x03a + 0x0a, 12.5);
    s.gmt_date.jd100 = 246040000;
    put_le(body, 0x03a + 0x22, 246040000, 4);
    s.local_date.lst = 1.75;
    put_le_double(body, 0x078 + 0x36, 1.75);
    s.center_ra = 1.25;
    put_le_double(body, 0x118, 1.25);
    s.center_dec = -0.5;
    put_le_double(body, 0x120, -0.5);
    s.field_of_view = 0.75;
    put_le_double(body, 0x128, 0.75);
    s.frame_mode = sky_frame::horizon;  // stored as 6: its two lowest bits
    put_le(body, 0x138, 6, 2);
    // Flag bits are laid out from the other end of each byte.
    s.flags.word[1] = 0x2001;  // const_lines, twinkle
    body[0x13c] = 0x04;
    body[0x13d] = char(0x80);
    s.flags.word[3] = 0x0400;  // stars
    body[0x140] = 0x20;
    // The high byte 0x10 is mirrored to 0x08 at 0x14a, while the low byte 0x01 is left alone at
    // 0x14b. A conversion that mirrored both would turn it into 0x80.
    s.flags.word[8] = 0x1001;  // local_grid; the low byte of word 8 is stored as it stands
    body[0x14a] = 0x08;
    body[0x14b] = 0x01;
    s.trail_count = 7;
    put_le(body, 0x14e, 7, 2);
    s.latitude = 0.9;
    put_le_double(body, 0x1b2, 0.9);
    std::strcpy(s.user_obj_file, "mine.dat");
    std::memcpy(&body[0x1de], "mine.dat", 8);
    s.turbo.icos_ra = -300;
    // -300 is 0xFED4 in 16 bits, stored as D4 FE.
    put_le(body, 0x24a, std::uint16_t(-300), 2);
    const auto bits = std::bit_cast<std::uint64_t>(3.5);  // the first of four reserved doubles
    // The record has only bytes here, so the double is laid out by hand with its high byte first:
    // 3.5 begins 40 0C. In the body the same two bytes come last, as 0C 40.
    for (int i = 0; i < 8; ++i)
        s.turbo.reserved_1[std::size_t(i)] = std::uint8_t(bits >> (56 - 8 * i));
    put_le_double(body, 0x24a + 0x64, 3.5);
    // Three words of two bytes each: converted as one longer unit, they would change places.
    s.reserved_3ec = {0, 1, 0, 2, 0, 3};  // three 16-bit words
    for (int i = 0; i < 3; ++i)
        put_le(body, 0x3ec + 2 * std::size_t(i), std::uint64_t(i + 1), 2);
    s.meteor_shower = 4;
    put_le(body, 0x3f2, 4, 2);
    std::memcpy(s.lock_name, "Vesta", 5);
    std::memcpy(&body[0x3fc], "Vesta", 5);
    s.clock_mode = 1;
    put_le(body, 0x40c, 1, 2);
    s.moon_xyz_l.y = -123456;
    put_le(body, 0x468, std::uint32_t(-123456), 4);
    s.hover_distance = 42.0;
    put_le_double(body, 0x484, 42.0);
    s.reserved_49a[0] = 0x0a;
    s.reserved_49a[1] = 0x0b;
    s.reserved_49a[2] = 0x0c;
    s.reserved_49a[3] = 0x0d;
    put_le(body, 0x49a, 0x0a0b0c0d, 4);
    s.reserved_4aa[0] = 'a';
    body[0x4aa] = 'a';
    s.gen_object_count = 1;
    put_le(body, 0x3ea, 1, 2);
    // The header is swapped as well, so type 14 stands as 0E 00. The record appended at the end
    // has its length in the same order as the body.
    sky.little_endian_file = Bytes(true).i16(14).i16(1).i16(0x0102).data + body + object_record("sprobe.dat", true);
    return sky;
}

}  // namespace

TEST_F(StateFiles, ALittleEndianFileLoadsAsTheSameSkyWrittenBigEndian)
{
    const Swapped_sky sky = swapped_sky();
    State_str from_little = live_sky();
    State_str from_big = from_little;
    // The file's own date, not the clock's: two loads a second apart would differ.
    ASSERT_EQ(load_bytes(sky.little_endian_file, from_little, kLoadNoUpdate), 1);
    EXPECT_EQ(loaded_objects(kSpacecraftSlot), 1) << "the object record's length was converted too";
    // The second load then starts from an empty craft list, as the first did.
    free_isat_list(kSpacecraftSlot);
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);

    ASSERT_EQ(load_bytes(head_bytes(sky.record) + object_record("sprobe.dat"), from_big, kLoadNoUpdate), 1);
    EXPECT_EQ(image_of(from_little), image_of(from_big));
    EXPECT_EQ(from_little.gmt_date.year, 2024);
    EXPECT_EQ(from_little.center_ra, 1.25);
    EXPECT_EQ(from_little.frame_mode, sky_frame::horizon);
    EXPECT_TRUE(flag_on(from_little.flags, flag::const_lines));
    EXPECT_TRUE(flag_on(from_little.flags, flag::stars));
    EXPECT_TRUE(flag_on(from_little.flags, flag::local_grid));
    EXPECT_EQ(from_little.gen_object_count, 1);
}

TEST_F(StateFiles, OlderLayoutsLoadTheirPiecesAndResetTheClockOfAnOlderRevision)
{
    const struct {
        std::uint16_t layout;
        bool clock_reset;
    } cases[] = {{0x0001, true}, {0x0002, false}, {0x0101, true}};
    for (const auto& c : cases) {
        State_str saved = saved_sky();
        // These values all differ from the ones a reset gives (1, 1, 4 and 3), and the three track
        // switches are the opposite of theirs, so a reset that was missed or not wanted shows.
        saved.clock_step_choice = 6;
        saved.clock_step_amount = 30;
        saved.clock_mode = 1;
        saved.clock_step_unit = 5;
        clear_flag(saved.flags, flag::track_images);
        set_flag(saved.flags, flag::track_lines);
        set_flag(saved.flags, flag::track_dots);
        const Image image = image_of(saved);
        std::string body(image.begin(), image.end());
        // Without the 0x0100 bit the body comes in four pieces, 333 + 169 + 372 + 454 = 1328
        // bytes. They leave gaps of 1, 1 and 14 bytes in the image, which make up the difference
        // to 1344.
        if (!(c.layout & 0x0100))
            body =
                body.substr(0x000, 333) + body.substr(0x14e, 169) + body.substr(0x1f8, 372) + body.substr(0x37a, 454);
        ASSERT_EQ(body.size(), (c.layout & 0x0100) ? 1344u : 1328u);

        const State_str before = live_sky();
        State_str live = before;
        ASSERT_EQ(load_bytes(be16(14) + be16(1) + be16(c.layout) + body, live, kLoadNoUpdate), 1) << c.layout;
        State_str expected = expected_after_load(saved, before);
        if (!(c.layout & 0x0100))
            expected.flags.reserved[1] = 0;  // between two pieces: read as 0
        // The reset depends on the low byte of the layout: revision 1 has it with either form of
        // body, revision 2 does not.
        if (c.clock_reset) {
            expected.clock_step_choice = expected.clock_step_amount = 1;
            expected.clock_mode = 4;
            expected.clock_step_unit = 3;
            set_flag(expected.flags, flag::track_images);
            clear_flag(expected.flags, flag::track_lines);
            clear_flag(expected.flags, flag::track_dots);
        }
        EXPECT_EQ(image_of(live), image_of(expected)) << std::hex << c.layout;
    }
}

TEST_F(StateFiles, RefusedFilesLeaveTheLiveRecordAsItWas)
{
    // The body without its six header bytes, so that each case can put a header of its own before
    // it. The value 0x0f00 is type 15 in the other byte order, and the short bodies of 1327 and
    // 1343 bytes lack just one byte of 1328 and 1344.
    const std::string body = head_bytes(saved_sky()).substr(6);
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"another type", be16(15) + be16(1) + be16(0x0102) + body, "not a saved sky state"},
        {"another type either way", be16(0x0f00) + be16(1) + be16(0x0102) + body, "not a saved sky state"},
        {"another version", be16(14) + be16(2) + be16(0x0102) + body,
         "this is an OXR state file\ryou should be in the qel_states folder"},
        {"another version, little-endian", Bytes(true).i16(14).i16(3).i16(0x0102).data + body, "OXR"},
        {"an empty file", "", "not a saved sky state"},
        {"half a header", be16(14), "not a saved sky state"},
        {"a body cut short", be16(14) + be16(1) + be16(0x0102) + body.substr(0, 1000), "cut short"},
        {"a header alone", be16(14) + be16(1) + be16(0x0102), "cut short"},
        {"an older body cut short", be16(14) + be16(1) + be16(0x0002) + body.substr(0, 1327), "cut short"},
        {"a little-endian body cut short", Bytes(true).i16(14).i16(1).i16(0x0102).data + body.substr(0, 1343),
         "cut short"},
    };
    for (const auto& c : cases) {
        // The live record is compared with this copy afterwards: a refusal must come before
        // anything is written to it.
        const State_str before = live_sky();
        State_str live = before;
        std::string said;
        EXPECT_EQ(load_bytes(c.bytes, live, 0, &said), 0) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(image_of(live), image_of(before)) << c.what;
        EXPECT_EQ(live.star_buff_head, before.star_buff_head) << c.what;
    }
}

// A field a load takes that lies out of its range (as a flipped byte leaves it), or a layout this
// reader does not know, refuses the file: it is said with the field, and the live record stays.
TEST_F(StateFiles, AFieldOutOfItsRangeOrAnUnknownLayoutIsRefused)
{
    // Most values lie just beyond their limit, such as month 13, minute 60 or a latitude of 1.6
    // where a right angle is 1.5708. The rest are a NaN, an infinity or far too large. Some fields
    // share one name in the message, and the test looks for that name in brackets.
    const struct {
        const char* field;
        void (*damage)(State_str&);
    } cases[] = {
        {"frame_mode", [](State_str& s) { s.frame_mode = 3; }},
        {"view_mode", [](State_str& s) { s.view_mode = 2; }},
        {"time_format", [](State_str& s) { s.time_format = 13; }},
        {"clock_step_unit", [](State_str& s) { s.clock_step_unit = 7; }},
        {"hover_index", [](State_str& s) { s.hover_index = 11; }},
        {"gmt_date", [](State_str& s) { s.gmt_date.month = 13; }},
        {"local_date", [](State_str& s) { s.local_date.minute = 60; }},
        {"gmt_date", [](State_str& s) { s.gmt_date.year = 10000; }},
        {"latitude", [](State_str& s) { s.latitude = 1.6; }},
        {"time_zone", [](State_str& s) { s.time_zone = 25; }},
        {"an angle", [](State_str& s) { s.center_ra = std::nan(""); }},
        {"an angle", [](State_str& s) { s.vp_b = 1e300; }},
        {"field_of_view", [](State_str& s) { s.field_of_view = 0; }},
        {"vp_r", [](State_str& s) { s.vp_r = -1; }},
        {"hover_distance", [](State_str& s) { s.hover_distance = INFINITY; }},
    };
    for (const auto& c : cases) {
        State_str saved = saved_sky();
        c.damage(saved);
        const State_str before = live_sky();
        State_str live = before;
        std::string said;
        EXPECT_EQ(load_bytes(head_bytes(saved), live, 0, &said), 0) << c.field;
        EXPECT_NE(said.find(std::string("(") + c.field + ")"), std::string::npos) << c.field << ": " << said;
        EXPECT_EQ(image_of(live), image_of(before)) << c.field;
    }
    std::string flipped = head_bytes(saved_sky());
    // The body is big-endian, so the first byte of the double holds the sign and the top of the
    // exponent. The field of view 1.425 begins 3F F6; with 3F turned into C0 it reads as about
    // -93389.
    flipped[6 + 0x128] = char(flipped[6 + 0x128] ^ 0xFF);  // the sign and exponent of the field of view
    State_str live = live_sky();
    std::string said;
    EXPECT_EQ(load_bytes(flipped, live, 0, &said), 0);
    EXPECT_NE(said.find("(field_of_view)"), std::string::npos) << said;
    const std::string body = head_bytes(saved_sky()).substr(6);
    // The body is whole and valid, so the layout word alone gets these files refused.
    for (std::uint16_t layout : {0x0103, 0x0202, 0x8102})
        EXPECT_EQ(load_bytes(be16(14) + be16(1) + be16(layout) + body, live, 0), 0) << std::hex << layout;
}

// A start-up sky that cannot be loaded, which the shut-down would replace, is said once and set
// aside with its bytes; the next start finds none and says nothing.
TEST_F(StateFiles, ADamagedStartUpSkyIsSetAsideAndSaidOnce)
{
    forget_said_files();
    std::string half = head_bytes(saved_sky());
    half.resize(half.size() / 2);
    // Three kinds of damage: a file of the right size that is all zeros, an empty one, and one cut
    // in half.
    for (const std::string& bytes : {std::string(State_file_head_size, '\0'), std::string(), half}) {
        State_str live = live_sky();
        std::string said;
        EXPECT_EQ(load_bytes(bytes, live, kLoadStartup | kLoadKeepTime, &said), 0) << bytes.size();
        EXPECT_NE(said.find("vantrel: "), std::string::npos) << bytes.size();
        // The first and last places where the prefix is found coincide only if there is one
        // message.
        EXPECT_EQ(said.find("vantrel: "), said.rfind("vantrel: ")) << "said once: " << said;
        EXPECT_EQ(contents(saved_file("test.sta.damaged")), bytes) << bytes.size();
        EXPECT_FALSE(fs::exists(saved_file("test.sta")));
        testing::internal::CaptureStderr();
        // The damaged file has been moved away, so this start finds no file, which is not reported
        // without kLoadReportMissing.
        EXPECT_EQ(load_state(&live, events("test.sta").c_str(), kLoadStartup | kLoadKeepTime), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Removed so that the next round cannot pass on the copy left by this one.
        fs::remove(saved_file("test.sta.damaged"));
    }
}

TEST_F(StateFiles, AMissingFileIsSaidOnlyWhenAsked)
{
    State_str live = live_sky();
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_state(&live, events("none.sta").c_str(), 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_state(&live, events("none.sta").c_str(), kLoadReportMissing), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("none.sta"), std::string::npos);
}

TEST_F(StateFiles, ObjectRecordsFollowTheListsInOrder)
{
    // Three comets in the comets and asteroids list, the second without a file, then one craft.
    State_str state = live_sky();
    for (const char* file : {"halley.orb", "blank.orb", "encke.orb"})
        ASSERT_NE(load_new_ss_object(&state, Dirs[kDirComets], file), nullptr) << file;
    // The second comet in the list is blank.orb. An empty file name is how the list marks an
    // object that has no file to load it from again.
    static_cast<dNode*>(Vt_lists[kGenObjectsSlot]->next->next)->file[0] = 0;
    ASSERT_NE(load_new_ss_object(&state, Dirs[kDirSpacecraft], "probe.dat"), nullptr);
    EXPECT_EQ(state.gen_object_count, 4);
    ASSERT_EQ(save_state(&state, events("objects").c_str()), 1);
    const std::string bytes = contents(saved_file("objects.sta"));
    // The count in the body is still 4 although only three records follow, because the comet
    // without a file is counted but not written.
    EXPECT_EQ(bytes.substr(6 + 0x3ea, 2), be16(4));
    // All comets are written before the spacecraft, each list in its own order.
    EXPECT_EQ(bytes.substr(State_file_head_size),
              object_record("challey.orb") + object_record("cencke.orb") + object_record("sprobe.dat"));

    // Keeping the loaded objects loads none of the file's and keeps their count.
    State_str live = state;
    ASSERT_EQ(load_state(&live, events("objects.sta").c_str(), kLoadNoUpdate | kLoadKeepObjects), 1);
    EXPECT_EQ(live.gen_object_count, 4);
    EXPECT_EQ(loaded_objects(kGenObjectsSlot), 3);
    EXPECT_EQ(loaded_objects(kSpacecraftSlot), 1);

    // Otherwise the loaded objects go and the file's come: the count is that of the objects that
    // did load, each once (the comet without a file is not among them).
    testing::internal::CaptureStderr();
    // This load reads three records where the file counts four. What it prints is dropped, as only
    // the lists and the corrected count matter here.
    ASSERT_EQ(load_state(&live, events("objects.sta").c_str(), kLoadNoUpdate | kLoadKeepTime), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(live.gen_object_count, 3);
    EXPECT_EQ(loaded_objects(kGenObjectsSlot), 2);
    EXPECT_EQ(loaded_objects(kSpacecraftSlot), 1);
    EXPECT_STREQ(Vt_lists[kGenObjectsSlot]->next->name, "Halley");
    // This test calls load_state twice, and the one that kept the objects counts too.
    EXPECT_EQ(Vt_lists[kGenObjectsSlot]->changes, 2) << "every load marks the object list changed";
}

TEST_F(StateFiles, DamagedObjectRecordsAreRefusedOneByOne)
{
    // A bad name costs only its own record, since its length still shows where the next one
    // begins. After a bad length that place is unknown, so reading stops and the good record
    // behind it is not loaded. An empty text in `said` is found in any message, so those cases
    // check the counts alone.
    const struct {
        const char* what;
        std::string records;
        int count;  // in the body
        long loaded;
        const char* said;
    } cases[] = {
        {"a name that climbs out", object_record("s../../user/x.dat") + object_record("sprobe.dat"), 2, 1,
         "leaves its folder"},
        {"an absolute path", object_record("s/etc/passwd") + object_record("sprobe.dat"), 2, 1, "leaves its folder"},
        {"an unknown kind", object_record("xprobe.dat") + object_record("sprobe.dat"), 2, 1, "no known kind"},
        {"an empty record", object_record("") + object_record("sprobe.dat"), 2, 1, ""},
        {"a length past the buffer", record_claiming(200, "sprobe.dat") + object_record("sprobe.dat"), 2, 0,
         "longer than a file name"},
        {"a negative length", record_claiming(-5, "sprobe.dat") + object_record("sprobe.dat"), 2, 0,
         "longer than a file name"},
        {"a record cut short", object_record("sprobe.dat").substr(0, 8), 1, 0, ""},
        {"fewer records than counted", object_record("sprobe.dat"), 3, 1, ""},
        {"a negative count", object_record("sprobe.dat"), -2, 0, ""},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty craft list, so the count afterwards is its own.
        free_isat_list(kSpacecraftSlot);
        Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
        State_str saved = saved_sky();
        saved.gen_object_count = std::int16_t(c.count);
        State_str live = live_sky();
        std::string said;
        // Damaged records do not refuse the sky itself: the load still returns 1, and the count
        // becomes the number of objects that did load.
        ASSERT_EQ(load_bytes(head_bytes(saved) + c.records, live, kLoadNoUpdate | kLoadKeepTime, &said), 1) << c.what;
        EXPECT_EQ(loaded_objects(kSpacecraftSlot), c.loaded) << c.what;
        EXPECT_EQ(live.gen_object_count, c.loaded) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
    }
    EXPECT_FALSE(fs::exists(user("x.dat")));
}

TEST_F(StateFiles, AFailedSaveIsSaidAndLeavesTheOldFileWhole)
{
    State_str old_sky = saved_sky();
    ASSERT_EQ(save_state(&old_sky, events("startup.sta").c_str()), 1);
    const std::string old_bytes = contents(saved_file("startup.sta"));

    // Writes that fail part-way (the file-size limit of the process stops them).
    State_str new_sky = saved_sky();
    new_sky.center_ra = 0.125;
    // The limit holds for the whole process, including the captured error output, so it is put
    // back before anything is checked. Only the soft limit is lowered, since an ordinary process
    // could not raise the hard one again.
    rlimit saved_limit{};
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that save_state can report.
    void (*saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_limit;
    // Less than the head of a state file, so the save cannot finish.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    testing::internal::CaptureStderr();
    const long result = save_state(&new_sky, events("startup.sta").c_str());
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    signal(SIGXFSZ, saved_handler);
    EXPECT_EQ(result, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("startup.sta"), std::string::npos);
    EXPECT_EQ(contents(saved_file("startup.sta")), old_bytes);
    // The path ends in a slash, so its parent is the events folder itself.
    for (const auto& entry : fs::directory_iterator(saved_file("").parent_path()))
        EXPECT_EQ(entry.path().filename(), "startup.sta") << "no temporary file is left behind";

    // A folder that cannot be made: the events folder is a file.
    fs::remove_all(user("data2/events"));
    put(user("data2/events"), "not a folder");
    testing::internal::CaptureStderr();
    EXPECT_EQ(save_state(&new_sky, events("startup.sta").c_str()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("startup.sta"), std::string::npos);
    EXPECT_EQ(contents(user("data2/events")), "not a folder");
}

TEST_F(StateFiles, AKillDuringASaveLeavesTheOldFileWhole)
{
    // Two skies of different lengths, one with a craft's record after its body: a save cut
    // short would leave a file that is neither.
    State_str with_craft = saved_sky();
    ASSERT_NE(load_new_ss_object(&with_craft, Dirs[kDirSpacecraft], "probe.dat"), nullptr);
    State_str without = saved_sky();
    without.center_ra = 0.25;
    // The craft's list is taken out of its slot for the sky without objects, so that no record
    // follows its body, and is put back after each save.
    dNode* craft_list = Vt_lists[kSpacecraftSlot];
    auto save = [&](bool craft, const std::string& file) {
        Vt_lists[kSpacecraftSlot] = craft ? craft_list : nullptr;
        const long saved = save_state(craft ? &with_craft : &without, events(file).c_str());
        Vt_lists[kSpacecraftSlot] = craft_list;
        return saved;
    };
    // These two files are the only contents startup.sta may have later. The names differ so that
    // neither is overwritten.
    ASSERT_EQ(save(true, "first.sta"), 1);
    ASSERT_EQ(save(false, "second.sta"), 1);
    const std::string first_bytes = contents(saved_file("first.sta"));
    const std::string second_bytes = contents(saved_file("second.sta"));
    ASSERT_NE(first_bytes.size(), second_bytes.size());
    // A whole file has to exist before the first round, as a child may be killed before it
    // finishes even one save.
    ASSERT_EQ(save(true, "startup.sta"), 1);

    // The fixed seed gives the same series of waits, from 200 to 5199 microseconds, in each run.
    // Where a kill falls within a save still depends on the machine.
    std::mt19937 random(17);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves the two skies by turns and never leaves this loop. It ends only by
            // the kill, so it does not go on to run the rest of the test or the teardown.
            for (int i = 0;; ++i)
                save(i % 2 == 1, "startup.sta");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 5000));
        kill(child, SIGKILL);
        // Waiting makes sure that the child is gone, and can write no more, before the file is
        // read.
        waitpid(child, nullptr, 0);
        const std::string now = contents(saved_file("startup.sta"));
        EXPECT_TRUE(now == first_bytes || now == second_bytes) << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST_F(StateFiles, InstallingAnEventCopiesItUnderANewName)
{
    State_str sky = saved_sky();
    // The source lies outside the events folder, so the installed copies can be counted without
    // it.
    const std::string source = (work() / "evening.sta").string();
    ASSERT_EQ(save_state(&sky, source.c_str()), 1);
    const std::string bytes = contents(source);
    ASSERT_EQ(bytes.size(), State_file_head_size);

    for (int copies = 1; copies <= 2; ++copies) {
        EXPECT_EQ(install_event(source.c_str(), "Evening sky", Dirs[kDirEvents], "The evening sky"), 1);
        std::vector<fs::path> installed;
        // The text file in the same folder is the list of events, not an installed sky.
        for (const auto& entry : fs::directory_iterator(saved_file("").parent_path()))
            if (entry.path().extension() != ".txt")
                installed.push_back(entry.path());
        ASSERT_EQ(installed.size(), std::size_t(copies)) << "a second copy takes a name of its own";
        for (const fs::path& file : installed) {
            EXPECT_EQ(file.extension(), ".sta");
            EXPECT_EQ(contents(file), bytes) << file;
        }
    }
    testing::internal::CaptureStderr();
    // A source that does not exist is reported and leaves nothing behind: neither a file in the
    // folder nor a line in the events list.
    EXPECT_EQ(install_event((work() / "none.sta").c_str(), "Other", Dirs[kDirEvents], "Other"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(saved_file("").parent_path()), fs::directory_iterator{}), 3)
        << "the two copies and the events list";
    EXPECT_EQ(contents(saved_file("eventsxr.txt")), "34 1\nEvenings The evening sky\n")
        << "listed under its title once: a title listed already is not added again";
}

// A sky saved standing on a body stands on it again; one whose body is gone comes back detached,
// the viewpoint where it was saved.
TEST_F(StateFiles, ASkySavedOnABodyRidesOnItAgain)
{
    // The loads below are made without kLoadNoUpdate, and this slot is filled by this test alone,
    // so the test also frees and nulls it at the end.
    Vt_lists[kPlanetTracesSlot] = init_node("orbital trace", 11, 0);
    struct Case {
        const char* body;
        bool attached;
        double vp_r;
    };
    // The saved distance is 7.5 in both cases. On the Sun it is replaced by 0.0043, while Vulcan
    // is not found, so 7.5 stays and the name is emptied.
    for (const Case& c : {Case{"Sun", true, 0.0043}, Case{"Vulcan", false, 7.5}}) {
        State_str saved = saved_sky();
        // saved_sky() starts with every field set, so the hover switch is cleared to leave
        // attachment as the only thing that places the viewpoint.
        clear_flag(saved.flags, flag::hover);
        set_flag(saved.flags, flag::vp_attached);
        saved.view_mode = viewing::off_earth;
        saved.vp_r = 7.5;
        // Cleared first, so that the name is followed by zeros and not by the rest of the text
        // that saved_sky() put there.
        std::memset(saved.vp_name, 0, sizeof saved.vp_name);
        std::memcpy(saved.vp_name, c.body, std::strlen(c.body));
        State_str live = live_sky();
        ASSERT_EQ(load_bytes(head_bytes(saved), live, 0), 1) << c.body;
        EXPECT_EQ(flag_on(live.flags, flag::vp_attached), c.attached) << c.body;
        EXPECT_EQ(live.vp_name[0] != 0, c.attached) << c.body;
        EXPECT_DOUBLE_EQ(live.vp_r, c.vp_r) << c.body;
        EXPECT_EQ(live.view_mode, viewing::off_earth) << c.body;
    }
    free_X(Vt_lists[kPlanetTracesSlot]);
    Vt_lists[kPlanetTracesSlot] = nullptr;
}
