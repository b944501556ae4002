// The help link editor: a page without links starts an empty table that grows by a record, a
// field edited and saved comes back when the page is loaded again (from the user's copy of the
// help file, the installed one untouched), a failed save keeps the old file and the edit,
// records deleted from either end, and unsaved edits offered for saving before another page.
#include "HelpFixture.h"

#include "Support/BoxProbe.h"

namespace {

// Drives the help link editor through its item handler and checks the outcome in the editor's
// globals, its window's fields and the help files on disk. Each test starts with a page 3 of three
// links and a page 4 of none. SetEditHelpInfo loads a page's link table and selects a record by
// zero-based index, DoEditHelpItem works on that record, and a save writes the table to the user's
// folder. The tests then decode the user's copy or load the page again.
class Editor : public HelpTest {
protected:
    // The base class has already written an empty orvel.hlp, which this one replaces. The links
    // lead to pages 4, 5 and 6 in that order, so a record's page tells which one is left after a
    // deletion.
    void SetUp() override
    {
        HelpTest::SetUp();
        HyperLinkRec a = page_link(1, 4), b = page_link(1, 5), c = page_link(1, 6);
        write_help_file("orvel.hlp",
                        {page(3, "Three links", {{"x", true}, {" "}, {"y", true}, {" "}, {"z", true}}, {a, b, c}),
                         page(4, "No links", {{"Plain text."}}), page(5, "Five", {{"5"}}), page(6, "Six", {{"6"}})});
        // Read after the file is written and before any edit, so that a later comparison shows
        // whether a save touched it.
        installed_ = contents(program("docs/orvel.hlp"));
        open_windowX(State, win::edit_help, 1, 2, nullptr);
    }

    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The link table stored for a page in the help file at the path.
    static std::vector<UInt8> stored_links(const std::filesystem::path& path, short page)
    {
        std::string bytes = contents(path);
        std::vector<ResourceRecord> records;
        // A file that does not decode gives the same empty table as a page without a HypL record,
        // so a caller checks the size before reading a byte.
        if (!DecodeResourceFile(std::span<const UInt8>(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()),
                                records))
            return {};
        for (const ResourceRecord& record : records)
            if (record.type == FourCC("HypL") && record.id == page + kPageIdOffset)
                return record.data;
        return {};
    }

    // The value goes into the field first and the handler runs second, since its event is null and
    // it gets nothing but the item number.
    static void type_number(short item, long value)
    {
        set_int_edit_valueX(win::edit_help, item, value);
        DoEditHelpItem(nullptr, item);
    }

    std::string installed_;
};

TEST_F(Editor, APageWithoutLinksGrowsARecordThatIsSavedAndReadBack)
{
    SetEditHelpInfo(1, 4, 0);
    EXPECT_NE(gEditHelpHyper, nullptr);
    EXPECT_EQ(gEditHelpNumLinks, 0);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditNumber), 0);
    DoEditHelpItem(nullptr, kEditAppend);
    EXPECT_EQ(gEditHelpNumLinks, 1);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditNumber), 1) << "record 1 of 1";
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditCount), 1);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditFile), 1) << "a blank record names the page's file";
    EXPECT_EQ(gChangedHelp, 1);

    ASSERT_EQ(SaveEditHelpHyper(), 1);
    EXPECT_EQ(gChangedHelp, 0);
    EXPECT_EQ(stored_links(user("docs/orvel.hlp"), 4).size(), size_t(kHyperLinkSize));
    EXPECT_EQ(contents(program("docs/orvel.hlp")), installed_) << "the installed help file stays as it was";
}

TEST_F(Editor, AnEditedLinkSavedComesBackWithThePage)
{
    // Index 1 is the second record, which the number field shows as 2.
    SetEditHelpInfo(1, 3, 1);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditNumber), 2);
    type_number(kEditPage, 6 + kPageIdOffset);
    EXPECT_EQ(gChangedHelp, 1);
    DoEditHelpItem(nullptr, kEditNext);
    EXPECT_EQ(gChangedHelp, 1) << "stepping to another record keeps the edit";
    DoEditHelpItem(nullptr, kEditSave);
    EXPECT_EQ(gChangedHelp, 0);

    // Without dropping the table in memory, the reload below could show the edit even if the file
    // lacked it.
    forget_edit_help_table();
    show_helpX(3, 1, nullptr, 1);
    EXPECT_EQ(link_of(gHyper, 1).page, 6 + kPageIdOffset) << "the help window reads the user's copy";
    // The link was written with start -1. The pieces "x", " ", "y" put the second underlined run
    // at offset 2, and showing the page binds the link there.
    EXPECT_EQ(link_of(gHyper, 1).start, 2) << "and binds it as before";
    SetEditHelpInfo(1, 3, 1);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditPage), 6 + kPageIdOffset);
}

TEST_F(Editor, AFailedSaveKeepsTheOldFileAndTheEdit)
{
    // The user's folder has no docs yet, and a plain file of that name stops the save from
    // creating one.
    std::ofstream(user("docs")) << "a file where the folder would be";
    SetEditHelpInfo(1, 3, 0);
    type_number(kEditAction, 0);
    EXPECT_EQ(SaveEditHelpHyper(), 0);
    EXPECT_EQ(gChangedHelp, 1);
    EXPECT_EQ(contents(program("docs/orvel.hlp")), installed_);
    EXPECT_EQ(link_of(gEditHelpHyper, 0).action, 0) << "the edit is still there to save";
}

TEST_F(Editor, DeletingARecordShowsItsNeighbour)
{
    SetEditHelpInfo(1, 3, 2);
    DoEditHelpItem(nullptr, kEditDelete);
    EXPECT_EQ(gEditHelpNumLinks, 2);
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditNumber), 2) << "record 2 of 2";
    EXPECT_EQ(get_int_edit_valueX(win::edit_help, kEditCount), 2);
    // The table must still hold two links here: the two deletions below reach 0 from 2, but would
    // leave 1 of a fresh 3.
    SetEditHelpInfo(1, 3, 0);
    DoEditHelpItem(nullptr, kEditDelete);
    EXPECT_EQ(gEditHelpLinkNum, 0);
    EXPECT_EQ(link_of(gEditHelpHyper, 0).page, 5 + kPageIdOffset) << "the former second record is first";
    DoEditHelpItem(nullptr, kEditDelete);
    EXPECT_EQ(gEditHelpNumLinks, 0);
    DoEditHelpItem(nullptr, kEditDelete);
    EXPECT_EQ(gEditHelpNumLinks, 0) << "nothing to delete";
    EXPECT_EQ(gEditHelpLinkNum, 0);
}

TEST_F(Editor, UnsavedEditsAreOfferedForSavingBeforeAnotherPage)
{
    SetEditHelpInfo(1, 3, 0);
    type_number(kEditFile, 2);
    gProbe = Box_probe{};
    gProbe.click_item = 1;  // save
    gPreviousFilter = SetEventFilter(probe_boxes);
    SetEditHelpInfo(1, 4, 0);
    SetEventFilter(gPreviousFilter);
    EXPECT_EQ(gProbe.boxes, 1);
    EXPECT_NE(gProbe.text.find("Save the changes"), std::string::npos) << gProbe.text;
    EXPECT_EQ(gEditHelpPageID, 4) << "the other page is loaded";
    // ASSERT, not EXPECT, because the next line indexes byte 7, which an empty table does not
    // have.
    ASSERT_EQ(stored_links(user("docs/orvel.hlp"), 3).size(), size_t(3 * kHyperLinkSize));
    EXPECT_EQ(stored_links(user("docs/orvel.hlp"), 3)[7], 2) << "the edited file field was saved";

    type_number(kEditStart, 0);  // no record: nothing changes
    EXPECT_EQ(gChangedHelp, 0);
    show_helpX(5, 1, nullptr, 1);
    EXPECT_EQ(gEditHelpPageID, 4) << "showing other pages alone asks nothing";
}

}  // namespace
