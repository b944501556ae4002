// The preferences file, and its repair when it cannot be read.  Owns gPrefsChanged,
// gIsFirstTime and pathnameToPreferences.
#include "MacSrc/PREFS_FILE.h"

#include "Catalogues/DamagedFiles.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"

#include "Toolbox/Memory.h"
#include "Toolbox/QuickDraw.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

unsigned char gPrefsChanged = 0;
unsigned char gIsFirstTime = 1;
std::string pathnameToPreferences;

namespace {

constexpr short kSetiColorTable = 200;
constexpr short kSetiColorEntry = 86;  // of the table and of the drawing colours; 87 the second

const unsigned char kCreatedName[] = "\x06VTPref";
const unsigned char kWrittenName[] = "\x0EVantrelOpsPref";

// A new unattached handle holding the stored form of `prefs`; null when it cannot be had.
Handle new_record_handle(const PrefStruct* prefs)
{
    Handle record = MyNewHandle(kPrefStructSize, 0, __FILE__, __LINE__);
    if (!record)
        return nullptr;
    Pref_image image = EncodePreferences(*prefs);
    std::memcpy(*record, image.data(), image.size());
    return record;
}

// Adds the record as resource 'pref' 128 of the current file and takes it into the file.
OSErr add_record(Handle record, ConstStr255Param name)
{
    MyAddResource(record, kPrefResType, kPrefResID, name, __FILE__, __LINE__);
    if (ResError() != noErr) {
        DisposeHandle(record);
        return ResError();
    }
    WriteResource(record);
    OSErr written = ResError();
    MyReleaseResource(record, __FILE__, __LINE__);
    return written;
}

// The stored version of a record; 0 when it is too short to hold one.
short stored_version(Handle record)
{
    if (GetHandleSize(record) < 2)
        return 0;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*record);
    return short(bytes[0] << 8 | bytes[1]);
}

// The file of the preferences folder's preferences, or false when there is no folder.
bool preferences_spec(FSSpec* spec, OSErr* status)
{
    Str255 name;
    GetIndString(name, kPrefsFileNameList, 1);
    short vRefNum = 0;
    long dirID = 0;
    if (name[0] == 0 || FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID))
        return false;
    *status = FSMakeFSSpec(vRefNum, dirID, name, spec);
    return true;
}

// Moves what stands where the file should be (a damaged file, a folder) out of the way and says
// so, once; false when there is nothing there or it cannot be moved.
bool set_aside(const FSSpec& spec)
{
    std::filesystem::path path;
    if (FSSpecToPath(spec, path) != noErr)
        return false;
    std::error_code error;
    const File_problem problem =
        std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0
            ? File_problem::empty
            : File_problem::wrong_kind;
    return !set_aside_damaged_file(path.c_str(), problem, File_outcome::standard_settings).empty();
}

// Closes the preferences file and makes `previous` the current file again.
void close_preferences(short refNum, short previous)
{
    CloseResFile(refNum);
    UseResFile(previous);
}

}  // namespace

short DoOpenPreferences(const PrefStruct* prefs)
{
    FSSpec spec;
    OSErr status = noErr;
    if (!preferences_spec(&spec, &status))
        return -1;
    std::filesystem::path path;
    if (FSSpecToPath(spec, path) == noErr) {
        pathnameToPreferences = path.parent_path().string();
        RemoveLeftoverTemporaries(path);
    }
    short refNum = -1;
    if (status == noErr) {
        refNum = FSpOpenResFile(&spec, fsCurPerm);
        if (refNum == -1)
            status = ResError();
    }
    // What cannot be opened as the file (a damaged file, a folder) is moved out of the way.
    bool damaged = status != noErr && set_aside(spec);
    bool existed = damaged || status != fnfErr;
    if (!existed || damaged)
        status = DoMakePrefsFile(&spec, &refNum, prefs);
    if (existed)
        gIsFirstTime = 0;
    if (status != noErr) {
        if (refNum != -1)
            CloseResFile(refNum);
        return -1;
    }
    UseResFile(refNum);
    return refNum;
}

OSErr DoMakePrefsFile(const FSSpec* spec, short* refNum, const PrefStruct* prefs)
{
    FSpCreateResFile(spec, FourCC("vtsp"), FourCC("PREF"), smSystemScript);
    *refNum = FSpOpenResFile(spec, fsRdWrPerm);
    if (*refNum == -1)
        return -1;
    Handle record = new_record_handle(prefs);
    if (!record)
        return MemError();
    return add_record(record, kCreatedName);
}

short Change4to5(Handle record)
{
    if (!record)
        return 0;
    Size old_size = GetHandleSize(record);
    MySetHandleSize(record, kPrefStructSize, 0, __FILE__, __LINE__);
    if (MemError() != noErr || GetHandleSize(record) != kPrefStructSize)
        return 0;
    UInt8* bytes = reinterpret_cast<UInt8*>(*record);
    if (old_size < kPrefStructSize) {
        Pref_image defaults = EncodePreferences(DefaultPreferences());
        std::copy(defaults.begin() + old_size, defaults.end(), bytes + old_size);
    }
    PrefStruct prefs = DecodePreferences(std::span<const UInt8, kPrefStructSize>(bytes, size_t(kPrefStructSize)));
    prefs.version = kPrefVersion;
    prefs.seti_options = {1, 1};
    if (CTabHandle table = GetCTable(kSetiColorTable)) {
        if ((**table).ctSize >= kSetiColorEntry + 1) {
            prefs.colors[kSetiColorEntry] = (**table).ctTable[kSetiColorEntry].rgb;
            prefs.colors[kSetiColorEntry + 1] = (**table).ctTable[kSetiColorEntry + 1].rgb;
        }
        DisposeCTable(table);
    }
    Pref_image upgraded = EncodePreferences(prefs);
    std::copy(upgraded.begin(), upgraded.end(), bytes);
    gPrefsChanged = 1;
    return 1;
}

bool ReadThePrefs(short refNum, PrefStruct* prefs)
{
    UseResFile(refNum);
    Handle record = MyGet1Resource(kPrefResType, kPrefResID, 0, __FILE__, __LINE__, 0);
    if (!record)
        return true;
    bool usable = true;
    if (ResError() == noErr) {
        short version = stored_version(record);
        bool current = GetHandleSize(record) == kPrefStructSize && version == prefs->version;
        usable = current || (version == kOldPrefVersion && Change4to5(record));
        if (usable)
            *prefs = DecodePreferences(std::span<const UInt8, kPrefStructSize>(reinterpret_cast<const UInt8*>(*record),
                                                                               size_t(kPrefStructSize)));
    }
    MyReleaseResource(record, __FILE__, __LINE__);
    return usable;
}

void WriteThePrefs(short refNum, const PrefStruct* prefs)
{
    UseResFile(refNum);
    if (Handle old = MyGet1Resource(kPrefResType, kPrefResID, 0, __FILE__, __LINE__, 0)) {
        MyRemoveResource(old, __FILE__, __LINE__);
        MyDisposeHandle(old, __FILE__, __LINE__);
    }
    if (Handle record = new_record_handle(prefs))
        add_record(record, kWrittenName);
}

short DoGetPreferences(PrefStruct* prefs)
{
    short previous = CurResFile();
    short refNum = DoOpenPreferences(prefs);
    if (refNum == -1)
        return -1;
    const bool usable = ReadThePrefs(refNum, prefs);
    close_preferences(refNum, previous);
    // A record of another version or size: the file is set aside like one that cannot be
    // opened, and a fresh one made from the record in memory.
    FSSpec spec;
    OSErr status = noErr;
    if (!usable && preferences_spec(&spec, &status) && set_aside(spec)) {
        refNum = DoOpenPreferences(prefs);
        if (refNum != -1)
            close_preferences(refNum, previous);
    }
    return 0;
}

void DoPutPreferences(const PrefStruct* prefs)
{
    short previous = CurResFile();
    short refNum = DoOpenPreferences(prefs);
    if (refNum == -1)
        return;
    WriteThePrefs(refNum, prefs);
    close_preferences(refNum, previous);
}
