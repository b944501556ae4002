// Shared text forms, the Mac Roman conversion and the JSON reader.
#include "mkdata/Format.h"
#include "mkdata/Json.h"
#include "mkdata/Sky.h"
#include "mkdata/TextForms.h"

#include <gtest/gtest.h>

TEST(TextForms, RightAscensionAsHoursAndMinutes)
{
    struct Case {
        double hours;
        const char* text;
    };
    // The text is hours times 100 plus minutes: 6.7532 hours is 6 h 45.192 min, written 645.19. A
    // value that rounds up to 24 hours must wrap to 000.00.
    for (const Case& c : {Case{0, "000.00"}, Case{6.7532, "645.19"}, Case{12.5, "1230.00"}, Case{23.99999999, "000.00"},
                          Case{0.0011, "000.07"}})
        EXPECT_EQ(hhmm_text(c.hours / 24 * 2 * kPi), c.text) << c.hours;
}

TEST(TextForms, ListLinesRefuseNamesTheLoaderWouldMisread)
{
    Report report;
    EXPECT_EQ(text_list_line(0, 0, 45 * kDegToRad, 3, "Vega", report), " 0 000.00 45.0000 3 Vega\n");
    EXPECT_TRUE(report.ok());
    // Empty, starting with a blank, 24 characters long, or holding a line break: each must give no
    // line and an error. The search list below takes the same 24-character name.
    for (const char* bad : {"", " Leading", "A name of twenty-four ch", "Two\nlines"}) {
        Report r;
        EXPECT_EQ(text_list_line(1, 0, 0, 0, bad, r), "");
        EXPECT_FALSE(r.ok()) << bad;
    }
    Report r;
    EXPECT_NE(search_list_line(0, 0, 1, "A name of twenty-four ch", r), "");
    EXPECT_TRUE(r.ok());
}

TEST(Format, MacRomanKeepsItsLettersFoldsOthersAndRefusesTheRest)
{
    std::string out;
    ASSERT_TRUE(to_mac_roman("Boötes, São Paulo, 1°", &out));
    EXPECT_EQ(out, "Bo\x9a"
                   "tes, S\x8b"
                   "o Paulo, 1\xa1");
    ASSERT_TRUE(to_mac_roman("Łódź", &out));
    // The literal is split because a hex escape takes in following hex digits, and "d" is one. The
    // ó has a Mac Roman code of its own; Ł and ź fold to plain letters.
    EXPECT_EQ(out, "L\x97"
                   "dz");
    EXPECT_FALSE(to_mac_roman("東京", &out));
    // The byte 0xFF cannot occur in UTF-8.
    EXPECT_FALSE(to_mac_roman("\xff", &out));
}

TEST(Json, ParsesTheFormsTheSourcesUse)
{
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parse_json(R"({"a": [1, -2.5e1, "x\u00e9"], "b": {"c": null, "d": true}})", &v, &error)) << error;
    EXPECT_EQ(v["a"][size_t(1)].as_number(), -25.0);
    EXPECT_EQ(v["a"][size_t(2)].as_text(), "x\xc3\xa9");
    EXPECT_TRUE(v["b"]["c"].is_null());
    // Looking up a key in a null value gives null again, so a chain of lookups needs no check at
    // each step.
    EXPECT_TRUE(v["missing"]["deeper"].is_null());
    ASSERT_TRUE(parse_json(R"({"mag": "1.5"})", &v, &error));
    EXPECT_EQ(v["mag"].as_number(), 1.5);
    EXPECT_FALSE(parse_json("[1, 2", &v, &error));
    EXPECT_FALSE(error.empty());
}
