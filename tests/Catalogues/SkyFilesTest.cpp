/*
 * Each test writes small data files, in binary or text form, into a temporary program folder, runs
 * the real loader on them and follows the resulting nodes, buffers and records. Loaded data hangs
 * in global slots such as Vt_lists, Planet_features and Trig_table, so a test plants a node in a
 * slot, loads into it, and the fixture's teardown releases the slots afterwards. Broken files must
 * make a loader return 0, and often name the reason on standard error, which the tests capture and
 * search. The expected numbers are worked out apart from the loaders, by ERFA or by plain
 * arithmetic in radians.
 */
#include "Catalogues/FIO_SKY.h"

#include "Astronomy/Angles.h"
#include "Catalogues/FREE.h"
#include "Catalogues/STATE.h"
#include "Support/Bytes.h"
#include "Support/ScopedGlobal.h"
#include "Support/ScratchResources.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Degrees in a radian: dividing a value in degrees by it gives radians, the unit of the loaded
// angles.
constexpr double kDeg = 57.29577951;

// The star-sphere vector of a direction, from ERFA's spherical to Cartesian conversion.
void expect_vector(int16_t x, int16_t y, int16_t z, double ra, double dec)
{
    double p[3];
    eraS2c(ra, dec, p);
    // The unit vector is scaled to the sphere's radius of 23936, which fits a signed 16-bit
    // component. The margin of just over one unit allows for the loader's conversion to whole
    // numbers.
    EXPECT_NEAR(x, p[0] * 23936, 1.01);
    EXPECT_NEAR(y, p[1] * 23936, 1.01);
    EXPECT_NEAR(z, p[2] * 23936, 1.01);
}

// Builds a deep-sky file of 12-byte records: an unused word here 0, symbol, catalogue, number,
// then x, y and z. The values follow the index, so a test can tell which record it reads: record 2
// has symbol 18, number 1002, x 200 and y -200.
std::string dso_file(int records, bool little, int catalog = 1)
{
    // The flag picks the byte order of the whole file, header included, so one builder serves both
    // orders.
    Bytes file{little};
    file.header(9, 1);
    for (int i = 0; i < records; ++i)
        file.i16(0).u8(16 + i % 4).u8(catalog).i16(1000 + i).i16(100 * i).i16(-100 * i).i16(23000);
    return file.data;
}

}  // namespace

// Fixture for the loader tests: it owns what they leave in the global slots and gives them a short
// way to plant a node.
class SkyFiles : public TempFolders {
protected:
    // Runs after every test, whichever lists that test loaded, so the release calls also meet
    // slots the test never used. A test that fills a further slot has to free it itself.
    void TearDown() override
    {
        free_entire_dso_list(kMessierSlot);
        free_entire_dso_list(kNgcSlot);
        free_lines(kConstLinesSlot);
        free_dso_list(kConstBordersSlot);
        KillLandscapeList();
        free_skytext(kConstNamesSlot);
        free_user_search_list(kUserSearchSlot);
        // City lists are released by node identifier, so this must come before the chain holding
        // those nodes is freed.
        for (int id : {4, 5, 6, 7, 8, 9, 10, 11})
            free_cities_list(id);
        free_node_chain(kCitiesSlot);
        free_planet_labels(2);
        free_X(Trig_table);
        // The table is global; without the reset the next test would start with a pointer to freed
        // memory.
        Trig_table = nullptr;
        TempFolders::TearDown();
    }
    // Replaces whatever the slot held without freeing it, so a test that uses a slot twice must
    // release the first list beforehand.
    dNode* slot_node(int slot, const char* name, int type)
    {
        Vt_lists[slot] = init_node(name, type, 0);
        return Vt_lists[slot];
    }
};

// Identifiers are given out in load order: each file starts where the one before it in the same
// list ended, and the tests below follow that through both lists.
TEST_F(SkyFiles, DeepSkyIdentifiersRunOnAcrossTheFourFilesOfAList)
{
    const char* messier[] = {"messpneb.bin", "messgala.bin", "messsclu.bin", "messbneb.bin"};
    const char* ngc[] = {"dso_pneb.bin", "dso_gala.bin", "dso_sclu.bin", "dso_bneb.bin"};
    // Every file gets a different length, 3 to 6 records for Messier and 26 to 29 for the NGC, so
    // a wrong offset cannot go unnoticed. The byte orders alternate, and differ between the two
    // files of a pair.
    for (int i = 0; i < 4; ++i) {
        put(program(std::string("data2/dso/") + messier[i]), dso_file(3 + i, i % 2 == 1, 6));
        put(program(std::string("data2/dso/") + ngc[i]), dso_file(26 + i, i % 2 == 0));
    }
    // init_dso_lists records its success in the global State, so a state object must stand there
    // for the length of the test.
    auto state = std::make_unique<State_str>();
    const Scoped_global<State_str*> global_state(State, state.get());
    init_dso_lists();
    EXPECT_TRUE(flag_on(State->flags, flag::dso_loaded));
    // Entries 0 to 3 are the first identifiers of the Messier files, 4 to 7 those of the NGC
    // files, and 8 is one past the last NGC object. With 3, 4 and 5 records before it, the fourth
    // Messier file starts at 60012.
    EXPECT_EQ(Dso_ids[0], 60000);
    EXPECT_EQ(Dso_ids[1], 60003);
    EXPECT_EQ(Dso_ids[3], 60003 + 4 + 5);
    EXPECT_EQ(Dso_ids[4], 60200) << "the NGC starts at 60200 whatever the Messier count";
    EXPECT_EQ(Dso_ids[5], 60226);
    EXPECT_EQ(Dso_ids[8], 60200 + 26 + 27 + 28 + 29);
    // Entries past the loaded files hold the marker for an unloaded class instead of an
    // identifier.
    EXPECT_EQ(Dso_ids[9], kDsoUnloadedId);

    // The list's head carries no objects; the class nodes follow it in file order, so the second
    // one after the head is messgala.bin with its 4 records.
    dNode* galaxies = Vt_lists[kMessierSlot]->next->next;
    EXPECT_EQ(galaxies->id, 1);
    EXPECT_EQ(galaxies->kind, 1);
    auto* records = static_cast<Dso_buff*>(galaxies->data)->records;
    EXPECT_EQ(records[0].id, 60003);
    EXPECT_EQ(records[3].id, 60006);
    EXPECT_EQ(records[4].id, 0) << "the end of the records";
    EXPECT_EQ(records[1].number, 1001);
    EXPECT_EQ(records[1].symbol, 17);
    EXPECT_STREQ(Catalogs[records[1].catalog], "M");
    // This file was written with the low byte first. Read in the other order, -200 (FF38 in
    // hexadecimal) would come out as 14591.
    EXPECT_EQ(records[2].y, -200) << "a little-endian file";

    dNode* nebulae = Vt_lists[kNgcSlot]->next;
    auto* first = static_cast<Dso_buff*>(nebulae->data);
    // A buffer holds 25 records and further ones go into a chained buffer. Index 25 is thus record
    // 0 of the second buffer, with identifier 60200 + 25 and x = 100 * 25.
    ASSERT_NE(first->next, nullptr) << "the 26th record goes into a second buffer";
    EXPECT_EQ(first->records[24].id, 60224);
    EXPECT_EQ(first->next->records[0].id, 60225);
    EXPECT_EQ(first->next->records[0].x, 2500);

    dNode* before = Vt_lists[kMessierSlot];
    init_dso_lists();
    EXPECT_EQ(Vt_lists[kMessierSlot], before) << "the class files are loaded once";
}

TEST_F(SkyFiles, DeepSkyFilesThatBreakTheirIdentifiersAreRefused)
{
    // All the nodes tried below hang under this head in the Messier slot, even when the load is
    // told to apply the NGC's limits, so teardown finds them in one place.
    dNode* head = slot_node(kMessierSlot, "mess data", 10);
    // Counting from 60000, 201 records would run to 60200, which is the first NGC identifier; 200
    // is the most that fits.
    put(program("data2/dso/messgala.bin"), dso_file(201, false));
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_dso_list(add_dso_node(kMessierSlot, 1), kMessierSlot, Dirs[kDirDso], "messgala.bin", 60000), 0)
        << "Messier identifiers would reach the NGC's";
    // Ten records from 65530 would end at 65539, beyond the 65535 that an unsigned 16-bit
    // identifier can hold.
    put(program("data2/dso/dso_gala.bin"), dso_file(10, false));
    EXPECT_EQ(load_dso_list(add_dso_node(kMessierSlot, 1), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 65530), 0)
        << "identifiers would wrap at 16 bits";
    put(program("data2/dso/dso_gala.bin"), dso_file(2, false, 12));
    EXPECT_EQ(load_dso_list(add_dso_node(kMessierSlot, 1), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200), 0)
        << "an unknown catalogue";
    // One byte short is enough: the first record is still whole, but the file is refused rather
    // than loaded in part.
    std::string cut = dso_file(2, false);
    cut.pop_back();
    put(program("data2/dso/dso_gala.bin"), cut);
    EXPECT_EQ(load_dso_list(add_dso_node(kMessierSlot, 1), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200), 0);
    put(program("data2/dso/dso_gala.bin"), dso_file(0, false));
    EXPECT_EQ(load_dso_list(add_dso_node(kMessierSlot, 1), kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200), 0);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("dso_gala.bin cannot be used: its last record is cut short"), std::string::npos) << said;
    EXPECT_NE(said.find("dso_gala.bin cannot be used: it holds no objects"), std::string::npos) << said;
    EXPECT_EQ(load_dso_list(nullptr, kNgcSlot, Dirs[kDirDso], "dso_gala.bin", 60200), 0);
    // A refused load leaves its node in the list, so callers can still meet nodes of classes that
    // did not load.
    EXPECT_NE(head->next, nullptr);
}

TEST_F(SkyFiles, ConstellationFiguresAndTheirChecks)
{
    Bytes figures{true};
    // A figure is a point count, a name length, the name without an end mark, and then three
    // 16-bit components for each point.
    figures.header(2, 1).u8(2).u8(9).raw("Andromeda").i16(1).i16(2).i16(3).i16(4).i16(5).i16(6);
    figures.u8(1).u8(3).raw("Ara").i16(-7).i16(-8).i16(-9);
    put(program("data2/const/outlines.bin"), figures.data);
    dNode* head = slot_node(kConstLinesSlot, "const. outlines", 2);
    ASSERT_EQ(load_skylines(head, ":data2:const:outlines.bin"), 1);
    // The first figure takes over the head node, name included; only later figures get nodes of
    // their own.
    EXPECT_STREQ(head->name, "Andromeda");
    auto* point = static_cast<Line_point_str*>(head->data);
    EXPECT_EQ(point->x, 1);
    EXPECT_EQ(point->next->z, 6);
    EXPECT_EQ(point->next->next, nullptr);
    ASSERT_NE(head->next, nullptr);
    EXPECT_STREQ(head->next->name, "Ara");
    EXPECT_EQ(static_cast<Line_point_str*>(head->next->data)->y, -8);
    EXPECT_EQ(head->next->next, nullptr) << "no empty node after the last figure";
    // The slot is used again for each bad file below, and planting a new node would lose this
    // list.
    free_lines(kConstLinesSlot);

    std::string long_name(41, 'x');
    // Each file breaks one rule, and the text is the part of the message that must name it. The
    // third promises 3 points and holds 1; the all-zero file already fails at the header's kind.
    struct Case {
        std::string bytes;
        const char* why;
    } cases[] = {
        {Bytes{}.header(2, 1).u8(1).u8(41).raw(long_name).i16(1).i16(2).i16(3).data, "longer than 40"},
        {Bytes{}.header(2, 1).u8(0x80).u8(3).raw("Ara").data, "no points"},
        {Bytes{}.header(2, 1).u8(3).u8(3).raw("Ara").i16(1).i16(2).i16(3).data, "cut short"},
        {Bytes{}.header(2, 1).data, "holds no figures"},
        {Bytes{}.header(3, 1).u8(1).u8(3).raw("Ara").i16(1).i16(2).i16(3).data, "another kind of file"},
        {std::string(200, '\0'), "another kind of file"},
    };
    for (const Case& c : cases) {
        put(program("data2/const/outlines.bin"), c.bytes);
        // Every case starts from a fresh node, so nothing left by the previous refusal can affect
        // it.
        head = slot_node(kConstLinesSlot, "const. outlines", 2);
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_skylines(head, ":data2:const:outlines.bin"), 0) << c.why;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.why), std::string::npos);
        free_lines(kConstLinesSlot);
    }
}

TEST_F(SkyFiles, BordersStoreVerticesAndCheckedPairs)
{
    // Vertices come first, as index, right ascension and declination, up to a line starting with
    // -1; then come pairs of vertex indices up to another -1. The right ascension is hours with
    // minutes as its two decimals: 12.30 means 12 h 30 min, not 12.3 h.
    put(program("data2/const/cborders.dat"), "29 1\n0 12.30 45.0\n1 0.00 -30\n2 23.59 89.9\n-1 0 0\n0 1\n1 2\n-1 0\n");
    dNode* node = slot_node(kConstBordersSlot, "const. borders", 16);
    ASSERT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 1);
    auto* b = static_cast<Cborders_str*>(node->data);
    EXPECT_EQ(b->vertex_count, 3);
    EXPECT_EQ(b->pair_count, 2);
    expect_vector(b->vertices[0][0], b->vertices[0][1], b->vertices[0][2], 187.5 / kDeg, 45 / kDeg);
    // 23.59 is 23 h 59 min: 23 * 15 + 59 * 0.25 = 359.75 degrees, just short of the wrap to 0.
    expect_vector(b->vertices[2][0], b->vertices[2][1], b->vertices[2][2], (23 * 15 + 59 * 0.25) / kDeg, 89.9 / kDeg);
    EXPECT_EQ(b->pairs[1][0], 1);
    EXPECT_EQ(b->pairs[1][1], 2);

    testing::internal::CaptureStderr();
    // Only vertex 0 exists here, so the pair 0 1 would index past the stored vertices.
    put(program("data2/const/cborders.dat"), "29 1\n0 12.30 45.0\n-1 0 0\n0 1\n");
    EXPECT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 0) << "a pair names a vertex that does not exist";
    put(program("data2/const/cborders.dat"), "29 1\n0 12.75 45.0\n-1 0 0\n");
    EXPECT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 0) << "75 minutes";
    std::string many = "29 1\n";
    // 691 vertices is one more than the limit, so the refusal comes at the first vertex that has
    // no room.
    for (int i = 0; i < 691; ++i)
        many += std::to_string(i) + " 1.00 10\n";
    put(program("data2/const/cborders.dat"), many);
    EXPECT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 0) << "more than 690 vertices";
    put(program("data2/const/cborders.dat"), "29 1\n0 12.30 45.0\n-1 0 0\n");
    EXPECT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 0) << "vertices but no border";
    put(program("data2/const/cborders.dat"), std::string(300, '\0'));
    EXPECT_EQ(load_cborders(node, ":data2:const:cborders.dat"), 0) << "a zeroed file";
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cborders.dat cannot be used: it holds more than 690 vertices"), std::string::npos);
    EXPECT_NE(said.find("cborders.dat cannot be used: it holds no borders"), std::string::npos);
    EXPECT_NE(said.find("cborders.dat cannot be used: its header names another kind"), std::string::npos) << said;
    EXPECT_EQ(load_cborders(node, ":data2:const:none.dat"), 0);
}

TEST_F(SkyFiles, LandscapeProfiles)
{
    std::string full = "6 1\n", short_profile = "6 1\n";
    // A profile line is altitude, then azimuth, in degrees. Steps of 2 degrees give 180 points,
    // which fill the profile's array completely; a reader must therefore stop at 180 as well as at
    // the end mark.
    for (int i = 0; i < 180; ++i)
        full += "5 " + std::to_string(2 * i) + "\n";
    for (int i = 0; i < 179; ++i)
        short_profile += (i == 3 ? "-2 " : "10 ") + std::to_string(2 * i) + "\n";
    put(program("data2/lscape/ls_defau.dat"), full);
    init_landscape_list();
    dNode* node = Vt_lists[kLandscapeSlot]->next;
    ASSERT_NE(node, nullptr);
    auto* profile = static_cast<Landscape_point_str*>(node->data);
    // Angles are kept as whole milliradians with the fraction dropped: 358 degrees is 6248.3 and
    // is stored as 6248.
    EXPECT_EQ(profile[179].azimuth_mrad, int16_t(358 / kDeg * 1000)) << "180 points and no end mark";
    EXPECT_EQ(profile[0].altitude_mrad, int16_t(5 / kDeg * 1000));

    put(program("data2/lscape/ls_defau.dat"), short_profile);
    // The call reads the file again, so the profile is fetched anew from the slot instead of
    // through the earlier pointer.
    init_landscape_list();
    profile = static_cast<Landscape_point_str*>(Vt_lists[kLandscapeSlot]->next->data);
    EXPECT_EQ(profile[3].altitude_mrad, 0) << "a negative altitude is stored as 0";
    EXPECT_EQ(profile[178].azimuth_mrad, int16_t(356 / kDeg * 1000));
    // With 179 points, one entry is left over, and it carries the end mark in both fields.
    EXPECT_EQ(profile[179].altitude_mrad, kLandscapeEnd);
    EXPECT_EQ(profile[179].azimuth_mrad, kLandscapeEnd);

    put(program("data2/lscape/ls_defau.dat"), "6 1\n3 10\n4 -1\n5 30\n");
    init_landscape_list();
    profile = static_cast<Landscape_point_str*>(Vt_lists[kLandscapeSlot]->next->data);
    EXPECT_EQ(profile[1].altitude_mrad, kLandscapeEnd) << "a negative azimuth ends the profile";

    testing::internal::CaptureStderr();
    put(program("data2/lscape/ls_defau.dat"), "6 1\n3 1e9\n");
    init_landscape_list();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out of range"), std::string::npos);
}

TEST_F(SkyFiles, TextListsStoreIdentifierCodePositionAndText)
{
    // The fields are identifier, right ascension as hours and minutes run together, declination,
    // code and text. 1230.5 is 12 h 30.5 min, or 187.625 degrees. Code 258 is 256 + 2, so its low
    // byte is 2.
    std::string text = "5 1\n 0 1230.5 45.0 3 Vega\n 42 0600 -10 258 A name that is far too long to keep\n";
    for (int i = 0; i < 30; ++i)
        text += " " + std::to_string(100 + i) + " 100 0 1 S" + std::to_string(i) + "\n";
    put(program("data2/const/cnames.dat"), text);
    dNode* node = slot_node(kConstNamesSlot, "names", 5);
    // The test supplies the node's first buffer; the loader chains further ones when it is full.
    node->data = alloc_mo_buffer("skytext");
    ASSERT_EQ(load_text_list(node, ":data2:const:cnames.dat"), 1);
    auto* buffer = static_cast<Sky_text_buff*>(node->data);
    const Sky_text_str& vega = buffer->records[0];
    EXPECT_EQ(vega.id, 1) << "identifier 0 is stored as 1";
    EXPECT_EQ(vega.code, 3);
    EXPECT_STREQ(vega.text, "Vega");
    expect_vector(vega.x, vega.y, vega.z, (12 + 30.5 / 60) * 15 / kDeg, 45 / kDeg);
    EXPECT_EQ(buffer->records[1].code, 2) << "the code's low byte";
    // Text is cut to 23 characters, and the blank at the cut stays.
    EXPECT_STREQ(buffer->records[1].text, "A name that is far too ");
    ASSERT_NE(buffer->next, nullptr);
    // Vega, the long name and S0 to S22 make up the first 25 records, so S23 opens the second
    // buffer.
    EXPECT_STREQ(buffer->next->records[0].text, "S23");
    EXPECT_STREQ(buffer->next->records[6].text, "S29");
    // Identifier 0 marks the end of the records, which is why a 0 in the file has to be stored as
    // 1.
    EXPECT_EQ(buffer->next->records[7].id, 0);

    testing::internal::CaptureStderr();
    put(program("data2/const/cnames.dat"), "5 1\n 1 1230.5 north 3 Vega\n");
    EXPECT_EQ(load_text_list(node, ":data2:const:cnames.dat"), 0);
    // A file cut short ends in the middle of a line (the data build ends every line), wherever
    // the cut falls: in the numbers or in the name.
    for (const char* cut : {" 9 100 0 1 unfini", " 9 10"}) {
        free_skytext(kConstNamesSlot);
        node = slot_node(kConstNamesSlot, "names", 5);
        // The first cut would pass as a complete record named "unfini"; only the lack of a line
        // end gives it away. The good lines before it do not save the file.
        put(program("data2/const/cnames.dat"), text + cut);
        EXPECT_EQ(load_text_list(node, ":data2:const:cnames.dat"), 0) << cut;
    }
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cnames.dat cannot be used: a line is not an identifier"), std::string::npos) << said;
    EXPECT_NE(said.find("cnames.dat cannot be used: its last line has no line end"), std::string::npos) << said;
}

TEST_F(SkyFiles, SearchListsKeepAtMostOneHundredNames)
{
    std::string text = "13 1\n";
    // The lines end in carriage return and line feed, and the name check below shows that neither
    // stays in the name. The 20 lines beyond the limit are dropped without failing the load.
    for (int i = 0; i < 120; ++i)
        text += "1230.5 -20 5.5 Object " + std::to_string(i) + "\r\n";
    put(program("data2/user/usersrch.dat"), text);
    dNode* node = slot_node(kUserSearchSlot, "u_search_objs", 13);
    ASSERT_EQ(load_search_list(node, ":data2:user:usersrch.dat"), 1);
    auto* record = static_cast<Search_str*>(node->data);
    EXPECT_EQ(record->name, nullptr) << "an empty first record";
    int count = 0;
    // The list opens with a record that has no name, so walking and counting start at its
    // successor.
    const Search_str* first = record->next;
    for (record = record->next; record; record = record->next)
        ++count;
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Object 0");
    EXPECT_NEAR(first->ra, (12 + 30.5 / 60) * 15 / kDeg, 1e-12);
    EXPECT_NEAR(first->dec, -20 / kDeg, 1e-12);
    EXPECT_NEAR(first->fov, 5.5 / kDeg, 1e-12);
    EXPECT_EQ(count, 100);
    free_user_search_list(kUserSearchSlot);

    // Unlike a text list, which is refused for an unended last line, a search list keeps that
    // line.
    put(program("data2/user/usersrch.dat"), "13 1\n100 0 1 last line");
    node = slot_node(kUserSearchSlot, "u_search_objs", 13);
    ASSERT_EQ(load_search_list(node, ":data2:user:usersrch.dat"), 1);
    EXPECT_STREQ(static_cast<Search_str*>(node->data)->next->name, "last line") << "kept without its line break";
}

TEST_F(SkyFiles, CityListsReachableForwardOnly)
{
    // A line is latitude, longitude and time zone, then the name, whose leading blanks are
    // skipped. Angles are degrees and minutes with a colon.
    put(program("data2/user/na_loc.dat"),
        "15 1\n 40:45 -73:58 5.0   New York\n 34:03 -118:15 8 Los Angeles\n 51:30 0:07 0 Unfinished");
    put(program("data2/user/eu_loc.dat"), "15 1\n 48:52 -2:20 -1 Paris\n");
    init_text_lists();
    dNode* first = Vt_lists[kCitiesSlot];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 4);
    EXPECT_EQ(first->type, 14);
    auto* cities = static_cast<City_buff*>(first->data)->records;
    EXPECT_STREQ(cities[0].name, "New York");
    EXPECT_NEAR(cities[0].latitude, (40 + 45 / 60.0) / kDeg, 1e-12);
    // The sign belongs to the whole angle: -73:58 is -(73 + 58/60), about -73.97 degrees, and not
    // -73 + 58/60.
    EXPECT_NEAR(cities[0].longitude, -(73 + 58 / 60.0) / kDeg, 1e-12);
    EXPECT_EQ(cities[0].time_zone, 5.0);
    EXPECT_STREQ(cities[1].name, "Los Angeles");
    EXPECT_EQ(cities[2].name, nullptr) << "a last line without a line break is not loaded";

    std::vector<int> ids;
    for (dNode* node = first; node; node = node->next) {
        ids.push_back(node->id);
        if (node != first) {
            // Nodes after the first have no back link, so code can walk this chain only from its
            // start.
            EXPECT_EQ(node->prev, nullptr);
        }
    }
    // All eight nodes exist although only two files were written, and the order is not numeric: 8
    // comes between 5 and 6. A list must be looked up by identifier, not by position.
    EXPECT_EQ(ids, (std::vector<int>{4, 5, 8, 6, 7, 9, 10, 11}));
    EXPECT_STREQ(static_cast<City_buff*>(find_node_by_id(first, 8)->data)->records[0].name, "Paris");
    // Teardown does not cover these two slots, so the test releases them here.
    free_skytext(kStarNamesSlot);
    free_skytext(kDsoNamesSlot);
}

TEST_F(SkyFiles, TheBuiltInCityListComesFromResources)
{
    // Makes a fixed 64-byte record: the numbers padded with blanks to 23 characters, the name from
    // there on, and zero bytes to the end. The loader can thus find the name by its position.
    auto record = [](const std::string& fields, const std::string& name) {
        std::string r = fields;
        r.resize(23, ' ');
        r += name;
        r.resize(64, '\0');
        return r;
    };
    ScratchResources resources;
    // The two resources skip number 140, and their records still run on into one list: Reykjavik
    // follows Tokyo directly.
    resources.add(FourCC("EgPl"), 139, record(" -33:52 -151:12 -10", "Sydney") + record(" 35:41 -139:41 -9", "Tokyo"));
    resources.add(FourCC("EgPl"), 141, record(" 64:08 21:56 0", "Reykjavik"));
    Vt_lists[kCitiesSlot] = init_node("cities", 14, 0);
    // The node gets identifier 11 and the load gets no file path, so the cities are taken from the
    // resources. The identifier is also what teardown frees the list by.
    Vt_lists[kCitiesSlot]->id = 11;
    ASSERT_EQ(load_cities_list(Vt_lists[kCitiesSlot], nullptr), 1);
    auto* cities = static_cast<City_buff*>(Vt_lists[kCitiesSlot]->data)->records;
    EXPECT_STREQ(cities[0].name, "Sydney");
    EXPECT_NEAR(cities[0].latitude, -(33 + 52 / 60.0) / kDeg, 1e-12);
    EXPECT_EQ(cities[1].time_zone, -9);
    EXPECT_STREQ(cities[2].name, "Reykjavik");
    EXPECT_EQ(cities[3].name, nullptr);
}

TEST_F(SkyFiles, SurfaceFeatureLabels)
{
    // Flags, identifier, colour, longitude and latitude come first, the label's offsets next to
    // last, then a short name without blanks and the full text, which may contain them.
    put(program("data2/misc/erthlabl.txt"),
        "32 1\n8 5 70 -12.3 45.6 0 10 -4 HOMEPLACEX   Home place\n3 6 71 100 -20 1 0 0 Crater Big crater\n");
    load_planet_labels(2, "erthlabl.txt");
    Feature_label_str* f = Planet_features[2];
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->feature_flags, 8);
    EXPECT_EQ(f->feature_id, 10005);
    EXPECT_EQ(f->colour, 70);
    EXPECT_EQ(f->feature_longitude, 120) << "-10 x the value rounded";
    // Latitude keeps its sign, where longitude changes it, and is also ten times the whole
    // degrees: 45.6 gives 450.
    EXPECT_EQ(f->feature_latitude, 450);
    EXPECT_EQ(f->label_dx, 10);
    EXPECT_EQ(f->label_dy, -4) << "negative numbers round like positive ones";
    // The short name holds at most 8 characters, so the 10 in the file are cut.
    EXPECT_STREQ(f->short_name, "HOMEPLAC");
    EXPECT_STREQ(f->text, "Home place");
    ASSERT_NE(f->next, nullptr);
    EXPECT_STREQ(f->next->text, "Big crater");
    ASSERT_NE(f->next->next, nullptr);
    EXPECT_EQ(f->next->next->text, nullptr) << "the list ends with an empty record";
}

TEST_F(SkyFiles, SineTable)
{
    std::string text;
    // 361 lines of 5 values make 1805 entries in steps of 0.1 degree, from 0 to 180.4. The index
    // is therefore ten times the angle: entry 900 is the sine of 90 degrees.
    for (int line = 0; line < 361; ++line) {
        for (int k = 0; k < 5; ++k)
            text += std::to_string(std::sin((line * 5 + k) * 0.1 / kDeg)) + ",";
        text += "\n";
    }
    put(program("data2/misc/sintable.dat"), text);
    ASSERT_EQ(load_trig_table(), 1);
    EXPECT_NEAR(Trig_table[900], 1.0, 1e-6);
    EXPECT_NEAR(Trig_table[1804], std::sin(180.4 / kDeg), 1e-6);

    testing::internal::CaptureStderr();
    // Three values are too few. The failed load must also clear the table of the earlier success,
    // so that a non-null pointer means a complete table.
    put(program("data2/misc/sintable.dat"), "0,1,2\n");
    EXPECT_EQ(load_trig_table(), 0);
    EXPECT_EQ(Trig_table, nullptr);
    // The text is not checked, but the capture has to be ended so that standard error is restored.
    testing::internal::GetCapturedStderr();
}
