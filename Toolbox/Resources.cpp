// Resource Manager.  Owns the chain of open resource files (newest first), the current file,
// the program's own file (the base of the patch overlay), the load switch and the last error.
// Each open file keeps its resources in memory: the stored contents, and the handle given out
// for each, which holds the loaded or changed data.  Called by the host layer and the managers.
#include "Resources.h"

#include "BigEndian.h"
#include "Memory.h"
#include "ResourceFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Serves resource lookups, edits and saves from open files held in memory. open_path decodes a
// file and puts it at the front of gChain; a lookup picks the files to search, and handle_for
// makes or fills the handle of the first match. Edits find their entry again through the handle
// and reach the disk only when write_back runs, on an update or a close. Pointers to files and
// entries point into vectors, so they hold only until the chain or entry list changes. Calls share
// one error value, which the next call may overwrite.
struct ResEntry {
    ResourceRecord stored;    // what the file holds, or will hold at its next write
    Handle handle = nullptr;  // owned while set: empty until loaded
    bool loaded = false;
    bool changed = false;  // the handle's data differ from `stored` and must be written
};

// Files refer to each other by refNum and not by pointer, because opening or closing a file moves
// the others within gChain. An overlayOf of 0 means the file is no patch.
struct ResFile {
    short refNum = 0;
    fs::path path;
    bool writable = false;
    bool dirty = false;   // the stored contents differ from the file on disk
    short overlayOf = 0;  // the program's file, for a patch file
    std::vector<ResEntry> entries;
};

constexpr ResType kStringListType = FourCC("STR#");
constexpr ResType kStringType = FourCC("STR ");

std::vector<ResFile> gChain;
// Zero stands for no file, here and in gProgramResFile; next_ref_num never hands it out.
short gCurResFile = 0;
short gProgramResFile = 0;
short gNextRefNum = 1;
// Stays as set until the next SetResLoad, and affects all lookups in between.
bool gResLoad = true;
OSErr gResError = noErr;

OSErr set_error(OSErr err)
{
    return gResError = err;
}

ResFile* file_of(short refNum)
{
    auto found = std::find_if(gChain.begin(), gChain.end(), [&](const ResFile& f) { return f.refNum == refNum; });
    return found == gChain.end() ? nullptr : &*found;
}

ResFile* current_file()
{
    return gCurResFile ? file_of(gCurResFile) : nullptr;
}

struct Location {
    ResFile* file = nullptr;
    ResEntry* entry = nullptr;
};

Location locate(Handle h)
{
    // Entries without a handle hold null, so a null argument would otherwise match the first of
    // them.
    if (h)
        for (ResFile& file : gChain)
            for (ResEntry& entry : file.entries)
                if (entry.handle == h)
                    return {&file, &entry};
    return {};
}

// The resource of a handle; an empty location, with the error resNotFound, for any other handle.
Location resource_of(Handle h)
{
    Location at = locate(h);
    if (!at.entry)
        set_error(resNotFound);
    return at;
}

// Takes the handle from its entry, which stays in its file; null, with the error, when the
// handle is no resource or holds a change that was not written.
Handle take_handle(Handle theResource)
{
    Location at = resource_of(theResource);
    if (!at.entry)
        return nullptr;
    // The new data exist only in the handle, so letting it go now would lose them. WriteResource
    // clears the flag.
    if (at.entry->changed) {
        set_error(resAttrErr);
        return nullptr;
    }
    // The entry can still be found; the next lookup makes a new handle from the stored contents.
    at.entry->handle = nullptr;
    at.entry->loaded = false;
    set_error(noErr);
    return theResource;
}

bool in_program_group(const ResFile& file)
{
    // Ordinary files have overlayOf 0, so without the first test they would all count as the group
    // while no program file is open.
    return gProgramResFile != 0 && (file.refNum == gProgramResFile || file.overlayOf == gProgramResFile);
}

// The files a chain search visits, in order: from the current file down to the oldest, but
// from the newest patch file when the search starts inside the program's group.
std::vector<ResFile*> search_order()
{
    std::vector<ResFile*> files;
    auto current = std::find_if(gChain.begin(), gChain.end(), [](const ResFile& f) { return f.refNum == gCurResFile; });
    if (current == gChain.end())
        return files;
    auto start = current;
    // With the chain 4, 3, 2, 1, where 1 is the program's file, 2 and 3 are its patches and 1 is
    // current, the search visits 3, 2, 1 and skips 4. The range includes the current file itself,
    // so a match is certain.
    if (in_program_group(*current))
        start = std::find_if(gChain.begin(), current + 1, in_program_group);
    for (auto it = start; it != gChain.end(); ++it)
        files.push_back(&*it);
    return files;
}

std::vector<ResFile*> current_only()
{
    ResFile* file = current_file();
    return file ? std::vector<ResFile*>{file} : std::vector<ResFile*>{};
}

std::string pstring_text(ConstStr255Param text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

void copy_pstring(Str255 out, const std::string& text)
{
    // A Str255 holds a length byte and 255 characters; longer text is cut.
    size_t length = std::min<size_t>(text.size(), 255);
    out[0] = UInt8(length);
    std::memcpy(out + 1, text.data(), length);
}

// The entry's handle, made and filled as the load switch says; null after a memory failure.
Handle handle_for(ResEntry& entry)
{
    // With loading off, the caller gets this empty handle. A later lookup with loading on fills
    // the same handle, so the copy the caller already holds becomes usable.
    if (!entry.handle) {
        entry.handle = NewHandle(0);
        if (!entry.handle) {
            set_error(memFullErr);
            return nullptr;
        }
    }
    // A loaded handle is returned as it is. Copying the stored bytes again would wipe out edits
    // the caller has made in it.
    if (gResLoad && !entry.loaded) {
        Size size = Size(entry.stored.data.size());
        // Resizing may move the block, so the handle is dereferenced only afterwards.
        SetHandleSize(entry.handle, size);
        if (MemError() != noErr) {
            set_error(memFullErr);
            return nullptr;
        }
        if (size > 0)
            std::memcpy(*entry.handle, entry.stored.data.data(), size_t(size));
        entry.loaded = true;
    }
    set_error(noErr);
    return entry.handle;
}

template <typename Match>
Handle find_resource(const std::vector<ResFile*>& files, Match match)
{
    // The first match wins, so a file earlier in the search order hides a resource of the same
    // type and id in a later one.
    for (ResFile* file : files)
        for (ResEntry& entry : file->entries)
            if (match(entry.stored))
                return handle_for(entry);
    set_error(resNotFound);
    return nullptr;
}

Handle find_by_id(const std::vector<ResFile*>& files, ResType type, short id)
{
    return find_resource(files, [&](const ResourceRecord& r) { return r.type == type && r.id == id; });
}

Handle find_by_index(const std::vector<ResFile*>& files, ResType type, short index)
{
    short seen = 0;
    // The count runs on across files, which relies on find_resource testing each record once and
    // in order. If the first file has two of the type, index 3 is the first one in the next file.
    // An index below 1 never matches and ends as resNotFound.
    return find_resource(files,
                         [&](const ResourceRecord& r) { return r.type == type && index >= 1 && ++seen == index; });
}

short count_of(const std::vector<ResFile*>& files, ResType type)
{
    long count = 0;
    // Counts the same way as find_by_index, so a resource present in both a patch and the
    // program's file counts twice, and the indexes 1 to the count all find something.
    for (ResFile* file : files)
        count += std::count_if(file->entries.begin(), file->entries.end(),
                               [&](const ResEntry& e) { return e.stored.type == type; });
    set_error(noErr);
    return short(std::min<long>(count, 32767));
}

void commit(ResEntry& entry)
{
    // The handle must not be null. The file is not marked dirty here; both callers do that.
    Size size = GetHandleSize(entry.handle);
    entry.stored.data.assign(*entry.handle, *entry.handle + size);
    entry.changed = false;
}

// Takes every changed handle into the stored contents and rewrites the file when they differ
// from it.
OSErr write_back(ResFile& file)
{
    // This is no error because nothing can be waiting: adding, removing and changing resources are
    // all refused in a file that is not writable.
    if (!file.writable)
        return noErr;
    for (ResEntry& entry : file.entries) {
        if (entry.changed && entry.handle) {
            commit(entry);
            file.dirty = true;
        }
    }
    if (!file.dirty)
        return noErr;
    // The whole file is rewritten, so resources that were never loaded are included from their
    // stored contents.
    std::vector<ResourceRecord> records;
    records.reserve(file.entries.size());
    for (const ResEntry& entry : file.entries)
        records.push_back(entry.stored);
    std::vector<UInt8> image;
    // On failure the file stays dirty. The changed data are already in the stored contents, so the
    // next update or close tries again.
    if (!EncodeResourceFile(records, image))
        return ioErr;
    if (OSErr err = WriteFileAtomically(file.path, image))
        return err;
    file.dirty = false;
    return noErr;
}

short next_ref_num()
{
    for (;;) {
        short candidate = gNextRefNum;
        // Numbers run from 1 to 32000 and then start again at 1, passing over those still open. So
        // 0 and -1, which mean no file and failure, never occur.
        gNextRefNum = gNextRefNum >= 32000 ? 1 : short(gNextRefNum + 1);
        if (!file_of(candidate))
            return candidate;
    }
}

fs::path identity_of(const fs::path& path)
{
    // Resolves links and dots so that two spellings of one path compare equal in open_path. If
    // that fails, the path is only tidied as text.
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : canonical;
}

OSErr read_whole_file(const fs::path& path, std::vector<UInt8>& bytes)
{
    // Opening at the end makes tellg return the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The caller has already found a regular file here, so access separates a lack of permission
    // from other failures.
    if (!in)
        return ::access(path.c_str(), R_OK) != 0 ? permErr : ioErr;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return ioErr;
    bytes.resize(size_t(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    return in ? noErr : ioErr;
}

bool may_write(const fs::path& path, SInt8 permission)
{
    return permission != fsRdPerm && ::access(path.c_str(), W_OK) == 0;
}

short open_path(const fs::path& path, SInt8 permission, short overlayOf)
{
    fs::path identity = identity_of(path);
    for (ResFile& file : gChain) {
        // A file is opened only once, since two copies in memory would overwrite each other's
        // changes. Opening it again makes it current and keeps its first permission and overlay.
        if (file.path == identity) {
            gCurResFile = file.refNum;
            set_error(noErr);
            return file.refNum;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(identity.parent_path(), ec)) {
        set_error(dirNFErr);
        return -1;
    }
    if (!fs::is_regular_file(identity, ec)) {
        set_error(fnfErr);
        return -1;
    }
    bool writable = may_write(identity, permission);
    // fsCurPerm accepts read-only access when writing is not possible; an explicit request to
    // write fails instead.
    if (!writable && permission != fsCurPerm && permission != fsRdPerm) {
        set_error(permErr);
        return -1;
    }
    std::vector<UInt8> bytes;
    if (OSErr err = read_whole_file(identity, bytes)) {
        set_error(err);
        return -1;
    }
    std::vector<ResourceRecord> records;
    // The chain and the current file are untouched until this succeeds, so a bad file changes only
    // the error.
    if (!DecodeResourceFile(bytes, records)) {
        set_error(mapReadErr);
        return -1;
    }
    ResFile file;
    file.refNum = next_ref_num();
    file.path = identity;
    file.writable = writable;
    file.overlayOf = overlayOf;
    // Entries start with no handle and count as not loaded; memory for handles is taken only when
    // a resource is asked for.
    for (ResourceRecord& record : records)
        file.entries.push_back(ResEntry{std::move(record)});
    gChain.insert(gChain.begin(), std::move(file));
    gCurResFile = gChain.front().refNum;
    set_error(noErr);
    return gCurResFile;
}

}  // namespace

Handle GetResource(ResType theType, short theID)
{
    // The search goes through the patch files when it starts in the program's group, so a patched
    // resource replaces the program's one without the caller knowing.
    return find_by_id(search_order(), theType, theID);
}

Handle Get1Resource(ResType theType, short theID)
{
    return find_by_id(current_only(), theType, theID);
}

Handle GetNamedResource(ResType theType, ConstStr255Param name)
{
    // A null name becomes an empty one, which matches the first resource of the type without a
    // name. Names are compared byte by byte, so case matters.
    std::string wanted = pstring_text(name);
    return find_resource(search_order(),
                         [&](const ResourceRecord& r) { return r.type == theType && r.name == wanted; });
}

Handle GetIndResource(ResType theType, short index)
{
    return find_by_index(search_order(), theType, index);
}

Handle Get1IndResource(ResType theType, short index)
{
    return find_by_index(current_only(), theType, index);
}

short CountResources(ResType theType)
{
    return count_of(search_order(), theType);
}

short Count1Resources(ResType theType)
{
    return count_of(current_only(), theType);
}

void GetIndString(Str255 theString, short strListID, short index)
{
    // Set first, so each early return below leaves an empty string.
    theString[0] = 0;
    Handle list = GetResource(kStringListType, strListID);
    if (!list || index < 1)
        return;
    // If loading is off and the list was never loaded, there are no bytes and reading the count
    // fails.
    BigEndianReader reader(HandleBytes(list));
    short count = reader.s16();
    // An index past the count leaves the error at noErr from the lookup, so the caller sees only
    // the empty string.
    if (!reader.ok() || index > count)
        return;
    // The strings follow each other without offsets, so the earlier ones must be read to get past
    // them: index 3 skips two.
    for (short i = 1; i < index; ++i)
        reader.pstring();
    std::string text = reader.pstring();
    if (reader.ok())
        copy_pstring(theString, text);
}

StringHandle GetString(short stringID)
{
    return reinterpret_cast<StringHandle>(GetResource(kStringType, stringID));
}

void GetResInfo(Handle theResource, short* theID, ResType* theType, Str255 name)
{
    Location at = resource_of(theResource);
    // For a handle that is no resource, the outputs are left as they were. Outputs passed as null
    // are skipped.
    if (!at.entry)
        return;
    if (theID)
        *theID = at.entry->stored.id;
    if (theType)
        *theType = at.entry->stored.type;
    if (name)
        copy_pstring(name, at.entry->stored.name);
    set_error(noErr);
}

short GetResAttrs(Handle theResource)
{
    Location at = resource_of(theResource);
    if (!at.entry)
        return 0;
    set_error(noErr);
    // The changed bit is never stored; it is added from the entry's own flag.
    return short(at.entry->stored.attributes | (at.entry->changed ? resChanged : 0));
}

void SetResLoad(Boolean load)
{
    gResLoad = load != 0;
    set_error(noErr);
}

void ReleaseResource(Handle theResource)
{
    // When take_handle refuses, the resource keeps its handle and the error tells why.
    DisposeHandle(take_handle(theResource));
}

void DetachResource(Handle theResource)
{
    // The handle now belongs to the caller, and closing the file will not free it.
    take_handle(theResource);
}

void AddResource(Handle theData, ResType theType, short theID, ConstStr255Param name)
{
    ResFile* file = current_file();
    // A second resource with the same type and id would make EncodeResourceFile refuse the whole
    // file, so it is stopped here. The same pair in another open file is allowed.
    if (!theData || !file || !file->writable || locate(theData).entry ||
        std::any_of(file->entries.begin(), file->entries.end(),
                    [&](const ResEntry& e) { return e.stored.type == theType && e.stored.id == theID; })) {
        set_error(addResFailed);
        return;
    }
    ResEntry entry;
    entry.stored.type = theType;
    entry.stored.id = theID;
    entry.stored.name = pstring_text(name);
    // From here the file owns the handle and frees it on closing; after a failure above it still
    // belongs to the caller.
    entry.handle = theData;
    entry.loaded = true;
    // The stored data are still empty, so this flag is what makes the next write copy them from
    // the handle.
    entry.changed = true;
    file->entries.push_back(std::move(entry));
    file->dirty = true;
    set_error(noErr);
}

void RemoveResource(Handle theResource)
{
    Location at = locate(theResource);
    // The resource must be in the current file, not just in any open one.
    if (!at.entry || at.file != current_file() || !at.file->writable) {
        set_error(rmvResFailed);
        return;
    }
    auto& entries = at.file->entries;
    // The handle is not disposed, so it passes to the caller.
    entries.erase(entries.begin() + (at.entry - entries.data()));
    at.file->dirty = true;
    set_error(noErr);
}

void ChangedResource(Handle theResource)
{
    Location at = resource_of(theResource);
    if (!at.entry)
        return;
    if (!at.file->writable) {
        set_error(wrPermErr);
        return;
    }
    // Only marks the resource. The data are copied at the next write, so edits made until then are
    // saved too.
    at.entry->changed = true;
    // Keeps a later lookup from replacing the caller's data with the stored bytes, when the handle
    // was given out empty and the caller filled it.
    at.entry->loaded = true;
    at.file->dirty = true;
    set_error(noErr);
}

void WriteResource(Handle theResource)
{
    Location at = resource_of(theResource);
    if (!at.entry)
        return;
    if (at.entry->changed) {
        if (!at.file->writable) {
            set_error(wrPermErr);
            return;
        }
        // Copies into memory only; the disk is written by UpdateResFile or CloseResFile.
        // Afterwards the resource can be released or detached. An unchanged resource is left alone
        // without an error.
        commit(*at.entry);
        at.file->dirty = true;
    }
    set_error(noErr);
}

void UpdateResFile(short refNum)
{
    ResFile* file = file_of(refNum);
    set_error(file ? write_back(*file) : OSErr(resFNotFound));
}

short CurResFile()
{
    set_error(noErr);
    return gCurResFile;
}

void UseResFile(short refNum)
{
    // Zero is refused too, since no open file has that number.
    if (!file_of(refNum)) {
        set_error(resFNotFound);
        return;
    }
    gCurResFile = refNum;
    set_error(noErr);
}

short OpenResFile(ConstStr255Param fileName)
{
    return HOpenResFile(0, 0, fileName, fsCurPerm);
}

short HOpenResFile(short vRefNum, long dirID, ConstStr255Param fileName, SInt8 permission)
{
    FSSpec spec;
    if (OSErr err = FSMakeFSSpec(vRefNum, dirID, fileName, &spec)) {
        set_error(err);
        return -1;
    }
    return FSpOpenResFile(&spec, permission);
}

short FSpOpenResFile(const FSSpec* spec, SInt8 permission)
{
    fs::path path;
    OSErr err = spec ? FSSpecToPath(*spec, path) : OSErr(paramErr);
    if (err) {
        set_error(err);
        return -1;
    }
    return open_path(path, permission, 0);
}

void CloseResFile(short refNum)
{
    ResFile* file = file_of(refNum);
    if (!file) {
        set_error(resFNotFound);
        return;
    }
    // Must come before the handles are disposed, because changed data are copied from them. The
    // file is closed even if writing fails, and the error is reported at the end.
    OSErr err = write_back(*file);
    for (ResEntry& entry : file->entries)
        DisposeHandle(entry.handle);
    // Numbers are used again after a while, so a link left to this one could later tie a patch to
    // an unrelated file.
    for (ResFile& other : gChain)
        if (other.overlayOf == refNum)
            other.overlayOf = 0;
    if (gProgramResFile == refNum)
        gProgramResFile = 0;
    // Taken before the erase, after which the file pointer is no longer valid.
    size_t index = size_t(file - gChain.data());
    gChain.erase(gChain.begin() + index);
    // The next older file moves into the same position and becomes current, or the newest one when
    // the oldest was closed. In the chain 3, 2, 1, closing a current 2 selects 1, and closing a
    // current 1 selects 3.
    if (gCurResFile == refNum)
        gCurResFile = index < gChain.size() ? gChain[index].refNum : gChain.empty() ? 0 : gChain.front().refNum;
    set_error(err);
}

void CloseAllResFiles()
{
    // Each pass removes the front file even when its write fails, so the loop ends. The error left
    // is that of the last file closed.
    while (!gChain.empty())
        CloseResFile(gChain.front().refNum);
}

void FSpCreateResFile(const FSSpec* spec, OSType, OSType, ScriptCode)
{
    fs::path path;
    OSErr err = spec ? FSSpecToPath(*spec, path) : OSErr(paramErr);
    std::error_code ec;
    // An existing file is never overwritten, and the folder must already exist.
    if (!err && fs::exists(path, ec))
        err = dupFNErr;
    else if (!err && !fs::is_directory(path.parent_path(), ec))
        err = dirNFErr;
    std::vector<UInt8> image;
    // With no records the image is just the 28-byte header. The new file is not opened.
    if (!err && EncodeResourceFile({}, image))
        err = WriteFileAtomically(path, image);
    set_error(err);
}

OSErr ResError()
{
    return gResError;
}

std::span<const UInt8> HandleBytes(Handle h)
{
    if (!h || !*h)
        return {};
    // The span points into the handle's block, so it must not be used after the handle is resized
    // or disposed.
    return {reinterpret_cast<const UInt8*>(*h), size_t(GetHandleSize(h))};
}

short OpenProgramResFile(const fs::path& programFolder)
{
    short refNum = open_path(programFolder / kProgramResFileName, fsRdPerm, 0);
    // Set only on success, and needed before OpenPatchResFiles, which passes it on as the file the
    // patches overlay.
    if (refNum != -1)
        gProgramResFile = refNum;
    return refNum;
}

void OpenPatchResFiles(const fs::path& folder, short refNums[kPatchResFileCount])
{
    OSErr err = noErr;
    // Each file opened goes to the front of the chain, so a patch with a higher number is searched
    // before a lower one, and the last one opened is left current.
    for (int n = 0; n < kPatchResFileCount; ++n) {
        fs::path path = folder / ("patch" + std::to_string(n) + ".res");
        std::error_code ec;
        refNums[n] = -1;
        // A missing patch is normal: it keeps -1 and sets no error.
        if (!fs::is_regular_file(path, ec))
            continue;
        refNums[n] = open_path(path, fsRdPerm, gProgramResFile);
        // Kept aside because a later patch that opens well would reset the error.
        if (refNums[n] == -1)
            err = gResError;
    }
    set_error(err);
}
