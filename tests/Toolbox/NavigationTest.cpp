// The file dialogs and the colour picker, whose layouts come from the program's resource file
// (Resources/toolbox.r built into vantrel.rsrc), opened, used and closed by script lines: the
// type filter and the object filter, choosing, cancelling, the proposed name, the replace
// question, the event procedure, and the picker's fields and sliders.
#include "HeadlessDesktop.h"
#include "TestSupport.h"

#include "Toolbox/NavFolders.h"
#include "Toolbox/Resources.h"

#include <algorithm>

namespace {

// Each dialog test queues its script lines with feed first and only then opens the dialog, because
// the call does not return until the dialog has closed; the reply record is checked afterwards.
// SetUp starts the headless desktop, opens the resource file that holds the layouts and fills a
// temporary folder with small files, one of them hidden and one in a subfolder. The listing test
// skips the dialog and asks for the folder's entries directly. A type list is a handle that the
// test itself must dispose of.
class NavigationTest : public HeadlessDesktop {
protected:
    void SetUp() override
    {
        HeadlessDesktop::SetUp();
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        // A failed assertion here keeps the test body from running, so no dialog is opened without
        // its layouts.
        ASSERT_NE(resources_, -1);
        // All the files hold the same text, so only their names can tell the listing and the
        // dialogs what type they are.
        for (const char* name : {"a.sta", "b.orb", "notes.txt", ".hidden.sta", "sub/c.sta"}) {
            std::filesystem::create_directories((folder_ / name).parent_path());
            WriteText(folder_ / name, "x");
        }
    }
    void TearDown() override
    {
        // The reverse of SetUp: the resource file is closed while the desktop is still up.
        CloseResFile(resources_);
        HeadlessDesktop::TearDown();
    }

    FSSpec folder_spec() const
    {
        FSSpec spec;
        PathToFSSpec(folder_.path(), &spec);
        return spec;
    }
    static NavDialogOptions options(const char* proposedName = "")
    {
        NavDialogOptions o;
        NavGetDefaultDialogOptions(&o);
        // Each copy takes the whole 256 bytes of a Pascal string, the length byte and up to 255
        // characters.
        std::memcpy(o.savedFileName, PString(proposedName).bytes, 256);
        std::memcpy(o.message, PString("Choose a saved sky").bytes, 256);
        return o;
    }
    // Builds the list in a cleared handle, so the fields not set here are zero. The caller owns
    // the handle.
    static NavTypeListHandle types(std::initializer_list<OSType> list)
    {
        auto h = reinterpret_cast<NavTypeListHandle>(NewHandleClear(sizeof(NavTypeList)));
        (**h).osTypeCount = short(list.size());
        std::copy(list.begin(), list.end(), (**h).osType);
        return h;
    }
    std::filesystem::path chosen(const NavReplyRecord& reply) const
    {
        std::filesystem::path path;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(FSSpecToPath(reply.selection, path), noErr);
        return path;
    }

    TempFolder folder_;
    short resources_ = -1;
};

// Keeps the order of the entries, so comparing the result also checks how the listing is sorted.
std::vector<std::string> labels(const std::vector<NavEntry>& entries)
{
    std::vector<std::string> out;
    for (const NavEntry& e : entries)
        out.push_back(NavEntryLabel(e));
    return out;
}

Boolean only_orbits(NavObjectItem* item, void* info, void*, NavFilterModes)
{
    auto* details = static_cast<NavFileOrFolderInfo*>(info);
    return details->isFolder || details->finderInfo.fdType == FourCC(" orb") || item->descriptorType != typeFSS;
}

TEST_F(NavigationTest, TheTypeListOrTheFilterChooseTheFilesShown)
{
    NavTypeListHandle states = types({FourCC("VTST")});
    // The folder stays in the list although it matches no type, while .hidden.sta is left out
    // although its ending is that of a.sta.
    EXPECT_EQ(labels(ListNavFolder(folder_.path(), NavChoice{*states, nullptr, nullptr})),
              (std::vector<std::string>{"sub/", "a.sta"}));
    EXPECT_EQ(labels(ListNavFolder(folder_.path(), NavChoice{nullptr, nullptr, nullptr})),
              (std::vector<std::string>{"sub/", "a.sta", "b.orb", "notes.txt"}))
        << "no type list: every file but the hidden one";
    // The two rules disagree on purpose: a.sta is in the type list but fails the filter, and b.orb
    // the other way round, so the result shows which one decided.
    EXPECT_EQ(labels(ListNavFolder(folder_.path(), NavChoice{*states, only_orbits, nullptr})),
              (std::vector<std::string>{"sub/", "b.orb"}))
        << "a filter replaces the type list";
    DisposeHandle(reinterpret_cast<Handle>(states));
}

TEST_F(NavigationTest, OpeningGoesIntoFoldersAndChoosesAFile)
{
    NavTypeListHandle states = types({FourCC("VTST")});
    NavDialogOptions o = options();
    FSSpec start = folder_spec();
    NavReplyRecord reply;
    // Row 1 is "sub/": enter it, then choose its only file.
    feed("wait 2\nkey down\nwait 2\nkey return\nwait 2\nkey down\nwait 2\nkey return");
    ASSERT_EQ(NavGetFile(&start, &reply, &o, nullptr, nullptr, nullptr, states, nullptr), noErr);
    EXPECT_TRUE(reply.validRecord);
    EXPECT_EQ(chosen(reply), folder_ / "sub/c.sta");
    EXPECT_EQ(reply.fileType, FourCC("VTST"));

    NavReplyRecord cancelled;
    // A row is selected before Escape, so the test also shows that a selection alone is not a
    // choice.
    feed("wait 2\nkey down\nwait 2\nkey escape");
    ASSERT_EQ(NavGetFile(nullptr, &cancelled, &o, nullptr, nullptr, nullptr, states, nullptr), noErr)
        << "a cancelled dialog still ran";
    // Cancelling returns noErr as well, so a caller must look at validRecord before it uses the
    // selection.
    EXPECT_FALSE(cancelled.validRecord);
    EXPECT_EQ(FrontWindow(), nullptr);
    DisposeHandle(reinterpret_cast<Handle>(states));
}

TEST_F(NavigationTest, TheNextDialogStartsWhereTheLastOneWas)
{
    NavDialogOptions o = options();
    FSSpec sub;
    PathToFSSpec(folder_ / "sub", &sub);
    NavReplyRecord reply;
    // Even a cancelled dialog counts as the last one and leaves its folder behind.
    feed("wait 2\nkey escape");
    NavGetFile(&sub, &reply, &o, nullptr, nullptr, nullptr, nullptr, nullptr);
    // In sub the first row is c.sta, and Return chooses it. Had the dialog opened in the parent
    // folder, the first row would be sub/ and Return would only enter it.
    feed("wait 2\nkey down\nwait 2\nkey return");
    ASSERT_EQ(NavGetFile(nullptr, &reply, &o, nullptr, nullptr, nullptr, nullptr, nullptr), noErr);
    EXPECT_EQ(chosen(reply), folder_ / "sub/c.sta");
}

TEST_F(NavigationTest, SavingProposesTheNameAndAsksBeforeReplacing)
{
    FSSpec start = folder_spec();
    NavReplyRecord reply;
    NavDialogOptions fresh = options("tonight.sta");
    // Return alone accepts the proposed name, since no file called tonight.sta exists and there is
    // nothing to ask.
    feed("wait 2\nkey return");
    ASSERT_EQ(NavPutFile(&start, &reply, &fresh, nullptr, FourCC("VTST"), FourCC("vtsp"), nullptr), noErr);
    EXPECT_TRUE(reply.validRecord);
    EXPECT_FALSE(reply.replacing);
    EXPECT_EQ(chosen(reply), folder_ / "tonight.sta");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "tonight.sta")) << "the program writes the file";

    NavDialogOptions existing = options("a.sta");
    // Return asks; Return again keeps the file (Cancel is the question's default); Escape ends.
    feed("wait 2\nkey return\nwait 2\nkey return\nwait 2\nkey escape");
    ASSERT_EQ(NavPutFile(&start, &reply, &existing, nullptr, 0, 0, nullptr), noErr);
    // The reply still held a valid record from the first save, so false must have been written by
    // this call.
    EXPECT_FALSE(reply.validRecord);

    // The question is centred: its Replace button lies at global (310 ... 390, 204 ... 224).
    feed("wait 2\nkey return\nwait 2\nclick 350 214");
    // The click at 350, 214 is the middle of the Replace button: halfway between 310 and 390, and
    // between 204 and 224.
    ASSERT_EQ(NavPutFile(&start, &reply, &existing, nullptr, 0, 0, nullptr), noErr);
    EXPECT_TRUE(reply.validRecord);
    EXPECT_TRUE(reply.replacing);
    EXPECT_EQ(chosen(reply), folder_ / "a.sta");

    NavDialogOptions bad = options("x/y");
    // Return must not accept the name; Escape is there to end the dialog.
    feed("wait 2\nkey return\nwait 2\nkey escape");
    ASSERT_EQ(NavPutFile(&start, &reply, &bad, nullptr, 0, 0, nullptr), noErr);
    EXPECT_FALSE(reply.validRecord) << "a name with a slash is refused";
}

// Kept outside the tests because the event procedure is a plain function and is given no user data
// to reach a local vector.
std::vector<EventRecord> gPassedBack;
void note_event(NavEventCallbackMessage selector, NavCBRecPtr record, void*)
{
    // The event field of the record is read for this selector only. The event is copied, so the
    // vector holds no pointer into the dialog's record.
    if (selector == kNavCBEvent)
        gPassedBack.push_back(*record->eventData.eventDataParms.event);
}

TEST_F(NavigationTest, TheProgramHearsOfItsOwnWindowsEvents)
{
    // Rect runs top, left, bottom, right: a window 100 by 100 with its corner at 20 across and 300
    // down. It is made visible and so needs an update while the dialog runs.
    Rect bounds{300, 20, 400, 120};
    WindowPtr sky = NewCWindow(nullptr, &bounds, PString("Sky"), true, plainDBox, nullptr, false, 0);
    gPassedBack.clear();
    NavDialogOptions o = options();
    NavReplyRecord reply;
    feed("wait 5\nkey escape");
    NavGetFile(nullptr, &reply, &o, note_event, nullptr, nullptr, nullptr, nullptr);
    // Other events may be passed back too, so one update event that names this window is enough.
    EXPECT_TRUE(std::any_of(gPassedBack.begin(), gPassedBack.end(), [&](const EventRecord& e) {
        return e.what == updateEvt && GetWindowFromEventMessage(e.message) == sky;
    }));
    DisposeWindow(sky);
}

TEST_F(NavigationTest, TheColourPickerRunsByScript)
{
    RGBColor start{0x1000, 0x8000, 0xFFFF}, out{1, 2, 3};
    feed("wait 2\nkey return");
    EXPECT_TRUE(GetColor(Point{0, 0}, PString("Star names"), &start, &out));
    // The picker works in 8 bits a channel and widens by 257: 0x1000 becomes 0x10, which returns
    // as 0x1010, and 0x8000 returns as 0x8080.
    EXPECT_EQ(out.red, 0x1010);
    EXPECT_EQ(out.green, 0x8080);
    EXPECT_EQ(out.blue, 0xFFFF);

    // Typing replaces the number in a field and Tab goes on to the next, in the order red, green,
    // blue.
    feed("wait 2\ntype 200\nkey tab\ntype 0\nkey tab\ntype 300\nwait 2\nkey return");
    EXPECT_TRUE(GetColor(Point{0, 0}, nullptr, &start, &out));
    EXPECT_EQ(out.red, 200 * 257);
    EXPECT_EQ(out.green, 0);
    EXPECT_EQ(out.blue, 255 * 257) << "kept within 0 ... 255";

    // The picker is centred at (130, 83); a click on the red slider's right arrow steps it.
    RGBColor black{0, 0, 0};
    feed("wait 2\nclick 354 147\nwait 2\nclick 354 147\nwait 2\nkey return");
    EXPECT_TRUE(GetColor(Point{0, 0}, nullptr, &black, &out));
    // Two clicks from 0 give 2 in 8 bits, which is 514 in the 16-bit field.
    EXPECT_EQ(out.red, 2 * 257);

    // The red here is 514 and the start colour's is 0x1000, so a Cancel that copied the start
    // colour out would show.
    RGBColor untouched = out;
    feed("wait 2\nkey escape");
    EXPECT_FALSE(GetColor(Point{0, 0}, nullptr, &start, &out));
    EXPECT_EQ(out.red, untouched.red) << "Cancel leaves the colour alone";
}

}  // namespace
