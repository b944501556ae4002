// Files and folders: the folder tables, colon paths mapped onto the program and user folders,
// stream files with replacing writes, and the 20-slot table of numbered binary files.  Owns
// Dirs, Devs, Filehandles, the program folder and the user folder.
#include "WindowSystem/COMPLIBX_FILES.h"

#include "Catalogues/STATE.h"
#include "MacSrc/MYUTILS.h"
#include "Toolbox/Debug.h"
#include "Toolbox/Files.h"
#include "Toolbox/MacRoman.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/MISC_UTL.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

// Turns program paths into host files and opens, tracks and closes them. A path goes through
// relative_steps, which refuses climbing steps, then to existing_file for a read or write_target
// for a write; a path that begins with a slash skips both. Streams and numbered files share one
// Replacement mechanism, so new contents take the target's place only at a close with no failed
// write. Numbered files keep their state in Filehandles and gReplacements, two tables indexed by
// the same slot. Dirs and Devs are null until init_dirsX has built them, while the user folder and
// the slots are prepared on first use.
Folder_str* Dirs = nullptr;
Folder_str* Devs = nullptr;
SInt32 Filehandles[kFileSlots];

namespace {

// The order is that of Dir_index, so a folder added or moved here must be matched there. Empty
// strings hold the places of entries with no fixed folder; entry 25 is filled at run time by
// init_dirsX. All 40 entries must be present, as init_dirsX formats each one as a string and a
// missing one would be a null pointer.
constexpr const char* kDirFolders[kDirCount] = {
    "data3:comment:stars:",
    "data2:dso:",
    "data3:comment:dso:",
    "data3:sm_imgs:dso:",
    "data2:events:",
    "data2:orbits:",
    "data2:tables:",
    "data2:genorbs:",
    "",
    "data2:hr_images:sun:",
    "data2:user:",
    "data3:sod:",
    "",
    "data2:hr_images:",
    "",
    "data3:info:",
    "data2:ephem:",
    "",
    "data2:interp:",
    "",
    "data3:movies:",
    "data3:GSC:",
    "",
    "data2:plt_geo:",
    "data2:misc:",
    "",
    "data3:info:inf:",
    "data2:movies:",
    "data2:obj_3d:",
    "data2:pmoons:",
    "data2:genorbs:asteroid:",
    "data2:genorbs:comets:",
    "data2:genorbs:spccrft:",
    "data3:textmaps:",
    "data3:sfx:",
    "data2:palettes:",
    "data2:bitmaps:",
    "docs:",
    "data3:grabbag:",
    "data3:misc:",
};

constexpr short kProfileList = 300;
constexpr int kProfileLength = 25;

char gProfile[kProfileLength];
std::string gUserFolder;
bool gUserFolderKnown = false;
bool gSlotsReady = false;

// A file being written in place of another: the bytes go to `temp`, which replaces `target`
// when the file is closed, unless a write failed.
struct Replacement {
    int fd = -1;
    std::string temp;
    std::string target;
    // Sticky: one short write decides the outcome at close, even when later writes succeed or the
    // caller ignored the result.
    bool failed = false;
};

// Runs parallel to Filehandles: null for a slot that is free, read only or written in place. An
// entry is owned by its slot until closeX or abandon_fileX ends it, and both tables must be set
// and cleared together.
std::array<Replacement*, kFileSlots> gReplacements{};

void say(const char* what, const char* path)
{
    // The path is cut at 300 bytes, which leaves 97 for the message beside the colon, the space
    // and the terminator.
    char text[400];
    std::snprintf(text, sizeof text, "%s: %.300s", what, path);
    error_requesterX(State, text, nullptr, kRequesterOkOnly, win::sky);
}

std::string user_folder_from_environment()
{
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
    // instead. With neither usable the result is empty, and reads and writes then both use the
    // program folder.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/')
        return std::string(data_home) + "/vantrel";
    const char* home = std::getenv("HOME");
    if (home && home[0])
        return std::string(home) + "/.local/share/vantrel";
    return {};
}

// The folder steps of a program path (its Mac Roman names in the host's UTF-8), or nothing when
// it climbs out of its folder.
std::optional<fs::path> relative_steps(std::string_view path)
{
    // One leading colon only marks the path as relative. ":data2:misc:x.txt" gives
    // data2/misc/x.txt, and "data2:misc:" gives data2/misc because an empty last step is allowed.
    // "data2::x.txt" has an empty step in the middle, which means the parent folder, and is
    // refused.
    if (!path.empty() && path.front() == ':')
        path.remove_prefix(1);
    fs::path steps;
    while (true) {
        size_t colon = path.find(':');
        std::string_view step = path.substr(0, colon);
        bool last = colon == std::string_view::npos;
        if (step.empty() && !last)
            return std::nullopt;
        // A step may itself contain slashes, so it is split again and each piece tested; otherwise
        // "a/../../b" would pass as one harmless-looking step.
        while (!step.empty()) {
            size_t slash = step.find('/');
            std::string_view piece = step.substr(0, slash);
            if (piece == "..")
                return std::nullopt;
            // Empty pieces must be dropped before the join: "data2:/x" has to become data2/x, and
            // joining an absolute path with the /= operator would discard the steps gathered so
            // far.
            if (!piece.empty() && piece != ".")
                steps /= MacRomanToUtf8(piece);
            step = slash == std::string_view::npos ? std::string_view{} : step.substr(slash + 1);
        }
        if (last)
            break;
        path.remove_prefix(colon + 1);
    }
    // A path with no real step, such as "" or ":", would name the base folder itself and counts as
    // refused.
    if (steps.empty())
        return std::nullopt;
    return steps;
}

bool is_host_path(const char* path)
{
    return path[0] == '/';
}

fs::path in_program_folder(const fs::path& steps)
{
    return DefaultFolder() / steps;
}

// Where a read of the program path looks, in order.
std::vector<fs::path> read_candidates(const fs::path& steps)
{
    std::vector<fs::path> candidates;
    // The call to user_folderX must come before gUserFolder is used, since it is what fills the
    // string on first use.
    if (user_folderX()[0])
        candidates.push_back(fs::path(gUserFolder) / steps);
    candidates.push_back(in_program_folder(steps));
    return candidates;
}

std::optional<fs::path> existing_file(const fs::path& steps)
{
    std::error_code error;
    for (const fs::path& candidate : read_candidates(steps))
        if (fs::is_regular_file(candidate, error))
            return candidate;
    return std::nullopt;
}

// Where a write of the program path goes; its folder is created when missing.
std::optional<fs::path> write_target(const fs::path& steps)
{
    // The condition runs user_folderX first, so gUserFolder is filled by the time it is joined.
    fs::path target = user_folderX()[0] ? fs::path(gUserFolder) / steps : in_program_folder(steps);
    std::error_code error;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), error);
    // The error code is tested, not the result of create_directories, which is also false when the
    // folder was already there.
    if (error)
        return std::nullopt;
    return target;
}

std::optional<fs::path> steps_or_refuse(const char* path)
{
    std::optional<fs::path> steps = relative_steps(path);
    if (!steps)
        say("Refused a path that leaves its folder", path);
    return steps;
}

// The user's copy of a program file that is about to change in place: copied from the
// installed file when the user has none yet.
bool prepare_update(const fs::path& steps, const fs::path& target)
{
    std::error_code error;
    // A copy the user already has is never overwritten here, so earlier changes survive. The
    // result tells whether the target now exists: false means that there was nothing to copy or
    // that the copy failed.
    if (fs::exists(target, error))
        return true;
    std::optional<fs::path> installed = existing_file(steps);
    if (!installed)
        return false;
    return fs::copy_file(*installed, target, error);
}

Replacement* begin_replacement(const fs::path& target)
{
    fs::path temporary;
    int fd = BeginReplacingWrite(target, &temporary);
    if (fd < 0)
        return nullptr;
    // The caller owns the result and must end it through finish_replacement or abandon_fileX,
    // which also close the descriptor and delete the object.
    return new Replacement{fd, temporary.string(), target.string(), false};
}

// Moves `count` bytes with `move` (a read or a write) until done or it moves none; the number
// of bytes moved.
template <typename Bytes, typename Move>
long transfer(Bytes* bytes, long count, Move move)
{
    // A single read or write may move fewer bytes than asked, so the rest is requested again: for
    // 100 bytes, moves of 60 and 40 return 100. If the second call meets the end of the file or an
    // error, the result is 60, and the caller sees the shortfall by comparing it with the count.
    long total = 0;
    while (total < count) {
        ssize_t moved = move(bytes + total, size_t(count - total));
        if (moved <= 0)
            break;
        total += long(moved);
    }
    return total;
}

// Flushes the temporary file to disk, closes it and puts it in place of the target; on any
// failure the old file stays as it was.
int finish_replacement(Replacement* r)
{
    const bool ok = EndReplacingWrite(r->fd, r->temp, r->target, !r->failed) == noErr;
    // The object is gone after this, so a caller that holds the pointer in a table must clear its
    // entry.
    delete r;
    return ok ? 0 : -1;
}

ssize_t replacement_read(void* cookie, char* buffer, size_t size)
{
    return ::read(static_cast<Replacement*>(cookie)->fd, buffer, size);
}

ssize_t replacement_write(void* cookie, const char* buffer, size_t size)
{
    auto* r = static_cast<Replacement*>(cookie);
    long written =
        transfer(buffer, long(size), [fd = r->fd](const char* bytes, size_t n) { return ::write(fd, bytes, n); });
    if (written < long(size)) {
        // A stream made by fopencookie expects 0, not a negative number, from a failed write. The
        // flag is needed as well, because fclose still calls replacement_close afterwards and the
        // incomplete file must not replace the old one.
        r->failed = true;
        return 0;
    }
    return ssize_t(size);
}

int replacement_seek(void* cookie, off64_t* offset, int whence)
{
    off_t moved = ::lseek(static_cast<Replacement*>(cookie)->fd, *offset, whence);
    // On success the stream library expects the new position, counted from the start of the file,
    // back through the offset.
    if (moved < 0)
        return -1;
    *offset = moved;
    return 0;
}

int replacement_close(void* cookie)
{
    // Runs inside fclose, after the last buffered bytes went through replacement_write. A failed
    // replacement returns -1, which fclose reports as EOF, so a writer must check fclose to know
    // that its file was kept.
    return finish_replacement(static_cast<Replacement*>(cookie));
}

FILE* open_replacing_stream(const fs::path& target, const char* mode)
{
    Replacement* r = begin_replacement(target);
    if (!r)
        return nullptr;
    cookie_io_functions_t io{replacement_read, replacement_write, replacement_seek, replacement_close};
    FILE* stream = fopencookie(r, mode, io);
    if (!stream) {
        // No stream exists to close the replacement, so it is ended here; marking it failed keeps
        // the empty temporary file from replacing the target.
        r->failed = true;
        finish_replacement(r);
    }
    return stream;
}

enum class Intent { read, update, append, replace };

Intent intent_of(const char* mode)
{
    // The plus sign matters only for modes that begin with neither w nor a: "r+" is an update and
    // "rb" a read, while "w+" still replaces and "a+" still appends.
    bool plus = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
    case 'w': return Intent::replace;
    case 'a': return Intent::append;
    default: return plus ? Intent::update : Intent::read;
    }
}

FILE* open_program_stream(const fs::path& steps, const char* mode)
{
    Intent intent = intent_of(mode);
    if (intent == Intent::read) {
        std::optional<fs::path> found = existing_file(steps);
        return found ? std::fopen(found->c_str(), mode) : nullptr;
    }
    std::optional<fs::path> target = write_target(steps);
    if (!target)
        return nullptr;
    if (intent == Intent::replace)
        return open_replacing_stream(*target, mode);
    // The result can be ignored when no copy exists anywhere: fopen then creates the file for an
    // append mode and returns null for "r+".
    prepare_update(steps, *target);
    return std::fopen(target->c_str(), mode);
}

FILE* open_host_stream(const char* path, const char* mode)
{
    if (intent_of(mode) == Intent::replace)
        return open_replacing_stream(path, mode);
    return std::fopen(path, mode);
}

// The host file behind a numbered file: an open descriptor, and the replacement when the file
// is being written anew.
struct Numbered_file {
    int fd = -1;
    Replacement* replacement = nullptr;
};

std::optional<Numbered_file> open_for_writing(const fs::path& target, bool existed, long flags)
{
    // A missing file is made only with flag 0x200, so 0x400 alone fails on a missing file while
    // 0x600 creates it. This test also guards the O_CREAT below, which is reached only for a file
    // that existed or may be created.
    if (!existed && !(flags & kOpenCreate))
        return std::nullopt;
    if (flags & kOpenEmpty) {
        Replacement* r = begin_replacement(target);
        if (!r)
            return std::nullopt;
        return Numbered_file{r->fd, r};
    }
    int fd = ::open(target.c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0)
        return std::nullopt;
    return Numbered_file{fd, nullptr};
}

std::optional<Numbered_file> open_numbered(const char* path, long flags)
{
    // The text flag 0x4 is not part of this mask, so a file opened with it alone is read only.
    bool writing = flags & (kOpenWrite | kOpenCreate | kOpenEmpty);
    std::error_code error;
    if (is_host_path(path)) {
        if (!writing) {
            int fd = ::open(path, O_RDONLY);
            return fd < 0 ? std::nullopt : std::optional<Numbered_file>(Numbered_file{fd, nullptr});
        }
        return open_for_writing(path, fs::exists(path, error), flags);
    }
    std::optional<fs::path> steps = steps_or_refuse(path);
    if (!steps)
        return std::nullopt;
    if (!writing) {
        std::optional<fs::path> found = existing_file(*steps);
        int fd = found ? ::open(found->c_str(), O_RDONLY) : -1;
        return fd < 0 ? std::nullopt : std::optional<Numbered_file>(Numbered_file{fd, nullptr});
    }
    std::optional<fs::path> target = write_target(*steps);
    if (!target)
        return std::nullopt;
    // A file to be emptied needs no copy of its old contents, so only its presence in either
    // folder is asked. Any other write changes the file in place and needs the user's copy made
    // first.
    bool existed = (flags & kOpenEmpty) ? existing_file(*steps).has_value() : prepare_update(*steps, *target);
    return open_for_writing(*target, existed, flags);
}

int free_slot()
{
    // Filehandles starts out as zeros, and 0 is a valid descriptor, so the slots must be set to -1
    // before the first search. Until then is_open_slot relies on the same flag to refuse every
    // number.
    if (!gSlotsReady) {
        for (SInt32& slot : Filehandles)
            slot = -1;
        gSlotsReady = true;
    }
    for (int i = 0; i < kFileSlots; ++i)
        if (Filehandles[i] < 0)
            return i;
    return -1;
}

bool is_open_slot(long file)
{
    return gSlotsReady && file >= 0 && file < kFileSlots && Filehandles[file] >= 0;
}

void copy_folder(char* entry, const char* folder)
{
    std::snprintf(entry, kFolderLength, "%s", folder);
}

}  // namespace

void set_user_folderX(const char* host_path)
{
    gUserFolder = host_path ? host_path : user_folder_from_environment();
    // Set even when the folder came out empty, so the environment is consulted once and not on
    // every path.
    gUserFolderKnown = true;
}

const char* user_folderX()
{
    if (!gUserFolderKnown)
        set_user_folderX(nullptr);
    // The pointer belongs to gUserFolder and holds only until the next set_user_folderX.
    return gUserFolder.c_str();
}

char* init_dirsX(const char* program_folder)
{
    if (program_folder && program_folder[0])
        SetDefaultFolder(program_folder);
    // Tables from an earlier call are released first, so calling this again rebuilds them without
    // a leak.
    free_dirsX();
    Devs = static_cast<Folder_str*>(mallocX(long(sizeof(Folder_str)) * kDevCount, "devs", 0));
    Dirs = static_cast<Folder_str*>(mallocX(long(sizeof(Folder_str)) * kDirCount, "dirs", 0));
    if (!Devs || !Dirs) {
        free_dirsX();
        return nullptr;
    }
    for (int i = 0; i < kDirCount; ++i)
        copy_folder(Dirs[i], kDirFolders[i]);
    std::error_code error;
    std::string start_folder = fs::current_path(error).string();
    // The trailing slash lets a file name be appended directly. The result begins with a slash and
    // is therefore used as a host path, unlike the other entries of Dirs. When the current folder
    // cannot be found, the entry stays empty.
    if (!error)
        std::snprintf(Dirs[kDirStartFolder], kFolderLength, "%s/", start_folder.c_str());
    copy_folder(Devs[1], Dirs[kDirStarData]);
    // This build supplies no base folder prefix: an empty one keeps Devs 8 + path relative.
    const char* prefix = get_profile_stringX(1);
    if (prefix[0])
        std::snprintf(Devs[8], kFolderLength, "%s:", prefix);
    std::memcpy(Devs[7], Devs[8], kFolderLength);
    return Devs[0];
}

char* get_profile_stringX(long n)
{
    if (n == 1) {
        Str255 text;
        GetIndString(text, kProfileList, 1);
        // The first byte of a Str255 is its length. A string of 40 characters is cut to 24, which
        // leaves the last of the 25 bytes of gProfile for the terminator.
        text[0] = std::min<unsigned char>(text[0], kProfileLength - 1);
        Copy2Cstr(text, gProfile);
    } else if (n == 2) {
        gProfile[0] = 0;
    }
    return gProfile;
}

void free_dirsX()
{
    free_X(Dirs);
    free_X(Devs);
    Dirs = nullptr;
    Devs = nullptr;
}

long name_stays_in_folderX(const char* name)
{
    // The null test must come first, as the later tests read the string. A leading colon is fine
    // in a path but not in a name: "data2:misc:" joined to ":x.txt" gives "data2:misc::x.txt", a
    // parent step.
    if (!name || !name[0] || is_host_path(name) || name[0] == ':' || std::strstr(name, "::") || !relative_steps(name)) {
        say("Refused a name that leaves its folder", name ? name : "");
        return 0;
    }
    return 1;
}

FILE* fopenX(const char* path, const char* mode)
{
    if (!path || !path[0] || !mode)
        return nullptr;
    if (is_host_path(path))
        return open_host_stream(path, mode);
    std::optional<fs::path> steps = steps_or_refuse(path);
    return steps ? open_program_stream(*steps, mode) : nullptr;
}

long openfileX(const char* path, long flags, const char* folder, OSType)
{
    int slot = free_slot();
    if (slot < 0 || !path || !path[0]) {
        if (slot < 0)
            say("All file numbers are in use; not opened", path ? path : "");
        return -1;
    }
    std::optional<Numbered_file> opened = open_numbered(path, flags);
    // The path is tried as given, then behind the folder, which must bring its own trailing colon.
    // The create flag is removed so that the second try finds an existing file and never makes a
    // new one there.
    if (!opened && folder && folder[0])
        opened = open_numbered((std::string(folder) + path).c_str(), flags & ~kOpenCreate);
    if (!opened)
        return -1;
    Filehandles[slot] = opened->fd;
    gReplacements[size_t(slot)] = opened->replacement;
    return slot;
}

long readX(long file, void* buffer, long count)
{
    if (!is_open_slot(file) || count <= 0)
        return 0;
    return transfer(static_cast<char*>(buffer), count,
                    [fd = Filehandles[file]](char* bytes, size_t n) { return ::read(fd, bytes, n); });
}

long writeX(long file, const void* buffer, long count)
{
    if (!is_open_slot(file) || count <= 0)
        return 0;
    long total = transfer(static_cast<const char*>(buffer), count,
                          [fd = Filehandles[file]](const char* bytes, size_t n) { return ::write(fd, bytes, n); });
    // A short write to a replacement spoils it for good, so closeX will leave the old file and
    // return ioErr.
    if (total < count && gReplacements[size_t(file)])
        gReplacements[size_t(file)]->failed = true;
    return total;
}

long lseekX(long file, long offset, long origin)
{
    if (!is_open_slot(file) || origin < -1 || origin > 1)
        return -1;
    int fd = Filehandles[file];
    off_t before = ::lseek(fd, 0, SEEK_CUR);
    // The old mark is returned, which allows the length to be measured. In a 500-byte file with
    // the mark at 100, lseekX(file, 0, 0) returns 100 and moves to the end; lseekX(file, 100, -1)
    // then returns 500 and restores the mark.
    int whence = origin == -1 ? SEEK_SET : origin == 0 ? SEEK_END : SEEK_CUR;
    if (before < 0 || ::lseek(fd, offset, whence) < 0)
        return -1;
    return long(before);
}

long closeX(long file)
{
    if (!is_open_slot(file))
        return paramErr;
    Replacement* replacement = gReplacements[size_t(file)];
    // finish_replacement closes the descriptor itself, so only a plain file is closed directly.
    // The slot is freed whatever the result, and a caller must not close the number again after
    // ioErr.
    int result = replacement ? finish_replacement(replacement) : ::close(Filehandles[file]);
    Filehandles[file] = -1;
    gReplacements[size_t(file)] = nullptr;
    return result == 0 ? noErr : ioErr;
}

long abandon_fileX(long file)
{
    if (!is_open_slot(file))
        return paramErr;
    Replacement* replacement = gReplacements[size_t(file)];
    // Without a replacement the bytes were written straight into the file and cannot be taken
    // back.
    if (!replacement)
        return closeX(file);
    ::close(replacement->fd);
    ::unlink(replacement->temp.c_str());
    delete replacement;
    Filehandles[file] = -1;
    gReplacements[size_t(file)] = nullptr;
    return noErr;
}

std::optional<std::filesystem::path> existing_host_file(const char* path)
{
    if (!path || !path[0])
        return std::nullopt;
    if (is_host_path(path)) {
        std::error_code error;
        return fs::is_regular_file(path, error) ? std::optional<fs::path>(path) : std::nullopt;
    }
    // Uses relative_steps directly, so a refused path gives nothing without the message that
    // steps_or_refuse shows.
    std::optional<fs::path> steps = relative_steps(path);
    return steps ? existing_file(*steps) : std::nullopt;
}

std::optional<std::filesystem::path> write_host_file(const char* path)
{
    if (!path || !path[0])
        return std::nullopt;
    if (is_host_path(path))
        return fs::path(path);
    std::optional<fs::path> steps = relative_steps(path);
    return steps ? write_target(*steps) : std::nullopt;
}

std::optional<std::filesystem::path> dialog_host_folder(const char* folder, bool saving)
{
    if (!folder || !folder[0] || is_host_path(folder))
        return std::nullopt;
    std::optional<fs::path> steps = relative_steps(folder);
    if (!steps)
        return std::nullopt;
    std::error_code error;
    if (saving) {
        // write_target creates the parent of the path it is given, so a dummy file name is added
        // to have the folder itself made. For "data2:movies:" it receives data2/movies/x, and the
        // parent taken afterwards is data2/movies.
        std::optional<fs::path> target = write_target(*steps / "x");
        return target ? std::optional<fs::path>(target->parent_path()) : std::nullopt;
    }
    for (const fs::path& candidate : read_candidates(*steps))
        if (fs::is_directory(candidate, error))
            return candidate;
    return std::nullopt;
}

long file_existsX(const char* base, const char* folder, const char* name)
{
    if (!name || !name[0])
        return 0;
    // Each form is tried as a file, then its folder form (a trailing colon) as a folder.
    auto exists = [](const std::string& form) {
        if (FILE* stream = fopenX(form.c_str(), "r")) {
            std::fclose(stream);
            return true;
        }
        long ref = 0;
        if (OpenDir((form + ":").c_str(), &ref)) {
            CloseDir(ref);
            return true;
        }
        return false;
    };
    if (exists(name))
        return 1;
    // A name that starts at the program folder already has its one form.
    if (name[0] != ':' && exists(std::string(":") + name))
        return 1;
    if (folder && folder[0] && exists(std::string(folder) + name))
        return 1;
    if (base) {
        // The folder, when given, stands between base and name and must carry its own colons.
        // Without one, a single colon is supplied unless the name has it: base "data2" and name
        // "x.txt" give "data2:x.txt".
        std::string separator = (folder && folder[0]) ? folder : (name[0] == ':' ? "" : ":");
        if (exists(std::string(base) + separator + name))
            return 1;
    }
    return 0;
}

void delete_fileX(const char* path)
{
    if (std::optional<fs::path> file = write_host_file(path)) {
        std::error_code ignored;
        // fs::remove would also delete an empty folder, so anything but a regular file is left
        // alone.
        if (fs::is_regular_file(*file, ignored))
            fs::remove(*file, ignored);
    }
}
