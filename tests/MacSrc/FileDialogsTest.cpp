// The host's file dialogs run from a parameter block: the filter routine wins over the type
// list, the chosen file and its type come back in the block, a cancel leaves the block's file as
// the caller filled it, and event callbacks reach the block's event routine.
#include "MacSrc/STUBS_FILEDLG.h"

#include "Support/FileDialogDesktop.h"
#include "Toolbox/Files.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using HostFileDialogs = FileDialogDesktop;

// The name is a Pascal string, with its length in byte 0 and its first character in byte 1. The
// length is tested first because byte 1 means nothing in an empty name. The choice goes by the
// first letter, so "c.txt" passes and "a.sta" does not.
bool only_text(const FSSpec* file)
{
    return file->name[0] > 0 && file->name[1] == 'c';
}

// A Pascal string has no terminator, so the length byte decides how much is copied.
std::string spec_name(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

TEST_F(HostFileDialogs, TheFilterRoutineWinsOverTheTypeList)
{
    NavParamBlock block{};
    block.type_count = 1;
    block.types[0] = FourCC("VTST");
    // The type list asks for VTST files but the routine accepts only "c.txt", a TEXT file, so the
    // result shows which of the two was obeyed.
    block.filter_routine = only_text;
    keys(1, "return");
    ASSERT_EQ(NavigationGetFile(&block, nullptr), noErr);
    EXPECT_EQ(spec_name(block.file), "c.txt");
    EXPECT_EQ(block.chosen_type, FourCC("TEXT"));

    NavParamBlock states{};
    states.type_count = 1;
    states.types[0] = FourCC("VTST");
    // The same keys as before now choose "a.sta", so the difference comes from the missing filter
    // routine and not from the input.
    keys(1, "return");
    ASSERT_EQ(NavigationGetFile(&states, nullptr), noErr);
    EXPECT_EQ(spec_name(states.file), "a.sta");
}

TEST_F(HostFileDialogs, ACancelKeepsTheCallersFile)
{
    NavParamBlock block{};
    // Five bytes are the length byte and the four letters of "mine".
    std::memcpy(block.file.name, "\x04mine", 5);
    block.chosen_type = FourCC("keep");
    keys(2, "escape");
    // A cancel is reported as noErr, not as an error, so a caller learns of it only by finding its
    // file and type unchanged.
    EXPECT_EQ(NavigationGetFile(&block, nullptr), noErr);
    EXPECT_EQ(spec_name(block.file), "mine");
    EXPECT_EQ(block.chosen_type, FourCC("keep"));

    keys(0, "escape");
    EXPECT_EQ(NavigationPutFile(&block, nullptr, reinterpret_cast<ConstStr255Param>("\x05x.sta")), noErr);
    EXPECT_EQ(spec_name(block.file), "mine");
}

TEST_F(HostFileDialogs, SavingOverAFileReportsTheReplace)
{
    NavParamBlock block{};
    keys(0, "return\nwait 2\nclick 350 214");  // Save, then Replace in the centred question
    // The literal is split after \x05 because 'a' is a hexadecimal digit: written together,
    // "\x05a" would be read as one escape. "\x05x.sta" needs no split.
    ASSERT_EQ(NavigationPutFile(&block, nullptr,
                                reinterpret_cast<ConstStr255Param>("\x05"
                                                                   "a.sta")),
              noErr);
    EXPECT_EQ(spec_name(block.file), "a.sta");
    EXPECT_EQ(block.replacing, 1);
}

// The routine receives only the event and the record, so it counts in a global that the test sets
// to 0 first.
int gEvents = 0;
void count_event(EventRecord*, NavCBRecPtr)
{
    ++gEvents;
}

TEST(NavCallbacks, EventsReachTheBlocksRoutineAndFoldersAlwaysShow)
{
    NavParamBlock block{};
    block.event_routine = count_event;
    EventRecord event{};
    NavCBRec record{};
    record.eventData.eventDataParms.event = &event;
    gEvents = 0;
    NavEventProc(kNavCBEvent, &record, &block);
    // Only kNavCBEvent is passed on to the block's routine, so the second call must leave the
    // count at 1.
    NavEventProc(kNavCBEvent + 1, &record, &block);
    EXPECT_EQ(gEvents, 1);

    block.filter_routine = only_text;
    NavObjectItem item{};
    item.descriptorType = typeFSS;
    std::memcpy(item.spec.name,
                "\x05"
                "a.sta",
                6);
    NavFileOrFolderInfo info{};
    // "a.sta" fails the filter because it does not begin with 'c'. The same item is shown once it
    // is a folder, so the folder test overrides the routine.
    EXPECT_FALSE(NavFilterProc(&item, &info, &block, kNavFilteringBrowserList));
    info.isFolder = true;
    EXPECT_TRUE(NavFilterProc(&item, &info, &block, kNavFilteringBrowserList));
    item.descriptorType = FourCC("alis");
    info.isFolder = false;
    EXPECT_TRUE(NavFilterProc(&item, &info, &block, kNavFilteringBrowserList)) << "not a file specification";
}

}  // namespace
