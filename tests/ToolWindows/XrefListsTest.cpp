// The cross-reference lists of the user's files: a list file read, changed and written back
// reads the same again; a damaged list is said once and set aside, and what is sound of it or
// the installed copy is read; a stub that climbs out of its folder is never taken and deletes
// nothing; the chooser opens the chosen entry and deletes one only after asking.
#include "PlannedClicks.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/LISTS.h"
#include "MacSrc/STUBS_MODALS.h"
#include "Support/ScopedGlobal.h"
#include "ToolWindows/FIO_XREF_WINDOW.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::string>>;

// Each test here writes list files into the program or user folder, has the loader read them into
// the program's global lists, then compares those lists and the files on disk with what is
// expected.
class XrefLists : public PlannedClicksTable {
protected:
    // Asks for index 0, 1, 2 and so on until get_xref gives null, so the result keeps the list's
    // order, and a list with no entries gives an empty vector. The strings are copied, so a result
    // can still be compared after the list has been changed or freed.
    static Entries entries(long id)
    {
        Entries out;
        for (long i = 0; File_xref_str* entry = get_xref(i, id); ++i)
            out.emplace_back(entry->stub, entry->title);
        return out;
    }
    // Adds the header line "34 1" itself, so callers give the entry lines alone. The lines go
    // through as given, with their line ends, extra blanks and bad stubs, because those are what
    // the tests are about.
    void put_comet_list(const std::string& lines) const
    {
        put_program_file("data2/genorbs/cometxr.txt", "34 1\n" + lines);
    }
    // The chooser of list `id` run through the planned clicks.
    static char* choose(long id, std::deque<short> clicks)
    {
        plan(std::move(clicks));
        // Static, so the buffer still exists when a caller looks at the returned pointer after
        // this function has ended.
        static char path[256];
        return get_xref_file_nameX("Comets", "data2:genorbs:comets:", path, ".orb", id);
    }
};

TEST_F(XrefLists, AListChangedAndWrittenReadsTheSameAgain)
{
    // Leading blanks before a title go, a long title is cut to 34 characters, and lines end
    // with LF, CR LF or CR.
    put_comet_list("halley 1P/Halley\r\nencke    2P/Encke\nlong A title far longer than thirty-four characters\r"
                   "hale Hale-Bopp\n");
    ASSERT_NE(load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets), nullptr);
    // "A title far longer than " takes 24 characters and "thirty-fou" ten more, so the third title
    // stops at exactly 34. The titles of halley and encke show no trace of the CR or of the extra
    // blanks.
    const Entries read = {{"halley", "1P/Halley"},
                          {"encke", "2P/Encke"},
                          {"long", "A title far longer than thirty-fou"},
                          {"hale", "Hale-Bopp"}};
    EXPECT_EQ(entries(kXrefComets), read);

    dNode* list = xref_list_node(kXrefComets);
    // The stub is new and the title is not, so it is the title that makes this a duplicate. Taking
    // the title of the last entry shows that the search goes to the end of the list.
    EXPECT_EQ(add_xref_entry(list, "tuttle", "Hale-Bopp"), 0) << "a title listed already, the last one";
    EXPECT_EQ(add_xref_entry(list, "two words", "Two words"), 0) << "a stub with a blank would split on reading";
    EXPECT_EQ(add_xref_entry(list, "", "Nameless"), 0);
    EXPECT_EQ(add_xref_entry(nullptr, "x", "X"), 0);
    // None of the four refused calls may have changed the list, not even by a partial entry.
    EXPECT_EQ(entries(kXrefComets), read);
    EXPECT_EQ(add_xref_entry(list, "tempel1", "9P/Tempel"), 1);

    // Four entries were read and one was added, so the valid indices are 0 to 4 and 5 is the first
    // one outside.
    EXPECT_EQ(remove_xref_entry(5, kXrefComets), 0) << "past the end nothing goes";
    EXPECT_EQ(entries(kXrefComets).size(), 5u);
    EXPECT_EQ(remove_xref_entry(-3, kXrefComets), 1) << "a negative index is the first";
    // Indices count from the list as it is now. With halley gone the order is encke, long, hale,
    // tempel1, so index 2 takes hale.
    EXPECT_EQ(remove_xref_entry(2, kXrefComets), 1);
    const Entries changed = {
        {"encke", "2P/Encke"}, {"long", "A title far longer than thirty-fou"}, {"tempel1", "9P/Tempel"}};
    ASSERT_EQ(entries(kXrefComets), changed);

    ASSERT_EQ(write_xref_file("data2:genorbs:cometxr.txt", kXrefComets), 1);
    // Writing puts one blank between stub and title and ends each line with LF, whatever the file
    // that was read looked like. The cut title is written cut, so a second reading gives the same
    // 34 characters.
    EXPECT_EQ(user_file("data2/genorbs/cometxr.txt"),
              "34 1\nencke 2P/Encke\nlong A title far longer than thirty-fou\ntempel1 9P/Tempel\n");
    // The list in memory is freed and its slot cleared before the file is loaded again. Otherwise
    // the comparison below could pass on the old entries without the written file having been read
    // properly.
    free_all_xref_lists(Vt_lists[kXrefSlot]);
    Vt_lists[kXrefSlot] = nullptr;
    ASSERT_NE(load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets), nullptr);
    EXPECT_EQ(entries(kXrefComets), changed);

    // Removing the only entry leaves an empty list whose file holds the header alone.
    put_program_file("data2/events/eventsxr.txt", "34 1\nmoons Jupiter's moons\n");
    load_file_xref(Dirs[kDirEvents], "eventsxr.txt", kXrefEvents);
    ASSERT_EQ(remove_xref_entry(0, kXrefEvents), 1);
    // An empty list gives null at index 0 already, which is also what ends the loop in entries().
    EXPECT_EQ(get_xref(0, kXrefEvents), nullptr);
    ASSERT_EQ(write_xref_file("data2:events:eventsxr.txt", kXrefEvents), 1);
    EXPECT_EQ(user_file("data2/events/eventsxr.txt"), "34 1\n");
}

TEST_F(XrefLists, AMissingOrForeignListFileIsRefused)
{
    EXPECT_EQ(load_file_xref(Dirs[kDirGenOrbs], "astxr.txt", kXrefAsteroids), nullptr);
    ASSERT_FALSE(gPlan.shown.empty());
    EXPECT_NE(gPlan.shown.front().find("astxr.txt"), std::string::npos) << "the missing file is named";
    // The entry line has the usual shape, but the header is "12 2" where the lists of the other
    // tests have "34 1". The header alone is enough to refuse the file.
    put_program_file("data2/genorbs/astxr.txt", "12 2\nceres Ceres\n");
    EXPECT_EQ(load_file_xref(Dirs[kDirGenOrbs], "astxr.txt", kXrefAsteroids), nullptr);
    // No asteroid list could be loaded, so there is nothing to show and the window is not opened.
    EXPECT_EQ(open_xref_window(State, win::file_xref, kXrefAsteroids, 0), 0);
    EXPECT_EQ(open_xref_window(State, win::file_xref, 5, 0), 0) << "no list 5";
    // Neither of the two refused calls may leave the window open behind it.
    EXPECT_EQ(win_open(win::file_xref), 0);
}

TEST_F(XrefLists, AStubThatClimbsOutOfItsFolderIsRefusedAndNothingIsDeleted)
{
    // The file a delete of "../../secret" would reach from the comet folder.
    put_program_file("data2/secret.orb", "keep");
    // From data2/genorbs/comets two steps up lead to data2, so "../../secret" with ".orb" added
    // would be data2/secret.orb. The file is laid in both the program's and the user's tree, and
    // the end of the test looks at both.
    const fs::path users_secret = root_ / "user" / "data2" / "secret.orb";
    fs::create_directories(users_secret.parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the list is loaded.
    std::ofstream(users_secret) << "keep";
    // One stub climbs with slashes and one with colons, where a doubled colon in a Mac path means
    // the folder above. The sound third line must be kept although it follows two refused ones.
    put_comet_list("../../secret Secret\n::secret Also secret\nok Fine\n");
    load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets);
    EXPECT_EQ(entries(kXrefComets), (Entries{{"ok", "Fine"}}));
    ASSERT_EQ(gPlan.shown.size(), 1u) << "the file with the refused lines is said, once";
    EXPECT_NE(gPlan.shown.front().find("cometxr.txt"), std::string::npos);
    // Adding applies the same rule as reading, so a stub that the loader would refuse cannot enter
    // the list this way either. A path from the root is refused like one that climbs.
    EXPECT_EQ(add_xref_entry(xref_list_node(kXrefComets), "../../secret", "Secret"), 0);
    EXPECT_EQ(add_xref_entry(xref_list_node(kXrefComets), "/tmp/secret", "Secret"), 0);

    // A writable array and not a literal, since install_xref_file may shorten the stub in place,
    // as the event test further down shows.
    char stub[] = "..:..:secret.orb";
    EXPECT_EQ(install_xref_file(State, stub, "Secret", kXrefComets), 0);
    EXPECT_EQ(entries(kXrefComets), (Entries{{"ok", "Fine"}}));
    EXPECT_TRUE(fs::exists(users_secret));
    EXPECT_TRUE(fs::exists(root_ / "program" / "data2" / "secret.orb"));
}

// A list of the user's that cannot be read as a list (zeroed, emptied, random bytes) is said once
// and set aside whole, and the copy installed with the program is read in its place; the next
// read says nothing more.
TEST_F(XrefLists, AUsersListThatIsNoListIsSetAsideForTheInstalledOne)
{
    struct List {
        long id;
        const char* path;
    };
    // The bytes come from a formula, so a failing run can be repeated with the same damage: the
    // first is 13, the second (7919 + 13) % 251 = 151, the third 38.
    std::string random(300, '\0');
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Four lists times three kinds of damage make twelve rounds. The damages are 200, 0 and 300
    // bytes long, so the size printed by a failing check tells which one it was.
    for (const List list :
         {List{kXrefComets, "data2/genorbs/cometxr.txt"}, List{kXrefAsteroids, "data2/genorbs/astxr.txt"},
          List{kXrefSpacecraft, "data2/genorbs/spccrxr.txt"}, List{kXrefEvents, "data2/events/eventsxr.txt"}})
        for (const std::string& damage : {std::string(200, '\0'), std::string(), random}) {
            // The same user path is damaged three times in a row, and a file is said once, so what
            // was said is forgotten before each round. Without that, the check for exactly one
            // message would fail from the second damage on.
            forget_said_files();
            gPlan = Planned_clicks{};
            put_program_file(list.path, "34 1\nmine Installed entry\n");
            const fs::path users = root_ / "user" / list.path;
            fs::create_directories(users.parent_path());
            // Binary mode keeps the bytes as they are; a text stream may translate line ends on
            // some platforms, and the file set aside is compared byte for byte below.
            std::ofstream(users, std::ios::binary) << damage;
            const fs::path aside = users.string() + ".damaged";
            // Clears the copy set aside in the round before, so the comparison below sees the one
            // made in this round.
            fs::remove(aside);
            testing::internal::CaptureStderr();
            load_file_xref(xref_folder(list.id), xref_file_name(list.id), list.id);
            EXPECT_EQ(entries(list.id), (Entries{{"mine", "Installed entry"}})) << list.path;
            // The first read has moved the user's file away, so this one finds the installed copy.
            // It is here to show that no second message comes.
            load_file_xref(xref_folder(list.id), xref_file_name(list.id), list.id);
            // The text is dropped; capturing keeps it out of the test's output. The capture has to
            // end before the ASSERT below, which may leave the function, because Google Test
            // allows one stderr capture at a time.
            testing::internal::GetCapturedStderr();
            ASSERT_EQ(gPlan.shown.size(), 1u) << list.path << " " << damage.size();
            EXPECT_NE(gPlan.shown.front().find(users.string()), std::string::npos) << gPlan.shown.front();
            EXPECT_EQ(user_file(std::string(list.path) + ".damaged"), damage) << list.path;
            // Nothing could be kept from the damaged file, so no new user file is written. A
            // partly damaged list differs in this, as the next test shows.
            EXPECT_FALSE(fs::exists(users)) << list.path;
        }
}

// A list partly damaged gives the entries that can be read; the user's copy is said once, set
// aside whole and written anew from them.  An installed copy partly damaged is read the same
// way and left as it is.
TEST_F(XrefLists, APartlyDamagedListKeepsWhatCanBeRead)
{
    // In each case the halley line is sound and comes first, so it is the entry that must survive
    // whatever the loader makes of the rest.
    const struct {
        const char* what;
        std::string lines;
    } cases[] = {
        {"cut in its last line", "halley 1P/Halley\nencke 2P/En"},
        {"a line of control bytes", "halley 1P/Halley\n\x01\x02\x7f\x03\nencke 2P/Encke\n"},
        {"a stub without a title", "halley 1P/Halley\nlonely\nencke 2P/Encke\n"},
        {"a stub with a folder in it", "halley 1P/Halley\ncomets:encke 2P/Encke\n"},
    };
    for (const auto& c : cases) {
        forget_said_files();
        gPlan = Planned_clicks{};
        const fs::path users = root_ / "user" / "data2" / "genorbs" / "cometxr.txt";
        fs::create_directories(users.parent_path());
        std::ofstream(users, std::ios::binary) << "34 1\n" + c.lines;
        fs::remove(users.string() + ".damaged");
        testing::internal::CaptureStderr();
        load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets);
        testing::internal::GetCapturedStderr();
        const Entries read = entries(kXrefComets);
        // Must stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(read.empty()) << c.what;
        EXPECT_EQ(read.front(), (std::pair<std::string, std::string>{"halley", "1P/Halley"})) << c.what;
        EXPECT_EQ(gPlan.shown.size(), 1u) << c.what;
        // The copy set aside has the bytes as they were before loading, bad lines included, so
        // nothing the user had is lost.
        EXPECT_EQ(user_file("data2/genorbs/cometxr.txt.damaged"), "34 1\n" + c.lines) << c.what;
        // The expected file is built from the entries that were read, so file and memory must
        // agree. Which entries follow halley is left open by this loop; what was kept must also
        // have been written.
        std::string written = "34 1\n";
        for (const auto& [stub, title] : read)
            written += stub + " " + title + "\n";
        EXPECT_EQ(user_file("data2/genorbs/cometxr.txt"), written) << c.what;
    }

    forget_said_files();
    gPlan = Planned_clicks{};
    // The last case left a newly written user's copy, which would be read in place of the
    // installed one.
    fs::remove(root_ / "user" / "data2" / "genorbs" / "cometxr.txt");
    put_comet_list("halley 1P/Halley\nencke 2P/En");
    testing::internal::CaptureStderr();
    load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets);
    // Reading the damaged installed copy again must not bring a second message.
    load_file_xref(Dirs[kDirGenOrbs], "cometxr.txt", kXrefComets);
    testing::internal::GetCapturedStderr();
    // "encke 2P/En" has a stub and a title but no line end, so it counts as cut off and is dropped
    // rather than taken with a shortened title.
    EXPECT_EQ(entries(kXrefComets), (Entries{{"halley", "1P/Halley"}}));
    EXPECT_EQ(gPlan.shown.size(), 1u);
    // Reading an installed copy leaves no traces: no user's file is made from the kept entries,
    // and nothing is set aside next to the installed one.
    EXPECT_FALSE(fs::exists(root_ / "user" / "data2" / "genorbs" / "cometxr.txt"));
    EXPECT_FALSE(fs::exists(root_ / "program" / "data2" / "genorbs" / "cometxr.txt.damaged"));
}

TEST_F(XrefLists, TheChooserOpensTheChosenEntry)
{
    put_comet_list("halley 1P/Halley\nencke 2P/Encke\n");
    char path[256] = {};
    // One planned answer, and no row is clicked before it, so the entry opened is the one the
    // chooser selected by itself.
    plan({1});
    char* stub = get_xref_file_nameX("Comets", "data2:genorbs:comets:", path, ".orb", kXrefComets);
    ASSERT_NE(stub, nullptr);
    EXPECT_STREQ(stub, "halley") << "the first row is selected when the chooser opens";
    // The path is the folder given, then the stub, then the extension, while the return value is
    // the bare stub.
    EXPECT_STREQ(path, "data2:genorbs:comets:halley.orb");
    EXPECT_EQ(choose(kXrefComets, {}), nullptr) << "headless with no input left the chooser ends as cancelled";
}

TEST_F(XrefLists, TheChooserDeletesAnEntryWithItsFileOnlyAfterAsking)
{
    // The test compares the question word for word, so it puts a known text in the message slot
    // for its own duration. The cast only fits the slot's type; nothing may write through it, as
    // it points to a literal.
    const Scoped_global<char*> question(Mess[325], const_cast<char*>("Delete this entry and its file?"));
    put_comet_list("mine My comet\nencke 2P/Encke\n");
    // The name follows the same rule of folder, stub and extension, so this is the file that
    // belongs to the entry "mine".
    const fs::path users_orbit = root_ / "user" / "data2" / "genorbs" / "comets" / "mine.orb";
    fs::create_directories(users_orbit.parent_path());
    std::ofstream(users_orbit) << "12 2\n";

    // Delete, then No: nothing changes; Delete, then Yes: the entry and the user's file go; Cancel.
    EXPECT_EQ(choose(kXrefComets, {4, 2, 4, 1, 2}), nullptr);
    // Two presses of Delete give two questions, so a first answer of No does not carry over to the
    // second press.
    EXPECT_EQ(gPlan.shown,
              (std::vector<std::string>{"Delete this entry and its file?", "Delete this entry and its file?"}));
    // No row was clicked, so both presses concern "mine", the row selected at opening.
    EXPECT_EQ(entries(kXrefComets), (Entries{{"encke", "2P/Encke"}}));
    EXPECT_FALSE(fs::exists(users_orbit));
    // The list was installed in the program's folder, and the changed list is written to the
    // user's folder.
    EXPECT_EQ(user_file("data2/genorbs/cometxr.txt"), "34 1\nencke 2P/Encke\n");
    EXPECT_EQ(win_open(win::file_xref), 0);
    EXPECT_EQ(xrefListHdl, nullptr) << "the list box goes with the window";
}

TEST_F(XrefLists, TheLoaderWindowAsksBeforeItDeletes)
{
    const Scoped_global<char*> question(Mess[325], const_cast<char*>("Delete this entry and its file?"));
    put_program_file("data2/events/eventsxr.txt", "34 1\nnight A night\nday A day\n");
    put_program_file("data2/events/night.sta", "installed");
    ASSERT_EQ(open_xref_window(State, win::file_xref, kXrefEvents, 0), 1);
    // The message is built by hand and given straight to the window's procedure, as an item
    // message for gadget 4, the same number that deletes in the chooser.
    Message_str message{};
    message.type = message_kind::item;
    message.gadget = 4;
    // The same message is sent twice, answered first with 2 for No and then with 1 for Yes. Each
    // round plans its answer before the call, because the question is asked during it.
    for (short answer : {2, 1}) {
        plan({answer});
        process_file_xref_loader_window(State, &message, win::file_xref);
    }
    EXPECT_EQ(gPlan.shown.size(), 2u);
    // Had No also deleted, "day" would be gone too: two rounds, but one entry removed.
    EXPECT_EQ(entries(kXrefEvents), (Entries{{"day", "A day"}})) << "the first answer was no";
    EXPECT_TRUE(fs::exists(root_ / "program/data2/events/night.sta")) << "an installed file stays";
    // Rows count from 0, so the bottom bound equals the number of rows; the list box has followed
    // the removal.
    EXPECT_EQ((*xrefListHdl)->dataBounds.bottom, 1);
    fake_message(State, win::file_xref, message_kind::window, kCloseRequest);
    EXPECT_EQ(win_open(win::file_xref), 0);
    EXPECT_EQ(xrefListHdl, nullptr);
}

TEST_F(XrefLists, RegisteringAnEventCutsItsExtensionAndShowsItInTheOpenList)
{
    put_program_file("data2/events/eventsxr.txt", "34 1\ngal_jup Jupiter's moons\n");
    ASSERT_EQ(open_xref_window(State, win::file_xref, kXrefEvents, 1), 1);
    EXPECT_EQ(Event_flags, 1);
    // Has to be a writable array, because ".sta" is cut off in the caller's own buffer, which the
    // check after the call reads.
    char stub[] = "eclipse.sta";
    ASSERT_EQ(install_xref_file(State, stub, "The eclipse", kXrefEvents), 1);
    EXPECT_STREQ(stub, "eclipse");
    // The new entry goes to the end of the list and is on disk as soon as the call returns, with
    // the shortened stub.
    EXPECT_EQ(user_file("data2/events/eventsxr.txt"), "34 1\ngal_jup Jupiter's moons\neclipse The eclipse\n");
    ASSERT_NE(xrefListHdl, nullptr);
    EXPECT_EQ((*xrefListHdl)->dataBounds.bottom, 2) << "the open list shows the new entry";
    // The result is the index of the selected row, here the first. Null may be passed when the
    // row's text is not wanted.
    EXPECT_EQ(get_listbox_selectionX(win::file_xref, 5, nullptr), 0);
    char row[100];
    // Row 0 is deselected before row 1 is selected, so one row alone is selected and the answer is
    // clear. A Cell names the row first, so Cell{1, 0} is the second row of the first column.
    LSetSelect(false, Cell{0, 0}, xrefListHdl);
    LSetSelect(true, Cell{1, 0}, xrefListHdl);
    EXPECT_EQ(get_listbox_selectionX(win::file_xref, 5, row), 1);
    EXPECT_STREQ(row, "The eclipse");
}

}  // namespace
