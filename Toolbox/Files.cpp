// File Manager basics.  Owns the default folder and the folder-id table: the root folder is
// id 2, every other folder gets the next free id (3, 4, ...) the first time a specification or
// look-up names it, and keeps it for the whole run.  Called by the Resource Manager and by the
// host layer's preferences, file dialogs and picture import.
#include "Files.h"

#include "MacRoman.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kVolumeName = "Root";
constexpr size_t kSpecNameMax = 63;

fs::path gDefaultFolder;
// gFolderPaths and gFolderIds are inverses of each other and are filled together in folder_id.
// Entries are not removed or reordered, since an id is a position in this list.
std::vector<fs::path> gFolderPaths;  // the folder of id 3 + index
std::map<fs::path, long> gFolderIds;

// An absolute, lexically normal path without a trailing separator.
fs::path clean_path(const fs::path& path)
{
    std::error_code ec;
    // The work is lexical, so the path need not exist and symbolic links are not resolved. If the
    // absolute path can't be had, the path as given is normalized instead.
    fs::path full = fs::absolute(path, ec).lexically_normal();
    if (ec)
        full = path.lexically_normal();
    // A trailing separator leaves an empty file name: "/a/b/" becomes "/a/b". The root has no
    // relative part and is left as it is.
    if (!full.has_filename() && full.has_relative_path())
        full = full.parent_path();
    return full;
}

bool is_root(const fs::path& folder)
{
    return folder == folder.root_path();
}

// Expects a path from clean_path: the map compares paths as written, so another spelling of the
// same folder would get a second id.
long folder_id(const fs::path& folder)
{
    if (is_root(folder))
        return fsRtDirID;
    auto found = gFolderIds.find(folder);
    if (found != gFolderIds.end())
        return found->second;
    // With an empty table this gives 3, as the root's id is 2. The size must be read before the
    // push, or the id would point one entry too far.
    long id = long(gFolderPaths.size()) + fsRtDirID + 1;
    gFolderPaths.push_back(folder);
    gFolderIds.emplace(folder, id);
    return id;
}

// The folder of an id; volume 0 or the host volume with folder 0 is the default folder.
OSErr folder_of(short vRefNum, long dirID, fs::path& folder)
{
    if (vRefNum != 0 && vRefNum != kVolumeRefNum)
        return nsvErr;
    if (dirID == 0) {
        folder = DefaultFolder();
        return noErr;
    }
    if (dirID == fsRtDirID) {
        folder = fs::path("/");
        return noErr;
    }
    // Id 3 is index 0 and id 5 is index 2. An id below the root's turns into a huge unsigned
    // index, and the test below refuses it.
    size_t index = size_t(dirID - fsRtDirID - 1);
    if (dirID < fsRtDirID || index >= gFolderPaths.size())
        return dirNFErr;
    folder = gFolderPaths[index];
    return noErr;
}

// One colon-path name (Mac Roman) as a host name.
OSErr host_name(std::string_view macName, std::string& utf8)
{
    // A name must stay one path component: a slash would split it, and "." or ".." would name
    // another folder. The explicit length 2 is needed to get the zero byte into the set of refused
    // characters.
    if (macName.empty() || macName == "." || macName == ".." ||
        macName.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
        return bdNamErr;
    utf8 = MacRomanToUtf8(macName);
    return noErr;
}

// A host name as a Mac Roman name; names with a colon or characters outside Mac Roman have none.
OSErr mac_name(const fs::path& name, std::string& macRoman)
{
    // A colon separates names in a colon path, so a host name that contains one could not be found
    // again from its Mac name.
    if (!Utf8ToMacRoman(name.string(), macRoman) || macRoman.find(':') != std::string::npos)
        return bdNamErr;
    return noErr;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds the ASCII letters A to Z alone; Mac Roman letters above 127 must match exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Splits a colon path into its starting folder and its names (Mac Roman), checking each name.
OSErr split_colon_path(short vRefNum, long dirID, std::string_view colonPath, fs::path& start,
                       std::vector<std::string>& names)
{
    std::string_view rest = colonPath;
    size_t first_colon = colonPath.find(':');
    // "Root:a:b" starts at the root with "a:b" left, whatever volume and folder were passed.
    // ":a:b" and plain "a" have no volume name and start at the given folder.
    if (first_colon != std::string_view::npos && first_colon > 0) {
        if (!equal_ignoring_case(colonPath.substr(0, first_colon), kVolumeName))
            return nsvErr;
        start = fs::path("/");
        rest = colonPath.substr(first_colon + 1);
    } else {
        if (OSErr err = folder_of(vRefNum, dirID, start))
            return err;
        if (!rest.empty() && rest.front() == ':')
            rest.remove_prefix(1);
    }
    // One trailing colon is allowed, so "Root:a:" equals "Root:a", and "Root:" leaves no names and
    // stands for the root folder itself.
    if (!rest.empty() && rest.back() == ':')
        rest.remove_suffix(1);
    names.clear();
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::string_view name = rest.substr(0, colon);
        std::string checked;
        // The converted name is dropped; the call serves as a check. The list keeps the Mac Roman
        // bytes, which a specification stores, and join converts them again later.
        if (OSErr err = host_name(name, checked))
            return err;
        names.emplace_back(name);
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
        // A colon with nothing after it is an error, as in "a::", which has lost one colon above.
        // "a::b" fails in host_name on its empty name, so a double colon does not lead to the
        // parent folder.
        if (rest.empty())
            return bdNamErr;
    }
    return noErr;
}

// Appends the first count names, which lets a caller leave off the last one. The names must come
// from split_colon_path: they have passed host_name there, so its result is not looked at again.
fs::path join(fs::path folder, const std::vector<std::string>& names, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        std::string utf8;
        host_name(names[i], utf8);
        folder /= utf8;
    }
    return folder;
}

// The name must be Mac Roman and at most kSpecNameMax bytes, which the callers check first;
// nothing here limits the copy.
void set_spec(FSSpec* spec, long parID, std::string_view name)
{
    spec->vRefNum = kVolumeRefNum;
    spec->parID = parID;
    spec->name[0] = UInt8(name.size());
    std::memcpy(spec->name + 1, name.data(), name.size());
}

// The specification of an existing or missing item given by its clean host path.
OSErr spec_of_path(const fs::path& path, FSSpec* spec)
{
    // The root has no parent folder to give an id, so it is written as the volume name under
    // fsRtParID, the form that FSSpecToPath turns back into "/".
    if (is_root(path)) {
        set_spec(spec, fsRtParID, kVolumeName);
        return noErr;
    }
    std::string name;
    if (OSErr err = mac_name(path.filename(), name))
        return err;
    if (name.size() > kSpecNameMax)
        return bdNamErr;
    std::error_code ec;
    // Tested before folder_id is called, so that a missing folder does not take an id.
    if (!fs::is_directory(path.parent_path(), ec))
        return dirNFErr;
    set_spec(spec, folder_id(path.parent_path()), name);
    // With fnfErr the specification is complete all the same, and a caller can use it to create
    // the file.
    return fs::exists(path, ec) ? noErr : fnfErr;
}

std::string pstring_text(ConstStr255Param text)
{
    // The first byte is the length. A null pointer gives an empty string, which the look-ups take
    // as the starting folder itself.
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

OSType type_from_extension(const fs::path& path)
{
    static const std::map<std::string, OSType> kTypes = {
        {".sta", FourCC("VTST")},  {".orb", FourCC(" orb")},  {".mov", FourCC("MooV")}, {".scp", FourCC("LScp")},
        {".txt", FourCC("TEXT")},  {".pict", FourCC("PICT")}, {".pct", FourCC("PICT")}, {".jpg", FourCC("JPEG")},
        {".jpeg", FourCC("JPEG")}, {".png", FourCC("PNGf")},
    };
    std::string extension = path.extension().string();
    // Lower-cases ASCII letters first, so ".JPG" finds the ".jpg" entry.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    auto found = kTypes.find(extension);
    return found != kTypes.end() ? found->second : FourCC("????");
}

OSErr error_from_errno(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EACCES:
    case EPERM: return permErr;
    case EROFS: return wPrErr;
    case ENOENT:
    case ENOTDIR: return dirNFErr;
    default: return ioErr;
    }
}

bool write_all(int fd, std::span<const UInt8> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and a result of 0 counts as failure, which keeps the loop
        // from running for ever.
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// Fills the record for the folder of the look-up (index -1).
OSErr folder_info(CInfoPBRec* pb)
{
    fs::path folder;
    if (OSErr err = folder_of(pb->ioVRefNum, pb->ioDrDirID, folder))
        return err;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return fnfErr;
    std::string name(kVolumeName);
    if (!is_root(folder)) {
        if (OSErr err = mac_name(folder.filename(), name))
            return err;
    }
    if (pb->ioNamePtr) {
        // The length has one byte, so a longer name is cut at 255. The caller's buffer needs room
        // for that byte and the name.
        pb->ioNamePtr[0] = UInt8(std::min<size_t>(name.size(), 255));
        std::memcpy(pb->ioNamePtr + 1, name.data(), pb->ioNamePtr[0]);
    }
    pb->ioFlAttrib = kioFlAttribDirMask;
    pb->ioDrParID = is_root(folder) ? fsRtParID : folder_id(folder.parent_path());
    pb->ioFlLgLen = 0;
    return noErr;
}

// Fills the record for the item named inside the folder of the look-up (index 0).
OSErr item_info(CInfoPBRec* pb)
{
    fs::path start;
    std::vector<std::string> names;
    if (OSErr err = split_colon_path(pb->ioVRefNum, pb->ioDrDirID, pstring_text(pb->ioNamePtr), start, names))
        return err;
    // Cleaned so that the ids below are looked up under one spelling. With no names the item is
    // the starting folder.
    fs::path item = clean_path(join(start, names, names.size()));
    std::error_code ec;
    // Follows symbolic links: a link to a folder is reported as a folder, and a link to nothing as
    // not found.
    fs::file_status status = fs::status(item, ec);
    if (!fs::exists(status))
        return fnfErr;
    pb->ioDrParID = is_root(item) ? fsRtParID : folder_id(item.parent_path());
    if (fs::is_directory(status)) {
        pb->ioFlAttrib = kioFlAttribDirMask;
        pb->ioDrDirID = folder_id(item);
        pb->ioFlLgLen = 0;
    } else {
        pb->ioFlAttrib = 0;
        auto size = fs::file_size(item, ec);
        pb->ioFlLgLen = ec ? 0 : long(size);
    }
    return noErr;
}

}  // namespace

void SetDefaultFolder(const fs::path& folder)
{
    // Made absolute now, so a later change of the working directory does not move it. Until a
    // folder is set, DefaultFolder asks for the working directory at each call.
    gDefaultFolder = clean_path(folder);
}

fs::path DefaultFolder()
{
    if (!gDefaultFolder.empty())
        return gDefaultFolder;
    std::error_code ec;
    return clean_path(fs::current_path(ec));
}

OSErr FSMakeFSSpec(short vRefNum, long dirID, ConstStr255Param fileName, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    fs::path start;
    std::vector<std::string> names;
    if (OSErr err = split_colon_path(vRefNum, dirID, pstring_text(fileName), start, names))
        return err;
    std::error_code ec;
    if (names.empty()) {
        if (!fs::is_directory(start, ec))
            return dirNFErr;
        // Without a name the folder itself is meant, so it is specified as an item in its parent.
        return spec_of_path(clean_path(start), spec);
    }
    // The last name is kept apart because it alone may be missing; the folder around it must
    // exist.
    fs::path folder = clean_path(join(start, names, names.size() - 1));
    const std::string& leaf = names.back();
    if (leaf.size() > kSpecNameMax)
        return bdNamErr;
    if (!fs::is_directory(folder, ec))
        return dirNFErr;
    set_spec(spec, folder_id(folder), leaf);
    return fs::exists(folder / MacRomanToUtf8(leaf), ec) ? noErr : fnfErr;
}

OSErr FindFolder(short, OSType folderType, Boolean, short* foundVRefNum, long* foundDirID)
{
    if (folderType != kPreferencesFolderType)
        return fnfErr;
    fs::path base;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over and HOME is tried next, so the result does not
    // depend on the working directory.
    if (config && config[0] == '/')
        base = config;
    else if (home && home[0] == '/')
        base = fs::path(home) / ".config";
    else
        return fnfErr;
    fs::path folder = clean_path(base / "vantrel");
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This test decides, not the error of the creation: a folder that was there before is as good
    // as a new one.
    if (!fs::is_directory(folder, ec))
        return fnfErr;
    if (foundVRefNum)
        *foundVRefNum = kVolumeRefNum;
    if (foundDirID)
        *foundDirID = folder_id(folder);
    return noErr;
}

OSErr FSpGetFInfo(const FSSpec* spec, FInfo* info)
{
    if (!spec || !info)
        return paramErr;
    fs::path path;
    if (OSErr err = FSSpecToPath(*spec, path))
        return err;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return fnfErr;
    *info = FInfo{type_from_extension(path), FourCC("????"), 0, Point{0, 0}, 0};
    return noErr;
}

OSErr PBGetCatInfoSync(CInfoPBPtr pb)
{
    if (!pb)
        return paramErr;
    // A negative index asks about the folder, 0 about the named item; a positive one gets
    // paramErr, as folders are not listed here.
    OSErr err = pb->ioFDirIndex < 0 ? folder_info(pb) : pb->ioFDirIndex == 0 ? item_info(pb) : OSErr(paramErr);
    pb->ioResult = err;
    return err;
}

OSErr FSSpecToPath(const FSSpec& spec, fs::path& path)
{
    // The length byte comes from the caller, so it is held to 63 to keep the read within the
    // longest name a specification holds.
    std::string name(reinterpret_cast<const char*>(spec.name + 1), std::min<size_t>(spec.name[0], 63));
    if (spec.parID == fsRtParID) {
        if (spec.vRefNum != 0 && spec.vRefNum != kVolumeRefNum)
            return nsvErr;
        if (!equal_ignoring_case(name, kVolumeName))
            return dirNFErr;
        path = fs::path("/");
        return noErr;
    }
    fs::path folder;
    if (OSErr err = folder_of(spec.vRefNum, spec.parID, folder))
        return err;
    // An empty name stands for the parent folder itself.
    if (name.empty()) {
        path = folder;
        return noErr;
    }
    std::string utf8;
    if (OSErr err = host_name(name, utf8))
        return err;
    path = folder / utf8;
    return noErr;
}

OSErr PathToFSSpec(const fs::path& path, FSSpec* spec)
{
    if (!spec)
        return paramErr;
    return spec_of_path(clean_path(path), spec);
}

OSErr HostPathFromColonPath(std::string_view colonPath, fs::path& path)
{
    fs::path start;
    std::vector<std::string> names;
    // Volume 0 and folder 0 make a path without a volume name start at the default folder. The
    // result need not exist.
    if (OSErr err = split_colon_path(0, 0, colonPath, start, names))
        return err;
    path = join(start, names, names.size());
    return noErr;
}

namespace {

// The temporary files of a replacing write are ".NAME.tmp.PID.SERIAL" beside the file.
std::string temporary_prefix(const fs::path& path)
{
    return "." + path.filename().string() + ".tmp.";
}

bool process_is_alive(const std::string& pid)
{
    char* end = nullptr;
    long number = std::strtol(pid.c_str(), &end, 10);
    // Zero and negative numbers address process groups in kill, so they must not reach it. Text
    // that is no number counts as a dead process.
    if (end == pid.c_str() || number <= 0)
        return false;
    // Signal 0 sends nothing and just tests for the process; EPERM means that it exists but
    // belongs to someone else.
    return ::kill(pid_t(number), 0) == 0 || errno == EPERM;
}

}  // namespace

int BeginReplacingWrite(const fs::path& path, fs::path* temporary)
{
    static unsigned serial = 0;
    RemoveLeftoverTemporaries(path);
    // The temporary file lies in the target's own folder, since a rename can't cross file systems.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string stem = temporary_prefix(path) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = folder / (stem + std::to_string(serial++));
        // O_EXCL makes the call fail if the name exists, so no other writer's file is opened. That
        // case moves on to the next serial number; other failures return -1 at once with errno for
        // the caller.
        int fd = ::open(temporary->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Takes over the descriptor and the temporary file: the descriptor is closed in every case, and
// the file is renamed to path or an unlink is tried.
OSErr EndReplacingWrite(int fd, const fs::path& temporary, const fs::path& path, bool keep)
{
    // Without keep the error is set from the start, which skips the rename and leads to the
    // unlink; the result is then ioErr.
    int error = keep ? 0 : EIO;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (keep && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // The rename replaces the old file in one step, so a reader finds either the old contents or
    // the new.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error == 0)
        return noErr;
    ::unlink(temporary.c_str());
    return error_from_errno(error);
}

OSErr WriteFileAtomically(const fs::path& path, std::span<const UInt8> bytes)
{
    fs::path temporary;
    int fd = BeginReplacingWrite(path, &temporary);
    if (fd < 0)
        return errno == EEXIST ? OSErr(ioErr) : error_from_errno(errno);
    if (!write_all(fd, bytes)) {
        // Saved first because the cleanup may change errno. Its own result would be ioErr and
        // would hide a full disk, for example.
        const int error = errno;
        EndReplacingWrite(fd, temporary, path, false);
        return error_from_errno(error);
    }
    return EndReplacingWrite(fd, temporary, path, true);
}

fs::path SetAsideDamagedFile(const fs::path& path)
{
    constexpr int kAsideNames = 9;
    std::error_code ec;
    // Looks at the link itself, so a symbolic link to nothing still counts as present.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return {};
    for (int n = 1; n <= kAsideNames; ++n) {
        fs::path aside = path;
        aside += n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        // A rename would replace an earlier file of that name, so taken names are passed over:
        // ".damaged", then ".damaged.2" up to ".damaged.9". When all are taken, the file stays and
        // the result is empty.
        if (fs::exists(fs::symlink_status(aside, ec)))
            continue;
        fs::rename(path, aside, ec);
        return ec ? fs::path() : aside;
    }
    return {};
}

int RemoveLeftoverTemporaries(const fs::path& path)
{
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string prefix = temporary_prefix(path);
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !entry.is_regular_file(ec))
            continue;
        // The process number runs from the prefix to the next dot: in ".a.tmp.812.3" the prefix
        // has 7 characters and the dot is at 10, which gives "812".
        std::string pid = name.substr(prefix.size(), name.find('.', prefix.size()) - prefix.size());
        // Files of a running process stay, this one's included, as their writes may still be under
        // way.
        if (!process_is_alive(pid) && fs::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}
