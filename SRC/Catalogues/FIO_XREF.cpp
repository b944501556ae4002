// The file cross-reference lists (see FIO_XREF.h).
#include "Catalogues/FIO_XREF.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/FIO.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/Requests.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr long kXrefFileType = 34, kXrefFileVersion = 1;
constexpr int kHeadType = 17;

const char* const kFileNames[] = {"cometxr.txt", "astxr.txt", "spccrxr.txt", "eventsxr.txt"};

bool valid_id(long id)
{
    return id >= kXrefComets && id <= kXrefEvents;
}

File_xref_str* first_entry(long id)
{
    dNode* node = xref_list_node(id);
    return node ? static_cast<File_xref_str*>(node->data) : nullptr;
}

// A copy of at most `chars` characters of the text (tag " ", two bytes to spare).
char* copy_text(const char* text, size_t chars)
{
    const size_t length = std::min(std::strlen(text), chars);
    auto* copy = static_cast<char*>(mallocX(long(length) + 2, " ", 0));
    if (copy)
        std::memcpy(copy, text, length);
    return copy;
}

std::string cut_title(const char* title)
{
    return std::string(title, std::min(std::strlen(title), size_t(kXrefTitleChars)));
}

void free_entry(File_xref_str* entry)
{
    free_X(entry->stub);
    free_X(entry->title);
    free_X(entry);
}

bool has_blank(const char* text)
{
    for (; *text; ++text)
        if (std::isspace(static_cast<unsigned char>(*text)))
            return true;
    return false;
}

// A stub is a file's name without extension inside its list's folder: one word that climbs out
// of no folder.
bool stub_is_usable(const char* stub)
{
    if (!stub || !stub[0] || std::strlen(stub) > size_t(kXrefStubChars) || has_blank(stub))
        return false;
    return name_stays_in_folderX(stub) != 0;
}

void append_entry(dNode* list, const char* stub, const char* title)
{
    auto* entry = static_cast<File_xref_str*>(mallocX(long(sizeof(File_xref_str)), "xref", 0));
    if (!entry)
        return;
    entry->stub = copy_text(stub, kXrefStubChars);
    entry->title = copy_text(title, kXrefTitleChars);
    if (!entry->stub || !entry->title) {
        free_entry(entry);
        return;
    }
    auto* last = static_cast<File_xref_str*>(list->data);
    if (!last) {
        list->data = entry;
        return;
    }
    while (last->next)
        last = last->next;
    last->next = entry;
    entry->prev = last;
}

// One line of a list file: its stub and title, or false for a line that holds no entry.
bool parse_line(std::string_view line, std::string* stub, std::string* title)
{
    const size_t word = line.find_first_not_of(" \t");
    if (word == std::string_view::npos)
        return false;
    const size_t end = std::min(line.find_first_of(" \t", word), line.size());
    stub->assign(line.substr(word, end - word));
    const size_t rest = std::min(line.find_first_not_of(" \t", end), line.size());
    *title = cut_title(std::string(line.substr(rest)).c_str());
    return !title->empty();
}

// A stub read from a list file names a file of the list's folder: one word of a file name.
bool stub_is_plain(const std::string& stub)
{
    return stub.size() <= size_t(kXrefStubChars) && stub.find_first_of(":/") == std::string::npos && stub != "." &&
           stub != "..";
}

struct List_contents {
    std::vector<std::pair<std::string, std::string>> entries;  // stub and title
    std::optional<File_problem> problem;
};

// The entries of a list file's text (lines end with CR, LF or CR LF) and what is wrong with it:
// nothing but blanks, a header of another kind, or lines that hold no entry, bytes that are no
// text or a last line cut short, whose entries are passed over.
List_contents parse_list_text(std::string_view text)
{
    List_contents list;
    if (is_blank(text)) {
        list.problem = File_problem::empty;
        return list;
    }
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        const bool ended = end != std::string_view::npos;
        text = ended ? text.substr(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1)) : std::string_view{};
        if (header) {
            if (!is_plain_text(line) || !text_header_is(line, kXrefFileType, kXrefFileVersion)) {
                list.problem = File_problem::wrong_kind;
                return list;
            }
            header = false;
            continue;
        }
        std::string stub, title;
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        if (ended && is_plain_text(line) && parse_line(line, &stub, &title) && stub_is_plain(stub))
            list.entries.emplace_back(stub, title);
        else
            list.problem = File_problem::partly_damaged;
    }
    return list;
}

void take_entries(dNode* node, const List_contents& list)
{
    free_xref_list(static_cast<File_xref_str*>(node->data));
    node->data = nullptr;
    for (const auto& [stub, title] : list.entries)
        append_entry(node, stub.c_str(), title.c_str());
}

// Reads the list's file into the list node: false when it is missing (said) or not a list
// (said once; the user's copy is set aside and the copy installed with the program read in its
// place when there is one).  A partly damaged file gives what can be read of it, and the user's
// copy is set aside and written anew from that.
bool read_list_file(const char* folder, const char* file, long id)
{
    if (!file || !valid_id(id))
        return false;
    const std::string path = std::string(folder ? folder : "") + file;
    create_xref_node();
    dNode* node = xref_list_node(id);
    if (!node)
        return false;
    std::optional<std::string> text = whole_file(path.c_str());
    if (!text) {
        unable_to_open(path.c_str());
        return false;
    }
    List_contents list = parse_list_text(*text);
    if (list.problem && *list.problem != File_problem::partly_damaged) {
        const File_outcome outcome = installed_copy_or(path.c_str(), File_outcome::goes_on_without);
        if (set_aside_damaged_file(path.c_str(), *list.problem, outcome).empty() || !(text = whole_file(path.c_str())))
            return false;
        list = parse_list_text(*text);
        if (list.problem && *list.problem != File_problem::partly_damaged) {
            report_unusable_data_file(path.c_str(), *list.problem, File_outcome::goes_on_without);
            return false;
        }
        if (list.problem)
            report_unusable_data_file(path.c_str(), *list.problem, File_outcome::what_could_be_read);
        take_entries(node, list);
        return true;
    }
    take_entries(node, list);
    if (list.problem && !set_aside_damaged_file(path.c_str(), *list.problem, File_outcome::what_could_be_read).empty())
        write_xref_file(path.c_str(), id);
    return true;
}

void unlink_entry(long id, File_xref_str* entry)
{
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        xref_list_node(id)->data = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    free_entry(entry);
}

bool title_in_list(const dNode* list, const std::string& title)
{
    for (auto* entry = static_cast<const File_xref_str*>(list->data); entry; entry = entry->next)
        if (title == entry->title)
            return true;
    return false;
}

}  // namespace

void create_xref_node()
{
    if (Vt_lists[kXrefSlot])
        return;
    dNode* head = init_node(" ", kHeadType, 0);
    if (!head)
        return;
    Vt_lists[kXrefSlot] = head;
    for (int id = kXrefComets; id <= kXrefEvents; ++id)
        add_node(head, id);
}

dNode* xref_list_node(long id)
{
    dNode* head = Vt_lists[kXrefSlot];
    return head && valid_id(id) ? find_node_by_id(head->next, int(id)) : nullptr;
}

const char* xref_folder(long id)
{
    return Dirs ? Dirs[id == kXrefEvents ? kDirEvents : kDirGenOrbs] : "";
}

const char* xref_file_name(long id)
{
    return valid_id(id) ? kFileNames[id - 1] : "";
}

File_xref_str* load_file_xref(const char* folder, const char* file, long id)
{
    return read_list_file(folder, file, id) ? first_entry(id) : nullptr;
}

std::string xref_list_path(long id)
{
    return std::string(xref_folder(id)) + xref_file_name(id);
}

bool read_xref_list(long id)
{
    return read_list_file(xref_folder(id), xref_file_name(id), id);
}

dNode* loaded_xref_list(long id)
{
    if (!valid_id(id))
        return nullptr;
    create_xref_node();
    dNode* list = xref_list_node(id);
    if (list && !list->data)
        load_file_xref(xref_folder(id), xref_file_name(id), id);
    return list;
}

long write_xref_file(const char* path, long id)
{
    if (!path || !valid_id(id))
        return 0;
    FILE* stream = fopenX(path, "w");
    if (!stream) {
        unable_to_save(path);
        return 0;
    }
    std::fprintf(stream, "%ld %ld\n", kXrefFileType, kXrefFileVersion);
    for (File_xref_str* entry = first_entry(id); entry; entry = entry->next)
        std::fprintf(stream, "%s %s\n", entry->stub, entry->title);
    const bool written = std::ferror(stream) == 0;
    if (std::fclose(stream) != 0 || !written) {
        unable_to_save(path);
        return 0;
    }
    return 1;
}

long add_xref_entry(dNode* list, const char* stub, const char* title)
{
    if (!list || !title || !stub_is_usable(stub))
        return 0;
    const std::string kept = cut_title(title);
    if (kept.empty() || title_in_list(list, kept))
        return 0;
    append_entry(list, stub, kept.c_str());
    return 1;
}

long remove_xref_entry(long index, long id)
{
    File_xref_str* entry = get_xref(index, id);
    if (!entry)
        return 0;
    unlink_entry(id, entry);
    return 1;
}

File_xref_str* get_xref(long index, long id)
{
    File_xref_str* entry = first_entry(id);
    for (long i = std::max(index, 0L); entry && i > 0; --i)
        entry = entry->next;
    return entry;
}

bool xref_title_listed(long id, const char* title)
{
    const dNode* list = valid_id(id) && title ? loaded_xref_list(id) : nullptr;
    return list && title_in_list(list, cut_title(title));
}

const char* xref_object_folder(long id)
{
    if (!Dirs || !valid_id(id))
        return "";
    constexpr int kFolders[] = {kDirComets, kDirAsteroids, kDirSpacecraft, kDirEvents};
    return Dirs[kFolders[id - 1]];
}

void free_xref_list(File_xref_str* list)
{
    while (list) {
        File_xref_str* next = list->next;
        free_entry(list);
        list = next;
    }
}

void free_all_xref_lists(dNode* node)
{
    while (node) {
        dNode* next = node->next;
        free_xref_list(static_cast<File_xref_str*>(node->data));
        free_X(node);
        node = next;
    }
}
