// Fuzz harness of the help files and their link records: the first byte chooses the form of
// the rest.  Either a whole help file (the container), whose first pages are shown; or the
// parts of one page (a 16-bit length and the text, a 16-bit length and the style scrap, then
// the link records) made into a help file of that page.  Each page is shown in the help window
// and in the pop-up, its links and hot spots are hit all over the window, and its first links
// are run as a click runs them; the link editor then shows the first page's records and saves
// them into the user's copy of the file, where they are stored as the editor held them.
#include "FuzzProgram.h"

#include "Help/HELP.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_LINKS.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "Toolbox/ResourceFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr short kHelpFile = 1;  // orvel.hlp
constexpr short kFuzzPage = 1;
constexpr std::size_t kPagesShown = 3;
constexpr long kLinksRun = 6;
constexpr short kHitStep = 20;

// The next `length` bytes (as many as there are), the length first as a big-endian 16-bit word.
std::vector<UInt8> take_counted(std::span<const UInt8>& rest)
{
    std::size_t length = 0;
    if (rest.size() >= 2)
        length = std::size_t(rest[0]) << 8 | rest[1];
    rest = rest.subspan(std::min<std::size_t>(2, rest.size()));
    length = std::min(length, rest.size());
    std::vector<UInt8> bytes(rest.begin(), rest.begin() + long(length));
    rest = rest.subspan(length);
    return bytes;
}

std::vector<UInt8> help_file_of_page(std::span<const UInt8> rest)
{
    const short id = short(kFuzzPage + kPageIdOffset);
    std::vector<ResourceRecord> records;
    records.push_back({FourCC("TEXT"), id, 0, "Fuzz", take_counted(rest)});
    records.push_back({FourCC("styl"), id, 0, "", take_counted(rest)});
    records.push_back({FourCC("HypL"), id, 0, "", std::vector<UInt8>(rest.begin(), rest.end())});
    std::vector<UInt8> image;
    EncodeResourceFile(records, image);
    return image;
}

// The pages of the file that have a text, the first few of them; page 1 when it cannot be read.
std::vector<int> pages_of(std::span<const UInt8> file)
{
    std::vector<ResourceRecord> records;
    std::vector<int> pages;
    if (DecodeResourceFile(file, records))
        for (const ResourceRecord& record : records)
            if (record.type == FourCC("TEXT") && pages.size() < kPagesShown)
                pages.push_back(record.id - kPageIdOffset);
    if (pages.empty())
        pages.push_back(kFuzzPage);
    return pages;
}

void hit_everywhere()
{
    for (short v = 0; v < 480; v += kHitStep)
        for (short h = 0; h < 640; h += kHitStep) {
            IsHyperLink(Point{v, h});
            IsPopupHyperLink(Point{v, h});
        }
}

void run_links()
{
    for (long i = 0; i < std::min(kLinksRun, hyperlink_count(gHyper)); ++i)
        run_help_link(i, false);
    for (long i = 0; i < std::min(kLinksRun, hyperlink_count(gPopupHyper)); ++i)
        run_help_link(i, true);
}

// The link table stored for the page in the help file at `path`; empty without one.
std::vector<UInt8> stored_links(const std::filesystem::path& path, int page)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<UInt8> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<ResourceRecord> records;
    if (DecodeResourceFile(file, records))
        for (const ResourceRecord& record : records)
            if (record.type == FourCC("HypL") && record.id == page + kPageIdOffset)
                return record.data;
    return {};
}

void edit_and_save_links(const std::string& path, int page)
{
    open_windowX(State, win::edit_help, 1, 2, nullptr);
    SetEditHelpInfo(kHelpFile, short(page), 0);
    for (long i = 1; i < std::min<long>(gEditHelpNumLinks, kLinksRun); ++i)
        DoEditHelpItem(nullptr, kEditNext);
    if (gEditHelpHyper) {
        const std::span<const UInt8> edited = HandleBytes(gEditHelpHyper);
        const std::vector<UInt8> held(edited.begin(), edited.end());
        gChangedHelp = 1;
        if (SaveEditHelpHyper() && stored_links(fuzz_program::users_copy(path), page) != held)
            std::abort();
    }
    close_windowX(State, win::edit_help, 0);
    forget_edit_help_table();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::span<const UInt8> rest(data + 1, size - 1);
    const std::vector<UInt8> file =
        data[0] % 2 == 0 ? std::vector<UInt8>(rest.begin(), rest.end()) : help_file_of_page(rest);
    const std::string path = std::string(Dirs[kDirDocs]) + "orvel.hlp";
    fuzz_program::install(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    const std::vector<int> pages = pages_of(file);
    for (int page : pages) {
        show_helpX(page, kHelpFile, nullptr, 1);
        show_popX(page, kHelpFile, nullptr, 1);
        hit_everywhere();
        run_links();
    }
    edit_and_save_links(path, pages.front());
    close_help_windows();
    free_help_histories();
    return 0;
}
