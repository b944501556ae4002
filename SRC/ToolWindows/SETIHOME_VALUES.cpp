// The SETI@home values file (see SETIHOME_VALUES.h).  No globals.
#include "ToolWindows/SETIHOME_VALUES.h"

#include "Catalogues/DamagedFiles.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "ToolWindows/SETIHOME.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Carries the SETI@home history from run to run as two resources of floats in one file. A load
// opens the file read-only, decodes both resources and takes them over as the history only when
// they fit together; a save builds both blocks in memory and then swaps them for the old
// resources. Both go through DoOpenSETIValues, which makes the file the current resource file, and
// the helpers that read, remove and add resources work on whatever file is current. So the caller
// notes the earlier current file first and gives it to close_values at the end.
const unsigned char kRaName[] = "\x0ESETI Ra values";
// Pascal strings begin with their length, so the first byte must change with the text: 0x0F is 15,
// the characters of "SETI Dec values".
const unsigned char kDecName[] = "\x0FSETI Dec values";
constexpr OSType kCreator = FourCC("vtsp");
constexpr OSType kFileType = FourCC("PREF");

// The file in the preferences folder, and whether it exists (noErr) or not (fnfErr); false
// without a preferences folder or a name.
bool values_spec(FSSpec* spec, OSErr* status)
{
    Str255 name;
    GetIndString(name, kValuesFileNameList, kValuesFileName);
    short vRefNum = 0;
    long dirID = 0;
    if (name[0] == 0 || FindFolder(kOnSystemDisk, kPreferencesFolderType, kDontCreateFolder, &vRefNum, &dirID))
        return false;
    *status = FSMakeFSSpec(vRefNum, dirID, name, spec);
    // A missing file still gives a usable spec, which is what the creation of the file needs.
    return *status == noErr || *status == fnfErr;
}

void forget_history()
{
    gPreviousCenterRA.clear();
    gPreviousCenterDec.clear();
}

// What cannot be read as the history is moved out of the way (and said), so that the next save
// makes a fresh file; the history starts empty.
void set_aside(const FSSpec& spec)
{
    forget_history();
    std::filesystem::path path;
    if (FSSpecToPath(spec, path) == noErr)
        set_aside_damaged_file(path.c_str(), File_problem::wrong_kind, File_outcome::goes_on_without);
}

// The floats of a resource of the current file, or none when it is missing or is not a whole
// number of finite floats.
std::optional<std::vector<float>> read_floats(short id)
{
    Handle resource = MyGet1Resource(kValuesResType, id, 0, __FILE__, __LINE__, 0);
    if (!resource)
        return std::nullopt;
    const std::span<const UInt8> bytes = HandleBytes(resource);
    std::optional<std::vector<float>> values;
    // A resource of no bytes passes and gives an empty list, so an empty history can be read back;
    // 6 bytes would be refused.
    if (ResError() == noErr && bytes.size() % 4 == 0) {
        values.emplace();
        for (size_t at = 0; at < bytes.size(); at += 4) {
            // Putting the word together by shifts makes the result independent of the machine's
            // byte order: 3F 80 00 00 becomes 0x3F800000, the float 1.0.
            const UInt32 word =
                UInt32(bytes[at]) << 24 | UInt32(bytes[at + 1]) << 16 | UInt32(bytes[at + 2]) << 8 | bytes[at + 3];
            float value = 0;
            std::memcpy(&value, &word, sizeof value);
            values->push_back(value);
        }
        // One infinity or NaN rejects the whole resource, since dropping a single entry would
        // shift the later ones against the other array.
        if (!std::all_of(values->begin(), values->end(), [](float v) { return std::isfinite(v); }))
            values.reset();
    }
    // Released only here because bytes looks into the resource's own memory; values is a copy and
    // outlives it.
    MyReleaseResource(resource, __FILE__, __LINE__);
    return values;
}

// A new unattached block holding the floats big-endian; null when it cannot be had.
Handle block_of(const std::vector<float>& values)
{
    Handle block = MyNewHandle(Size(values.size() * 4), 0, __FILE__, __LINE__);
    if (!block)
        return nullptr;
    UInt8* bytes = reinterpret_cast<UInt8*>(*block);
    for (float value : values) {
        UInt32 word = 0;
        std::memcpy(&word, &value, sizeof word);
        for (int shift : {24, 16, 8, 0})
            *bytes++ = UInt8(word >> shift);
    }
    return block;
}

void remove_old(short id)
{
    // Removing a resource takes it out of the file's map but leaves its memory allocated, hence
    // the separate dispose. An absent resource is simply passed over.
    if (Handle old = MyGet1Resource(kValuesResType, id, 0, __FILE__, __LINE__, 0)) {
        MyRemoveResource(old, __FILE__, __LINE__);
        MyDisposeHandle(old, __FILE__, __LINE__);
    }
}

// Takes over the block. If the add fails the block is still a plain handle and is disposed of;
// once added it belongs to the resource file, so it is written and then released as a resource.
void add_new(Handle block, short id, ConstStr255Param name)
{
    MyAddResource(block, kValuesResType, id, name, __FILE__, __LINE__);
    if (ResError() != noErr) {
        MyDisposeHandle(block, __FILE__, __LINE__);
        return;
    }
    WriteResource(block);
    MyReleaseResource(block, __FILE__, __LINE__);
}

// Closes the file and makes `previous` the current resource file again.
void close_values(short refNum, short previous)
{
    // The close comes first because closing the current file makes the system choose another one;
    // UseResFile then overrides that choice.
    CloseResFile(refNum);
    UseResFile(previous);
}

}  // namespace

short DoMakeValuesFile(const FSSpec* spec, short* refNum)
{
    FSpCreateResFile(spec, kCreator, kFileType, smSystemScript);
    *refNum = FSpOpenResFile(spec, fsRdWrPerm);
    return *refNum == -1 ? -1 : ResError();
}

short DoOpenSETIValues(short readOnly)
{
    FSSpec spec;
    OSErr status = noErr;
    if (!values_spec(&spec, &status))
        return -1;
    short refNum = -1;
    if (status == noErr) {
        refNum = FSpOpenResFile(&spec, readOnly ? fsRdPerm : fsRdWrPerm);
        if (refNum == -1) {
            status = ResError();
            if (status != fnfErr) {
                set_aside(spec);
                status = fnfErr;
            }
        }
    }
    // A file that was just set aside arrives here as missing too: a read-only open gives up, an
    // open for writing makes a new file.
    if (status == fnfErr) {
        if (readOnly)
            return -1;
        status = DoMakeValuesFile(&spec, &refNum);
    }
    if (status != noErr) {
        if (refNum != -1)
            CloseResFile(refNum);
        return -1;
    }
    UseResFile(refNum);
    return refNum;
}

bool ReadSETIValues(short)
{
    forget_history();
    std::optional<std::vector<float>> ra = read_floats(kValuesRaID);
    std::optional<std::vector<float>> dec = read_floats(kValuesDecID);
    // Equal sizes keep the rule that entry i of both arrays is one position. On failure the
    // history stays empty and gLoaded is left as it was.
    if (!ra || !dec || ra->size() != dec->size())
        return false;
    gPreviousCenterRA = std::move(*ra);
    gPreviousCenterDec = std::move(*dec);
    gLoaded = 1;
    return true;
}

void WriteSETIValues(short)
{
    Handle ra = block_of(gPreviousCenterRA);
    Handle dec = block_of(gPreviousCenterDec);
    // Both blocks exist before either old resource is removed, so running out of memory cannot
    // cost the file its contents.
    if (ra && dec) {
        remove_old(kValuesRaID);
        remove_old(kValuesDecID);
        add_new(ra, kValuesRaID, kRaName);
        add_new(dec, kValuesDecID, kDecName);
        return;
    }
    if (ra)
        MyDisposeHandle(ra, __FILE__, __LINE__);
    if (dec)
        MyDisposeHandle(dec, __FILE__, __LINE__);
}

void LoadSETISavedValues()
{
    // Must be read before the open, which changes the current resource file.
    const short previous = CurResFile();
    const short refNum = DoOpenSETIValues(1);
    if (refNum == -1)
        return;
    const bool read = ReadSETIValues(refNum);
    close_values(refNum, previous);
    if (read)
        return;
    // Reached when the file opened but its contents were refused; it has been closed by now,
    // before it is moved away.
    FSSpec spec;
    OSErr status = noErr;
    if (values_spec(&spec, &status))
        set_aside(spec);
}

void SaveSETISavedValues()
{
    const short previous = CurResFile();
    const short refNum = DoOpenSETIValues(0);
    if (refNum == -1)
        return;
    WriteSETIValues(refNum);
    close_values(refNum, previous);
}
