/*
 * Exercises the resource calls at two levels: byte images passed to EncodeResourceFile and
 * DecodeResourceFile, and files opened, searched, changed and closed through the Resource Manager
 * calls. The helpers build records in memory, encode them into a temporary folder and turn handles
 * back into strings, so an expectation can compare plain text. Opened files form a search chain
 * with a current file, and errors are read from ResError after a call, so the order of opening,
 * UseResFile and closing decides what each lookup finds. Each test uses its own temporary folder
 * and closes the files it opened, because the chain and the current file outlast a single call.
 */
#include "Toolbox/Resources.h"
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/ResourceFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const ResType kSTRList = FourCC("STR#");
const ResType kPref = FourCC("pref");

// Builds the body of a string list: a big-endian two-byte count, then each string behind a length
// byte. {"one", "two"} becomes 0 2, 3 "one", 3 "two", ten bytes in all. The count's high byte is
// fixed at 0 and each length is cut to one byte, so keep to 255 strings of at most 255 bytes.
std::vector<UInt8> string_list(std::initializer_list<std::string_view> strings)
{
    std::vector<UInt8> bytes = {0, UInt8(strings.size())};
    for (std::string_view s : strings) {
        bytes.push_back(UInt8(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

ResourceRecord record(ResType type, SInt16 id, std::vector<UInt8> data, std::string name = {})
{
    ResourceRecord r;
    r.type = type;
    r.id = id;
    r.name = std::move(name);
    r.data = std::move(data);
    return r;
}

// Returns void because ASSERT_TRUE leaves the function with a bare return. A failed encoding
// therefore ends this helper and writes no file, while the calling test is marked failed but runs
// on.
void write_resource_file(const std::filesystem::path& path, const std::vector<ResourceRecord>& records)
{
    std::vector<UInt8> image;
    ASSERT_TRUE(EncodeResourceFile(records, image));
    WriteBytes(path, image);
}

// The result of PathToFSSpec is ignored on purpose of the callers: a missing path still reaches
// FSpOpenResFile, which returns -1 and leaves fnfErr in ResError.
short open_file(const std::filesystem::path& path, SInt8 permission = fsRdWrPerm)
{
    FSSpec spec;
    PathToFSSpec(path, &spec);
    return FSpOpenResFile(&spec, permission);
}

// Gives an empty string when the list is missing or the index lies outside it, so an absent string
// and a stored empty one look the same here.
std::string indexed_string(short list, short index)
{
    Str255 text;
    GetIndString(text, list, index);
    return Text(text);
}

std::string handle_text(Handle h)
{
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string("<none>");
}

std::vector<UInt8> bytes_of(std::string_view text)
{
    return std::vector<UInt8>(text.begin(), text.end());
}

}  // namespace

TEST(ResourceChain, PatchFilesOverrideTheProgramFileEvenAfterUseResFile)
{
    TempFolder folder;
    write_resource_file(folder / "vantrel.rsrc", {record(kSTRList, 140, string_list({"one", "two"})),
                                                  record(kSTRList, 141, string_list({"extra"}))});
    write_resource_file(folder / "patch3.res", {record(kSTRList, 140, string_list({"patched one"}))});

    // The program file is opened before the patches, which places the patches ahead of it in the
    // search.
    short program = OpenProgramResFile(folder.path());
    ASSERT_NE(program, -1);
    short patches[kPatchResFileCount];
    OpenPatchResFiles(folder.path(), patches);
    // Slot n belongs to patch file n. The folder holds just patch3.res, so slot 3 has a reference
    // number and the other slots hold -1.
    for (int n = 0; n < kPatchResFileCount; ++n)
        EXPECT_EQ(patches[n] != -1, n == 3) << "slot " << n;
    EXPECT_EQ(CurResFile(), patches[3]);

    // The patch replaces the whole list, not single strings; other lists come from the program.
    EXPECT_EQ(indexed_string(140, 1), "patched one");
    // The program's list 140 does have a second string, "two", but the search stops at the patch's
    // list, which has one.
    EXPECT_EQ(indexed_string(140, 2), "");
    EXPECT_EQ(indexed_string(141, 1), "extra");

    // Makes the program file current. GetIndString still finds the patch, whereas Get1Resource on
    // the next lines looks in the current file and returns the program's own list.
    UseResFile(program);
    EXPECT_EQ(indexed_string(140, 1), "patched one");
    // The length 10 is passed explicitly because the data starts with a zero byte, which would
    // otherwise end the literal at once.
    EXPECT_EQ(handle_text(Get1Resource(kSTRList, 140)), std::string("\0\2\3one\3two", 10));

    // With the patch closed, the program's list 140 is no longer covered and "one" comes back.
    CloseResFile(patches[3]);
    EXPECT_EQ(indexed_string(140, 1), "one");
    CloseResFile(program);
    EXPECT_EQ(ResError(), noErr);
}

TEST(ResourceChain, SearchGoesFromTheCurrentFileDownAndGet1SeesOnlyTheCurrentFile)
{
    TempFolder folder;
    write_resource_file(folder / "old.res", {record(kPref, 1, bytes_of("old 1")), record(kPref, 2, bytes_of("old 2"))});
    write_resource_file(folder / "new.res", {record(kPref, 1, bytes_of("new 1")), record(kPref, 3, bytes_of("new 3"))});
    // The order of opening matters: the file opened last becomes current and is searched first, so
    // "new 1" hides "old 1".
    short older = open_file(folder / "old.res");
    short newer = open_file(folder / "new.res");
    ASSERT_NE(older, -1);
    ASSERT_NE(newer, -1);

    EXPECT_EQ(handle_text(GetResource(kPref, 1)), "new 1");
    EXPECT_EQ(handle_text(GetResource(kPref, 2)), "old 2");
    EXPECT_EQ(Get1Resource(kPref, 2), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // Counts both files without merging duplicates: ID 1 is present in each, giving 2 + 2 = 4.
    EXPECT_EQ(CountResources(kPref), 4);
    EXPECT_EQ(Count1Resources(kPref), 2);
    // Indexes start at 1 and run through the current file first. Entries 1 and 2 are from new.res,
    // so 3 is the first one of old.res; 0 and 5 fall outside the four.
    EXPECT_EQ(handle_text(GetIndResource(kPref, 3)), "old 1");
    EXPECT_EQ(GetIndResource(kPref, 5), nullptr);
    EXPECT_EQ(GetIndResource(kPref, 0), nullptr);

    // A file opened after the current one is not searched.
    UseResFile(older);
    EXPECT_EQ(handle_text(GetResource(kPref, 1)), "old 1");
    EXPECT_EQ(GetResource(kPref, 3), nullptr);

    // The same handle comes back until it is released.
    Handle first = GetResource(kPref, 2);
    EXPECT_EQ(GetResource(kPref, 2), first);

    // The file being closed is the current one, so the remaining open file takes over. Once that
    // is closed too, the current file is 0.
    CloseResFile(older);
    EXPECT_EQ(CurResFile(), newer);
    CloseResFile(newer);
    EXPECT_EQ(CurResFile(), 0);
    // The reference number belongs to a closed file, so it is refused.
    UseResFile(newer);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST(ResourceFiles, AddWriteAndRereadRoundTrip)
{
    TempFolder folder;
    FSSpec spec;
    // fnfErr is the expected answer for a file that does not exist yet; the spec is filled in all
    // the same and serves to create it.
    ASSERT_EQ(PathToFSSpec(folder / "prefs", &spec), fnfErr);
    FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("PREF"), smSystemScript);
    ASSERT_EQ(ResError(), noErr);
    FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("PREF"), smSystemScript);
    EXPECT_EQ(ResError(), dupFNErr);

    short file = FSpOpenResFile(&spec, fsCurPerm);
    ASSERT_NE(file, -1);
    Handle record = NewHandle(1580);
    std::memset(*record, 0x5A, 1580);
    AddResource(record, kPref, 128, PString("VTPref"));
    ASSERT_EQ(ResError(), noErr);
    // Same type and ID as the record just added, so it is refused even though the name differs.
    // The refused handle stays with the caller, who disposes of it.
    Handle twice = NewHandle(4);
    AddResource(twice, kPref, 128, PString("twice"));
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(twice);
    // Writing comes before releasing, since a resource still marked as changed cannot be released.
    WriteResource(record);
    ReleaseResource(record);
    EXPECT_EQ(ResError(), noErr);

    Handle scratch = NewHandleClear(3);
    AddResource(scratch, FourCC("TEMP"), 5, nullptr);
    // Puts the TEMP resource into the file first, so that its removal afterwards has to be carried
    // out on disk as well. The handle belongs to the caller again after RemoveResource.
    UpdateResFile(file);
    EXPECT_EQ(ResError(), noErr);
    RemoveResource(scratch);
    EXPECT_EQ(ResError(), noErr);
    DisposeHandle(scratch);

    Handle again = Get1Resource(kPref, 128);
    ASSERT_NE(again, nullptr);
    (*again)[0] = 9;
    // No WriteResource follows: closing the file must save the marked change by itself.
    ChangedResource(again);
    CloseResFile(file);
    ASSERT_EQ(ResError(), noErr);

    // Saving must leave nothing but the file itself in the folder, no temporary copy beside it.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "prefs") << "left behind: " << entry.path();

    file = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_NE(file, -1);
    EXPECT_EQ(Count1Resources(FourCC("TEMP")), 0);
    Handle reread = Get1Resource(kPref, 128);
    ASSERT_NE(reread, nullptr);
    ASSERT_EQ(GetHandleSize(reread), 1580);
    EXPECT_EQ((*reread)[0], 9);
    // Byte 0 holds the late change and the last byte still has the original fill, so the whole
    // record was rewritten intact.
    EXPECT_EQ((*reread)[1579], 0x5A);
    short id = 0;
    ResType type = 0;
    Str255 name;
    GetResInfo(reread, &id, &type, name);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(type, kPref);
    EXPECT_EQ(Text(name), "VTPref");
    CloseResFile(file);
}

TEST(ResourceFiles, ChangesAreKeptUntilWrittenAndReadOnlyFilesRefuseThem)
{
    TempFolder folder;
    write_resource_file(folder / "data.res", {record(kPref, 1, bytes_of("abc"))});

    // With read permission, marking, adding and removing are each refused with their own error.
    // The handle that could not be added still has to be disposed of here.
    short readOnly = open_file(folder / "data.res", fsRdPerm);
    Handle h = GetResource(kPref, 1);
    ChangedResource(h);
    EXPECT_EQ(ResError(), wrPermErr);
    Handle added = NewHandle(1);
    AddResource(added, kPref, 2, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(added);
    RemoveResource(h);
    EXPECT_EQ(ResError(), rmvResFailed);
    CloseResFile(readOnly);

    short file = open_file(folder / "data.res");
    h = GetResource(kPref, 1);
    // The changed mark blocks both release and detachment, which would lose the unsaved data; h
    // stays valid after each refusal. WriteResource clears the mark, and detaching then succeeds.
    ChangedResource(h);
    ReleaseResource(h);
    EXPECT_EQ(ResError(), resAttrErr);
    DetachResource(h);
    EXPECT_EQ(ResError(), resAttrErr);
    EXPECT_EQ(GetResAttrs(h) & resChanged, resChanged);
    WriteResource(h);
    EXPECT_EQ(GetResAttrs(h) & resChanged, 0);
    DetachResource(h);
    EXPECT_EQ(ResError(), noErr);
    // A detached handle is no longer known as a resource. The null arguments show that results the
    // caller does not want can be left out.
    GetResInfo(h, nullptr, nullptr, nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    CloseResFile(file);
    EXPECT_EQ(handle_text(h), "abc");  // a detached handle outlives its file
    DisposeHandle(h);
}

TEST(ResourceFiles, ResourceLoadingOffReadsOnlyNamesAndTheSameHandleIsFilledLater)
{
    TempFolder folder;
    write_resource_file(folder / "help.res", {record(FourCC("TEXT"), 130, bytes_of("page text"), "Title of page 3")});
    short file = open_file(folder / "help.res", fsRdPerm);

    // The load setting is global, so it is switched back before the ASSERT below, which could
    // leave the test early with loading still off.
    SetResLoad(kFalse);
    Handle empty = GetResource(FourCC("TEXT"), 130);
    SetResLoad(kTrue);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    Str255 name;
    GetResInfo(empty, nullptr, nullptr, name);
    EXPECT_EQ(Text(name), "Title of page 3");
    Handle full = GetNamedResource(FourCC("TEXT"), PString("Title of page 3"));
    EXPECT_EQ(full, empty);
    EXPECT_EQ(handle_text(full), "page text");
    CloseResFile(file);
}

TEST(ResourceFiles, StringListsAreReadWithinTheirBounds)
{
    TempFolder folder;
    // The first string is complete. The second gives its length as 9 with two bytes left, and the
    // third is absent.
    std::vector<UInt8> truncated = {0, 3, 5, 'f', 'i', 'r', 's', 't', 9, 's', 'h'};  // claims 3, holds 1.2
    write_resource_file(folder / "s.res",
                        {record(kSTRList, 1, string_list({"a", "bb"})), record(kSTRList, 2, truncated),
                         record(FourCC("STR "), 7, {4, 'n', 'a', 'm', 'e'})});
    short file = open_file(folder / "s.res", fsRdPerm);
    // Covers indexes below 1 and past the count, strings cut off by the end of the data, and a
    // list that does not exist. Each of these yields an empty string.
    struct Case {
        short list, index;
        const char* expected;
    } cases[] = {{1, 1, "a"},     {1, 2, "bb"}, {1, 0, ""}, {1, 3, ""}, {1, -1, ""},
                 {2, 1, "first"}, {2, 2, ""},   {2, 3, ""}, {3, 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(indexed_string(c.list, c.index), c.expected) << "list " << c.list << " index " << c.index;
    StringHandle text = GetString(7);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(*text), "name");
    CloseResFile(file);
}

TEST(ResourceFiles, TruncatedOrCorruptFilesAreRefused)
{
    std::vector<ResourceRecord> records = {record(kPref, 1, bytes_of("some data"), "named"),
                                           record(kPref, -2, bytes_of("x"))};
    std::vector<UInt8> image;
    ASSERT_TRUE(EncodeResourceFile(records, image));
    std::vector<ResourceRecord> decoded;
    ASSERT_TRUE(DecodeResourceFile(image, decoded));
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0].name, "named");
    EXPECT_EQ(decoded[1].id, -2);

    // Every truncation, each copied so that the sanitizers see reads past its end.
    for (size_t length = 0; length < image.size(); ++length) {
        // The vector has exactly the shortened length, from 0 up to one byte less than the full
        // image, so every byte of the image is needed.
        std::vector<UInt8> cut(image.begin(), image.begin() + long(length));
        EXPECT_FALSE(DecodeResourceFile(cut, decoded)) << "length " << length;
    }

    // Takes the bytes by value and returns the altered copy, so image stays intact and calls can
    // be nested. It writes big-endian: 0x00020000 becomes 0, 2, 0, 0. The caller must leave room
    // for four bytes at the offset.
    auto put32 = [](std::vector<UInt8> bytes, size_t at, UInt32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = UInt8(value >> (24 - 8 * i));
        return bytes;
    };
    // Entries start after a 28-byte header and take 20 bytes each. Within an entry the cases below
    // use the type at 0, the ID in the upper half of the word at 4, the name offset at 8, the data
    // offset at 12 and the data length at 16.
    const size_t entry0 = 28, entry1 = 48;
    // Each case damages one thing in a good image. The data length of 11 is one too many, as the
    // two records hold 9 + 1 = 10 bytes; the last case gives the second entry ID 1, which the
    // first already has.
    struct Case {
        const char* what;
        std::vector<UInt8> bytes;
    } cases[] = {
        {"magic", put32(image, 0, FourCC("VXRG"))},
        {"version", put32(image, 4, 0x00020000)},
        {"huge count", put32(image, 8, 0x7FFFFFFF)},
        {"name area past the end", put32(image, 16, 0x10000)},
        {"data area past the end", put32(image, 24, 0xFFFFFFFF)},
        {"name offset past its area", put32(image, entry0 + 8, 1000)},
        {"data length past its area", put32(image, entry0 + 16, 11)},
        {"data offset past its area", put32(image, entry1 + 12, 0xFFFFFFF0)},
        {"type and id twice", put32(put32(image, entry1, kPref), entry1 + 4, 0x00010000)},
    };
    std::vector<UInt8> longName = image;
    // Byte 15 is the low byte of the big-endian word at 12, used as the start of the name area.
    // That works while the area starts below 256, as it does with two entries.
    longName[size_t(image[15]) + 0] = 200;  // the first name's length byte
    for (const Case& c : cases)
        EXPECT_FALSE(DecodeResourceFile(c.bytes, decoded)) << c.what;
    EXPECT_FALSE(DecodeResourceFile(longName, decoded)) << "name length past its area";

    TempFolder folder;
    WriteBytes(folder / "cut.res", std::vector<UInt8>(image.begin(), image.end() - 1));
    WriteBytes(folder / "empty.res", {});
    // A damaged file and an empty one both report mapReadErr, which sets them apart from the
    // missing file's fnfErr.
    for (const char* name : {"cut.res", "empty.res"}) {
        EXPECT_EQ(open_file(folder / name, fsRdPerm), -1) << name;
        EXPECT_EQ(ResError(), mapReadErr) << name;
    }
    EXPECT_EQ(open_file(folder / "missing.res"), -1);
    EXPECT_EQ(ResError(), fnfErr);
}
