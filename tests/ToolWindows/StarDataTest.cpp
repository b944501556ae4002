// The star data files and their codes: the decoders as tables, the Greek letters of
// designations, the reader's files, records and failures, and the star-data overlay.
#include "InfoWindowTable.h"

#include "MacSrc/STUBS_WINCALLS.h"
#include "WindowSystem/NEWMENUS_STARS.h"

#include <filesystem>

namespace {

// Checks the path of a star from bytes in a file to text on the sky window. The decoders turn
// numeric codes into short texts in a buffer of the caller. get_star_data maps an id to a file and
// a record, and keeps its open file and the place of the last catalogue star from one call to the
// next. Tests of the reader therefore write their files first, then prepare it, then read. The
// overlay tests look for lit pixels beside a star, on a window cleared to black beforehand.
TEST(StarCodes, SpectralClasses)
{
    // In these cases the hundreds choose the letter and the tens the subclass: 452 gives G, then
    // 5, then the suffix b for its units, while 459 adds no suffix. Trailing blanks are part of
    // the expected text, and codes outside the table, such as -100 and 1400, give four blanks.
    const struct {
        long code;
        const char* text;
    } cases[] = {{0, "    "},  {677, "M "},  {1400, "    "}, {-100, "    "}, {452, "G5b"}, {250, "A5"},
                 {106, "B0 "}, {317, "F1f"}, {1110, "W1"},   {958, "C5"},    {777, "R "},  {459, "G5"}};
    for (const auto& c : cases) {
        // Filled with x so that a character the decoder leaves unwritten, or a missing end of
        // string, makes the comparison fail.
        char out[8] = "xxxxxxx";
        decode_spec_class(out, c.code);
        EXPECT_STREQ(out, c.text) << c.code;
    }
}

TEST(StarCodes, LuminosityClasses)
{
    // The text has three characters throughout, padded with blanks. Neighbouring values do not
    // share a class: 16 and 19 both give Ib, but 17 between them gives blanks, so values must not
    // be treated as ranges.
    const struct {
        long value;
        const char* text;
    } cases[] = {{17, "   "},  {16, "Ib "}, {35, "III"}, {70, "   "}, {-50, "d  "}, {-30, "g  "},
                 {-10, "c  "}, {10, "I  "}, {12, "Ia "}, {15, "Iab"}, {19, "Ib "},  {20, "II "},
                 {28, "IIb"},  {21, "   "}, {41, "IV "}, {59, "V  "}, {60, "VI "},  {0, "   "}};
    for (const auto& c : cases) {
        char out[8] = "xxxxxxx";
        decode_lum_class(out, c.value);
        EXPECT_STREQ(out, c.text) << c.value;
    }
}

class StarTexts : public InfoWindowTable {};

TEST_F(StarTexts, PeculiaritiesAndVariableTypes)
{
    char list_141[256];
    LoadExtraString(37, list_141);
    // The text expected for code 12 comes from the program's own strings, so it has to be there
    // before it can serve as the measure.
    ASSERT_STRNE(list_141, "");
    // The second column is the return value: 1 when a text was written, 0 when the code is unknown
    // and the buffer keeps what it held.
    const struct {
        long code;
        long written;
        std::string text;
    } peculiarities[] = {
        {12, 1, list_141}, {68, 1, "emission lines"}, {50, 0, "untouched"}, {100, 0, "untouched"}, {0, 0, "untouched"}};
    for (const auto& c : peculiarities) {
        char out[256] = "untouched";
        EXPECT_EQ(decode_pec_code(out, c.code), c.written) << c.code;
        EXPECT_EQ(std::string(out), c.text) << c.code;
    }
    const struct {
        long code;
        // Unlike the peculiarities, an unknown variable code returns an empty text and not the
        // buffer's former content.
        const char* text;
    } variables[] = {{111, "Classical Cepheid"}, {340, "Supernova"}, {113, ""}, {0, ""}};
    for (const auto& c : variables) {
        char out[256] = "untouched";
        EXPECT_STREQ(decode_var_code(out, c.code), c.text) << c.code;
    }
}

TEST(StarCodes, GreekLettersOfDesignations)
{
    char out[40];
    // The result is the distance of the last Greek byte from 0x84: 0x9b - 0x84 = 23 and 0x85 -
    // 0x84 = 1. Zero therefore means either ALF or no Greek letter at all, as the "58 Ori" case
    // shows.
    EXPECT_EQ(substitute_greek_char("\x84 Ori", out, sizeof out), 0);
    EXPECT_STREQ(out, "ALF Ori");
    // The literal is split because a hex escape takes in every hex digit that follows, and would
    // swallow the 2 and the C.
    EXPECT_EQ(substitute_greek_char("\x9b"
                                    "2Cen",
                                    out, sizeof out),
              23);
    EXPECT_STREQ(out, "OMG2Cen");
    EXPECT_EQ(substitute_greek_char("58 Ori", out, sizeof out), 0);
    EXPECT_STREQ(out, "58 Ori");
    EXPECT_EQ(substitute_greek_char("\x81"
                                    "x\x85",
                                    out, sizeof out),
              1)
        << "the last high byte counts";
    EXPECT_STREQ(out, " xBET") << "a byte that is no Greek letter shows as a blank";
    char small[5];
    // Three letters need nine characters and the end of string. With room for five, four
    // characters are kept, which cuts the second name after its B.
    substitute_greek_char("\x84\x85\x86", small, sizeof small);
    EXPECT_STREQ(small, "ALFB") << "cut where the output is full, and ended";
}

class StarFiles : public InfoWindowTable {
protected:
    // Starts from a zeroed record, so nothing of an earlier read can pass for the present one. The
    // reader's answer, 1 for a star and 0 for none, is dropped unless the caller asks for it.
    Star_pi_txt_str read(long id, long* result = nullptr)
    {
        Star_pi_txt_str record{};
        const long got = get_star_data(id, &record, kStarReaderRead);
        if (result)
            *result = got;
        return record;
    }
    // HD numbers run upwards from first_hd, so the number read back tells which record of which
    // file it came from.
    void put_faint_file(long file, long records, std::uint32_t first_hd)
    {
        std::vector<Star_record_fields> fields(static_cast<size_t>(records), Star_record_fields{});
        for (long k = 0; k < records; ++k)
            fields[size_t(k)].hd = first_hd + std::uint32_t(k);
        put_program_file("data3/sod/sod" + std::to_string(file) + ".txt", star_file_bytes(fields));
    }
    std::filesystem::path program_file(const std::string& relative) const { return root_ / "program" / relative; }
};

TEST_F(StarFiles, AnIdLeadsToItsFileAndRecord)
{
    Star_record_fields first, second;
    first.hd = 48915;
    first.designation = "\x84 CMa'   ";
    first.magnitude = -1.46;
    first.ra_deg = 101.287;
    first.dec_deg = -16.716;
    second.hd = 39801;
    put_program_file("data1/ic_stars/ic_stars.txt", star_file_bytes({first, second}));
    put_faint_file(0, 1, 7000);
    put_faint_file(5, 1035, 9000);
    get_star_data(0, nullptr, kStarReaderPrepare);

    // Ids from 100000 count the records of the catalogue file. In ids from 200000 the last three
    // digits are the faint file and the thousands above 200000 the record: 1234005 - 200000 =
    // 1034005, which is record 1034 of file 5.
    Star_pi_txt_str r = read(100000);
    EXPECT_EQ(r.hd_number, 48915u);
    // The record holds whole numbers: hundredths of a magnitude, so -1.46 becomes -146, and
    // thousandths of a degree, so 101.287 becomes 101287.
    EXPECT_EQ(r.magnitude, -146);
    EXPECT_EQ(r.ra_mdeg, 101287);
    EXPECT_EQ(r.dec_mdeg, -16716);
    EXPECT_EQ(std::string(r.designation), "\x84 CMa'   ") << "byte 21 is cut off";
    // Record n of the catalogue starts at 6 + 68 * n.
    EXPECT_EQ(Ic_star_offset, 6);
    EXPECT_EQ(read(100001).hd_number, 39801u);
    EXPECT_EQ(Ic_star_offset, 6 + 68);
    EXPECT_EQ(read(200000).hd_number, 7000u) << "record 0 of faint file 0";
    EXPECT_EQ(read(1234005).hd_number, 9000u + 1034) << "record 1034 of faint file 5";
    // Two faint stars were read in between, so the place remembered for a negative id belongs to
    // the catalogue and must not be moved by faint files.
    EXPECT_EQ(read(-1).hd_number, 39801u) << "a negative id reads the catalogue star read last";
    long result = 1;
    read(100002, &result);
    EXPECT_EQ(result, 0) << "past the file's end";
    read(99999, &result);
    EXPECT_EQ(result, 0) << "no star";
    get_star_data(0, nullptr, kStarReaderClose);
}

TEST_F(StarFiles, OneFileStaysOpenUntilAnotherIsRead)
{
    put_faint_file(1, 3, 100);
    put_faint_file(2, 3, 200);
    get_star_data(0, nullptr, kStarReaderPrepare);
    EXPECT_EQ(read(200001).hd_number, 100u);
    // With the name gone, the next read can succeed only through the file already open.
    std::filesystem::remove(program_file("data3/sod/sod1.txt"));
    EXPECT_EQ(read(201001).hd_number, 101u) << "the same file is not opened again";
    EXPECT_EQ(read(200002).hd_number, 200u);
    long result = 1;
    read(200001, &result);
    EXPECT_EQ(result, 0) << "reading another file closed the first";
    // The file is back, yet the read still fails: the failure is remembered, and preparing the
    // reader is what clears it.
    put_faint_file(1, 3, 100);
    read(201001, &result);
    EXPECT_EQ(result, 0) << "a file that could not be opened is not tried again";
    get_star_data(0, nullptr, kStarReaderPrepare);
    EXPECT_EQ(read(201001).hd_number, 101u) << "until the reader is prepared";
}

// The stars of a view come in the order of their file, but any order reads the same records.
TEST_F(StarFiles, RecordsReadInAnyOrderAreTheirOwn)
{
    constexpr long kRecords = 400;
    put_faint_file(3, kRecords, 5000);
    get_star_data(0, nullptr, kStarReaderPrepare);
    std::vector<long> order;
    for (long k = 0; k < kRecords; ++k)
        order.push_back(k);
    for (long k = kRecords; k-- > 0;)
        order.push_back(k);
    // Jumps between the two ends, 0, 399, 37, 362 and so on, after one pass forwards and one
    // backwards. A record left over from an earlier position would show as a wrong HD number.
    for (long k = 0; k < kRecords; k += 37)
        order.insert(order.end(), {k, kRecords - 1 - k});
    for (long k : order)
        EXPECT_EQ(read(200003 + 1000 * k).hd_number, 5000u + std::uint32_t(k)) << k;
    get_star_data(0, nullptr, kStarReaderClose);
}

TEST_F(StarFiles, ARecordCutShortIsNoStar)
{
    Star_record_fields star;
    star.hd = 1;
    std::string bytes = star_file_bytes({star, star});
    // Leaves the second record 58 of its 68 bytes; the first stays whole and must still read.
    bytes.resize(bytes.size() - 10);
    put_program_file("data1/ic_stars/ic_stars.txt", bytes);
    get_star_data(0, nullptr, kStarReaderPrepare);
    long result = 0;
    read(100000, &result);
    EXPECT_EQ(result, 1);
    read(100001, &result);
    EXPECT_EQ(result, 0);
}

class StarOverlay : public InfoWindowTable {
protected:
    // Searches 61 columns to the right of x and 17 rows around y. Anything lit counts as text, so
    // the window must be cleared before the drawing under test.
    bool drawn_near(long x, long y)
    {
        for (long v = y - 8; v <= y + 8; ++v)
            for (long u = x; u <= x + 60; ++u)
                if (read_pixelX(win::sky, u, v) > 0)
                    return true;
        return false;
    }
};

TEST_F(StarOverlay, EachItemHasItsLabelAndTextBesideTheStar)
{
    set_lines({{88, "B-V"}, {89, "Blue mag"}, {159, "Double"}, {162, "Variable"}, {164, "HD"}});
    Star_pi_txt_str record{};
    // The temporary bytes live until the end of this statement, long enough for the decoder to
    // read them through the pointer.
    decode_star_record(reinterpret_cast<const unsigned char*>(star_record_bytes({}).data()), &record);
    record.colour_index = -50;
    record.hd_number = 48915;
    const RGBColor black{0, 0, 0};
    // The label and the drawing are separate results: item 2 returns its label although the star
    // has no value to write, while items 1, 12 and 16 return no label.
    const struct {
        long item;
        const char* label;
        bool drawn;
    } cases[] = {
        {4, "B-V", true},        // -0.50 is a value, not none
        {2, "Blue mag", false},  // none: nothing beside the star
        {3, "Double", false},    // only for double stars
        {11, "Variable", false}, {13, "HD", true}, {1, nullptr, false}, {12, nullptr, false}, {16, nullptr, false},
    };
    for (const auto& c : cases) {
        // Without this, text left by the item before would count as drawn for this one.
        clear_windowX(win::sky, &black, nullptr);
        P_I_star entry{100, 100, 40, 100000};
        const char* label = print_star_data(State, &entry, c.item, win::sky, 2, &record);
        if (c.label)
            EXPECT_STREQ(label, c.label) << c.item;
        else
            EXPECT_EQ(label, nullptr) << c.item;
        EXPECT_EQ(drawn_near(103, 104), c.drawn) << c.item;
    }
    clear_windowX(win::sky, &black, nullptr);
    // Item 13 was drawn above for the same record and place, so the attribute alone makes the
    // difference.
    P_I_star unmarked{100, 100, 0, 100000};
    print_star_data(State, &unmarked, 13, win::sky, 2, &record);
    EXPECT_FALSE(drawn_near(103, 104)) << "an entry of attribute 0 gets no text";
}

TEST_F(StarOverlay, TheOverlayWritesEachStarsDataAndTheLabelBelow)
{
    set_lines({{164, "HD"}});
    Star_record_fields star;
    star.hd = 48915;
    put_program_file("data1/ic_stars/ic_stars.txt", star_file_bytes({star}));
    const RGBColor black{0, 0, 0};
    clear_windowX(win::sky, &black, nullptr);
    put_star_into_buffer(State, 100000, 200, 100, 40, kStarChain);
    // Its attribute is not 0, so it is the id that keeps the text away.
    put_star_into_buffer(State, 60001, 400, 100, 66, kStarChain);  // no star: nothing beside it
    process_star_data(State, win::sky, 13, 2);
    EXPECT_TRUE(drawn_near(203, 104));
    EXPECT_FALSE(drawn_near(403, 104));
    EXPECT_TRUE(drawn_near(20, kSkyHeight - 30)) << "the label at the lower left";
    // Text of the first pass would otherwise still be found beside the star.
    clear_windowX(win::sky, &black, nullptr);
    set_flag(state_.flags, flag::dragging);
    process_star_data(State, win::sky, 13, 2);
    EXPECT_FALSE(drawn_near(203, 104)) << "nothing while the sky is dragged";
}

}  // namespace
