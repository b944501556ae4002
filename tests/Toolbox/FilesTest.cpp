/*
 * Exercises the Toolbox file calls against real files in temporary folders. Most tests lay out a
 * small tree with host paths, turn a colon path or host path into an FSSpec (volume, parent folder
 * id, name), and compare what the calls answer with the tree. path_of leads from an FSSpec back to
 * a host path, and colon_path_of_folder climbs from a folder id to the root. The last two tests
 * cover writes that replace a file through a temporary in the same folder. The default folder and
 * XDG_CONFIG_HOME belong to the whole process, so tests that change them put them back.
 */
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/PngWriter.h"
#include "Toolbox/Resources.h"

#include "Support/ScopedGlobal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace {

// The FSSpec may name a file that does not exist, as long as its folder does: callers pass specs
// that came with fnfErr. A failed conversion is recorded as a test failure but does not stop the
// caller.
std::filesystem::path path_of(const FSSpec& spec)
{
    std::filesystem::path path;
    EXPECT_EQ(FSSpecToPath(spec, path), noErr);
    return path;
}

// The colon path of a folder, built by walking up the folder ids as the core's path builder does.
std::string colon_path_of_folder(long dirID)
{
    std::string path;
    // Each round prepends one name, so "b:" becomes "a:b:" and so on. The root folder's own parent
    // is fsRtParID, so the walk ends only after "Root:" has been added, and the result ends in a
    // colon.
    for (long id = dirID; id != fsRtParID;) {
        Str255 name;
        CInfoPBRec pb{};
        pb.ioNamePtr = name;
        pb.ioVRefNum = kVolumeRefNum;
        // A negative index asks about the folder whose id is in ioDrDirID itself. The name buffer
        // is then output only, which is why it may start uninitialized.
        pb.ioFDirIndex = -1;
        pb.ioDrDirID = id;
        if (PBGetCatInfoSync(&pb) != noErr)
            return "<error>";
        EXPECT_EQ(pb.ioFlAttrib & kioFlAttribDirMask, kioFlAttribDirMask);
        path = Text(name) + ":" + path;
        id = pb.ioDrParID;
    }
    return path;
}

}  // namespace

TEST(Files, FileSpecificationsOfColonPaths)
{
    TempFolder folder;
    std::filesystem::create_directory(folder / "data2");
    WriteText(folder / "data2" / "sky.txt", "x");
    WriteText(folder / "data2" / "\xC2\xB0.txt", "degree");  // "°.txt" in UTF-8
    std::filesystem::path savedDefault = DefaultFolder();
    SetDefaultFolder(folder.path());
    // The host path's leading slash becomes the colon after the volume name: "/tmp/x" gives
    // "Root/tmp/x" and then "Root:tmp:x".
    std::string full = "Root" + folder.path().string();
    for (char& c : full)
        if (c == '/')
            c = ':';

    // The errors tell apart a missing last name (fnfErr), a missing folder or a file used as one
    // (dirNFErr), an unknown volume (nsvErr), and a malformed name (bdNamErr): an empty part
    // between colons, "..", a slash, or 64 characters.
    struct Case {
        std::string name;
        OSErr err;
        std::filesystem::path path;  // checked when the FSSpec is made
    } cases[] = {
        {":data2:sky.txt", noErr, folder / "data2" / "sky.txt"},
        {"data2", noErr, folder / "data2"},
        {":data2:", noErr, folder / "data2"},
        {":data2:\xA1.txt", noErr, folder / "data2" / "\xC2\xB0.txt"},  // Mac Roman 0xA1 is the degree sign
        {":data2:new.txt", fnfErr, folder / "data2" / "new.txt"},
        {full + ":data2:sky.txt", noErr, folder / "data2" / "sky.txt"},
        {"", noErr, folder.path()},
        {":nowhere:x", dirNFErr, {}},
        {":data2:sky.txt:x", dirNFErr, {}},
        {"Disk:data2:sky.txt", nsvErr, {}},
        {"::data2", bdNamErr, {}},
        {":data2::sky.txt", bdNamErr, {}},
        {":..:x", bdNamErr, {}},
        {":a/b", bdNamErr, {}},
        {":" + std::string(64, 'n'), bdNamErr, {}},
    };
    for (const Case& c : cases) {
        FSSpec spec{};
        EXPECT_EQ(FSMakeFSSpec(0, 0, PString(c.name), &spec), c.err) << c.name;
        // fnfErr still comes with a filled-in spec, because only the last name is missing; that is
        // how a program names a file it is about to create. With the other errors the spec is not
        // looked at.
        if (c.err == noErr || c.err == fnfErr) {
            EXPECT_EQ(spec.vRefNum, kVolumeRefNum) << c.name;
            EXPECT_EQ(path_of(spec), c.path) << c.name;
        }
    }

    std::filesystem::path host;
    // Seventy characters pass here although FSMakeFSSpec refuses 64: the length limit belongs to
    // the name field of an FSSpec, not to the conversion of the path. An empty part is refused by
    // both.
    ASSERT_EQ(HostPathFromColonPath(":data2:" + std::string(70, 'l'), host), noErr);
    EXPECT_EQ(host, folder / "data2" / std::string(70, 'l'));
    EXPECT_EQ(HostPathFromColonPath(":data2::x", host), bdNamErr);

    FSSpec root{};
    ASSERT_EQ(FSMakeFSSpec(0, 0, PString("Root:"), &root), noErr);
    // The volume itself is an entry whose parent is fsRtParID, the id that ends the walk in
    // colon_path_of_folder.
    EXPECT_EQ(root.parID, fsRtParID);
    EXPECT_EQ(path_of(root), "/");
    SetDefaultFolder(savedDefault);
}

TEST(Files, SpecificationsInAFolderAndTheFolderWalk)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "a" / "b");
    WriteText(folder / "a" / "b" / "f.dat", "12345");
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(folder / "a" / "b" / "f.dat", &spec), noErr);
    EXPECT_EQ(Text(spec.name), "f.dat");

    FSSpec sibling{};
    // The parent id taken from one spec serves to name other files in the same folder. The spec is
    // filled in even though g.dat is absent, whereas an id that stands for no folder gives
    // dirNFErr.
    EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, spec.parID, PString("g.dat"), &sibling), fnfErr);
    EXPECT_EQ(sibling.parID, spec.parID);
    EXPECT_EQ(FSMakeFSSpec(spec.vRefNum, 999999, PString("g.dat"), &sibling), dirNFErr);

    std::string expected = "Root" + (folder / "a" / "b").string() + ":";
    for (char& c : expected)
        if (c == '/')
            c = ':';
    EXPECT_EQ(colon_path_of_folder(spec.parID), expected);

    CInfoPBRec pb{};
    PString name("f.dat");
    // The block keeps a pointer into the PString, so the PString has to outlive the call. The
    // index stays zero from the initialization, which makes this a lookup by name in the folder
    // ioDrDirID.
    pb.ioNamePtr = name.bytes;
    pb.ioDrDirID = spec.parID;
    ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
    EXPECT_EQ(pb.ioFlAttrib & kioFlAttribDirMask, 0);
    EXPECT_EQ(pb.ioFlLgLen, 5);
    EXPECT_EQ(pb.ioDrParID, spec.parID);
    PString missing("none");
    pb.ioNamePtr = missing.bytes;
    EXPECT_EQ(PBGetCatInfoSync(&pb), fnfErr);
    // The error is both returned and left in the block.
    EXPECT_EQ(pb.ioResult, fnfErr);
}

TEST(Files, ThePreferencesFolderIsMadeUnderTheConfigurationFolder)
{
    TempFolder config;
    // Points the configuration folder at the temporary one for the length of the test, so the
    // user's real settings are not touched.
    const Scoped_environment config_home("XDG_CONFIG_HOME", config.path().string());

    short vRefNum = 0;
    long dirID = 0;
    // The folder is made even though the call passes kDontCreateFolder, so a program can go
    // straight on to name its preferences file in it.
    ASSERT_EQ(FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID), noErr);
    EXPECT_TRUE(std::filesystem::is_directory(config / "vantrel"));
    FSSpec spec{};
    EXPECT_EQ(FSMakeFSSpec(vRefNum, dirID, PString("Vantrel X Preferences"), &spec), fnfErr);
    EXPECT_EQ(path_of(spec), config / "vantrel" / "Vantrel X Preferences");
    EXPECT_EQ(FindFolder(kOnSystemDisk, FourCC("temp"), kCreateFolder, &vRefNum, &dirID), fnfErr);
}

TEST(Files, FileTypesComeFromTheExtension)
{
    TempFolder folder;
    struct Case {
        const char* name;
        OSType type;
    } cases[] = {{"a.sta", FourCC("VTST")}, {"b.ORB", FourCC(" orb")}, {"c.mov", FourCC("MooV")},
                 {"d.txt", FourCC("TEXT")}, {"e.jpg", FourCC("JPEG")}, {"f.dat", FourCC("????")},
                 {"g", FourCC("????")}};
    for (const Case& c : cases) {
        WriteText(folder / c.name, "");
        FSSpec spec{};
        ASSERT_EQ(PathToFSSpec(folder / c.name, &spec), noErr);
        FInfo info{};
        ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr) << c.name;
        EXPECT_EQ(info.fdType, c.type) << c.name;
        EXPECT_EQ(info.fdCreator, FourCC("????"));
    }
    FSSpec missing{};
    PathToFSSpec(folder / "none.sta", &missing);
    FInfo info{};
    EXPECT_EQ(FSpGetFInfo(&missing, &info), fnfErr);
}

TEST(Files, AtomicWritesReplaceTheFileAndLeaveNothingElse)
{
    TempFolder folder;
    // The old text is longer than the three new bytes, so overwriting it in place without cutting
    // the file would leave a tail and fail the comparison.
    WriteText(folder / "state.sta", "a much longer old content");
    std::vector<UInt8> fresh = {1, 2, 3};
    ASSERT_EQ(WriteFileAtomically(folder / "state.sta", fresh), noErr);
    EXPECT_EQ(ReadBytes(folder / "state.sta"), fresh);
    // One entry means that no temporary stayed beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(WriteFileAtomically(folder / "missing" / "x", fresh), dirNFErr);
}

// Every kind of replacing write (plain bytes, a picture, a resource file written back as the
// SETI@home history and the preferences are) clears away what killed writes of the file left,
// and leaves the temporary of a write still running in another live process.
TEST(Files, EveryReplacingWriteClearsWhatKilledWritesOfTheFileLeft)
{
    const UInt32 pixels[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    struct Writer {
        const char* name;
        std::function<bool(const std::filesystem::path&)> write;
    } writers[] = {
        {"state.sta",
         [](const std::filesystem::path& path) {
             return WriteFileAtomically(path, std::vector<UInt8>{1, 2}) == noErr;
         }},
        {"sky.png",
         [&](const std::filesystem::path& path) {
             std::string message;
             return WritePNG(path.string(), pixels, 2, 2, &message);
         }},
        {"seti-history.rsrc",
         [](const std::filesystem::path& path) {
             FSSpec spec;
             PathToFSSpec(path, &spec);
             FSpCreateResFile(&spec, FourCC("vtsp"), FourCC("PREF"), smSystemScript);
             short file = FSpOpenResFile(&spec, fsRdWrPerm);
             if (file == -1)
                 return false;
             AddResource(NewHandleClear(8), FourCC("SETI"), 128, nullptr);
             // Changed resources go out to disk when the file is closed, so the error is asked for
             // after this call.
             CloseResFile(file);
             return ResError() == noErr;
         }},
    };
    for (const Writer& writer : writers) {
        TempFolder folder;
        const std::string prefix = std::string(".") + writer.name + ".tmp.";
        // A temporary is named after its file, then a process id and a number, as in
        // ".state.sta.tmp.999999999.0". That id is above what Linux hands out, so its writer
        // counts as dead, while the parent process is certainly alive.
        const std::filesystem::path killed = folder / (prefix + "999999999.0");
        const std::filesystem::path running = folder / (prefix + std::to_string(getppid()) + ".3");
        WriteText(killed, "half a save");
        WriteText(running, "a save in progress");
        ASSERT_TRUE(writer.write(folder / writer.name)) << writer.name;
        EXPECT_FALSE(std::filesystem::exists(killed)) << writer.name;
        EXPECT_TRUE(std::filesystem::exists(running)) << writer.name;
        // Two entries: the finished file and the running write's temporary. A leftover of the
        // write just made would be a third.
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 2)
            << writer.name;
    }
}
