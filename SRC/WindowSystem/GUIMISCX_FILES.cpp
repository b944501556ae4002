// File-name dialogs on the host's open and save dialogs.  Owns filterTypeInt and the name of
// the last choice.
#include "WindowSystem/GUIMISCX_FILES.h"

#include "MacSrc/MYUTILS.h"
#include "MacSrc/STUBS_FILEDLG.h"
#include "Toolbox/Dialogs.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

OSType filterTypeInt = FourCC("????");

namespace {

constexpr size_t kMaxPath = 255;
constexpr OSType kCreator = FourCC("vtsp");
constexpr const char* kClientName = "Vantrel X";

struct Pattern_types {
    const char* extension;
    OSType type;  // 0: every file
};

// The first entry the pattern contains decides.  Files on this host carry no types of their
// own (a file of an unknown extension reports '????'), so a pattern of no listed kind offers
// every file instead of the files of type '????' alone.
constexpr Pattern_types kPatternTypes[] = {
    {".mov", FourCC("MooV")}, {".pict", 0},
    {".orb", FourCC(" orb")}, {".sta", FourCC("VTST")},
    {".exe", FourCC("APPL")}, {".scp", FourCC("LScp")},
};

OSType type_of_pattern(const char* pattern)
{
    if (!pattern)
        return 0;
    for (const Pattern_types& entry : kPatternTypes)
        if (std::strstr(pattern, entry.extension))
            return entry.type;
    return 0;
}

NavParamBlock new_block(const char* pattern)
{
    NavParamBlock block{};
    Copy2Pstr(kClientName, block.title);
    block.creator = kCreator;
    if (OSType type = type_of_pattern(pattern)) {
        block.type_count = 1;
        block.types[0] = type;
    }
    return block;
}

// The chosen file's host path and its folder's, both within 255 characters; false otherwise.
bool chosen_paths(const FSSpec& file, std::string& path, std::string& folder)
{
    Str255 colon_folder;
    if (PathNameFromDirID(file.parID, file.vRefNum, colon_folder) != noErr)
        return false;
    std::filesystem::path host;
    if (FSSpecToPath(file, host) != noErr)
        return false;
    path = host.string();
    folder = host.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return path.size() <= kMaxPath && folder.size() <= kMaxPath;
}

}  // namespace

OSErr PathNameFromDirID(long folder_id, short volume, Str255 out)
{
    std::string path;
    for (;;) {
        Str255 name{};
        CInfoPBRec pb{};
        pb.ioNamePtr = name;
        pb.ioVRefNum = volume;
        pb.ioFDirIndex = -1;
        pb.ioDrDirID = folder_id;
        if (OSErr err = PBGetCatInfoSync(&pb))
            return err;
        path.insert(0, std::string(reinterpret_cast<const char*>(name + 1), name[0]) + ":");
        if (path.size() > kMaxPath)
            return bdNamErr;
        if (folder_id == fsRtDirID)
            break;
        folder_id = pb.ioDrParID;
    }
    Copy2Pstr(path.c_str(), out);
    return noErr;
}

char* get_file_nameX(long, ConstStr255Param prompt, const char* folder, char* path, unsigned char* folder_path,
                     const char* pattern, const char*, long save)
{
    static char chosen_name[64];
    filterTypeInt = FourCC("????");
    NavParamBlock block = new_block(pattern);
    if (std::optional<std::filesystem::path> start = dialog_host_folder(folder, save != 0))
        PathToFSSpec(*start, &block.start_folder);
    OSErr status;
    if (save) {
        Str255 proposed{};
        if (path)
            Copy2Pstr(path, proposed);
        status = NavigationPutFile(&block, prompt, proposed);
    } else {
        Str255 empty{};
        ParamText(prompt ? prompt : empty, empty, empty, empty);
        status = NavigationGetFile(&block, prompt);
    }
    if (status != noErr || block.file.name[0] == 0)
        return nullptr;
    std::string full, chosen_folder;
    if (!chosen_paths(block.file, full, chosen_folder))
        return nullptr;
    if (path)
        std::memcpy(path, full.c_str(), full.size() + 1);
    if (folder_path)
        Copy2Pstr(chosen_folder.c_str(), folder_path);
    Copy2Cstr(block.file.name, chosen_name);
    return chosen_name;
}

long put_file_nameX(long n, const char* prompt, const char* folder, char* path, const char* pattern, const char* label)
{
    Str255 pascal_prompt{};
    if (prompt)
        Copy2Pstr(prompt, pascal_prompt);
    return get_file_nameX(n, pascal_prompt, folder, path, nullptr, pattern, label, 1) ? 1 : 0;
}
