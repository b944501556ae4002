// Reading a folder for the file dialogs: hidden entries and names that Mac Roman cannot
// spell (or that a file specification cannot hold) are left out, files are kept by the type
// list or the object filter, and the entries are sorted folders first, by name in any case.
// No globals.
#include "NavFolders.h"

#include "MacRoman.h"

#include <algorithm>
#include <cctype>

namespace {

bool type_listed(const NavTypeList* types, OSType type)
{
    if (!types || types->osTypeCount <= 0)
        return true;
    int count = std::min<int>(types->osTypeCount, kNavTypeListMax);
    return std::find(types->osType, types->osType + count, type) != types->osType + count;
}

bool shown(const NavChoice& choice, const std::filesystem::path& path, bool folder)
{
    NavObjectItem item{typeFSS, FSSpec{}};
    OSErr specified = PathToFSSpec(path, &item.spec);
    if (specified != noErr)
        return false;
    NavFileOrFolderInfo info{0, folder, true, FInfo{}};
    if (!folder && FSpGetFInfo(&item.spec, &info.finderInfo) != noErr)
        return false;
    if (choice.filter)
        return choice.filter(&item, &info, choice.callBackUD, kNavFilteringBrowserList);
    return folder || type_listed(choice.types, info.finderInfo.fdType);
}

std::string folded(const std::string& name)
{
    std::string out = name;
    for (char& c : out)
        c = char(std::tolower(UInt8(c)));
    return out;
}

}  // namespace

std::vector<NavEntry> ListNavFolder(const std::filesystem::path& folder, const NavChoice& choice)
{
    std::vector<NavEntry> entries;
    std::error_code ec;
    for (const std::filesystem::directory_entry& item : std::filesystem::directory_iterator(folder, ec)) {
        std::string utf8 = item.path().filename().string();
        std::string name;
        if (utf8.empty() || utf8.front() == '.' || !Utf8ToMacRoman(utf8, name))
            continue;
        std::error_code kind;
        bool isFolder = item.is_directory(kind);
        if (!isFolder && !item.is_regular_file(kind))
            continue;
        if (shown(choice, item.path(), isFolder))
            entries.push_back(NavEntry{name, item.path(), isFolder});
    }
    std::sort(entries.begin(), entries.end(), [](const NavEntry& a, const NavEntry& b) {
        if (a.folder != b.folder)
            return a.folder;
        return folded(a.name) < folded(b.name);
    });
    return entries;
}

std::string NavEntryLabel(const NavEntry& entry)
{
    return entry.folder ? entry.name + "/" : entry.name;
}
