// The help files as a whole: styles, checks across files, writing.
#include "HelpFiles.h"

#include "Help/HELP_PAGE.h"
#include "Toolbox/Files.h"
#include "Toolbox/Memory.h"
#include "Toolbox/ResourceFile.h"
#include "Toolbox/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Loads the help text styles, checks parsed pages against one another and writes one help file's
// pages as resources. CheckHelpPages indexes the pages by file and number before it follows links,
// so they may lead into other files. WriteHelpFile gives a page's text, styles and links one
// shared id, the page number plus 127, and links_resource stores link targets by the same sum, so
// both must use this offset. Problems are appended to `errors` for the caller to read.
constexpr short kPageIdOffset = 127;
constexpr short kHelpStyles = 5002;
constexpr size_t kLongestPage = 30000;  // leaves room for the spacers of the page's pictures

std::vector<UInt8> file_bytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector; ReadHelpStyles then finds no record and
    // reports that.
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), {});
}

// The pointer leads into `records`, which must stay alive and unchanged while it is used.
const ResourceRecord* find_record(const std::vector<ResourceRecord>& records, ResType type, short id)
{
    for (const ResourceRecord& record : records)
        if (record.type == type && record.id == id)
            return &record;
    return nullptr;
}

using Page_key = std::pair<short, short>;

std::map<Page_key, const Page_source*> page_index(const std::vector<Page_source>& pages,
                                                  std::vector<Help_error>& errors)
{
    std::map<Page_key, const Page_source*> index;
    for (const Page_source& page : pages) {
        // emplace keeps an existing entry, so the first page with a number stays the target of
        // links and the later one is reported. The map points into `pages` and copies nothing.
        auto [at, added] = index.emplace(Page_key{page.file, page.number}, &page);
        if (!added)
            errors.push_back({page.where, "page " + std::to_string(page.number) + " of help file " +
                                              std::to_string(page.file) + " is also at " + at->second->where.file +
                                              ":" + std::to_string(at->second->where.line)});
    }
    return index;
}

bool shows_in_popup(short action)
{
    return action == 0 || action == 1 || action == 2 || action == 3 || action == 4 || action == 6;
}

void check_popup_page(const Page_source& page, const Source_place& linked_from, std::vector<Help_error>& errors)
{
    if (!page.pictures.empty())
        errors.push_back({linked_from, "pop-up page " + std::to_string(page.number) +
                                           " has pictures, which the pop-up window cannot show"});
    // A start of -2 is refused whatever the action is. These errors name the link inside the
    // pop-up page, while the one for pictures names the link that opens it.
    for (const Link_source& link : page.links)
        if (link.start == -2 || !shows_in_popup(link.action))
            errors.push_back({link.where, "a pop-up page has only links to pages, skies and pictures"});
}

std::vector<UInt8> links_resource(const std::vector<Link_source>& links)
{
    std::vector<UInt8> bytes(links.size() * kHyperLinkSize);
    for (size_t k = 0; k < links.size(); ++k) {
        const Link_source& source = links[k];
        HyperLinkRec record{};
        record.start = source.start;
        record.end = source.end;
        record.action = source.action;
        record.file = source.file;
        // Actions 0 and 1 lead to a page, stored as its resource id: 741 becomes 868. For others
        // the number is kept as it is.
        record.page = source.action <= 1 ? short(source.page + kPageIdOffset) : source.page;
        record.hot = source.hot;
        set_hyperlink_text(&record, source.text);
        encode_hyperlink(record, std::span<UInt8, kHyperLinkSize>(bytes.data() + k * kHyperLinkSize, kHyperLinkSize));
    }
    return bytes;
}

std::vector<UInt8> styles_resource(const std::vector<ScrpSTElement>& runs)
{
    StScrpHandle scrap = NewStyleScrap(runs);
    std::span<const UInt8> bytes = HandleBytes(scrap);
    // The span looks into the handle's memory, so the bytes are copied before the handle is
    // disposed of.
    std::vector<UInt8> copy(bytes.begin(), bytes.end());
    DisposeHandle(scrap);
    return copy;
}

}  // namespace

bool ReadHelpStyles(const std::filesystem::path& resources, Help_styles* styles, std::vector<Help_error>& errors)
{
    std::vector<ResourceRecord> records;
    const ResourceRecord* record = nullptr;
    if (DecodeResourceFile(file_bytes(resources), records))
        record = find_record(records, FourCC("styl"), kHelpStyles);
    Handle scrap = record ? NewHandle(Size(record->data.size())) : nullptr;
    if (scrap)
        std::copy(record->data.begin(), record->data.end(), reinterpret_cast<UInt8*>(*scrap));
    // An unreadable file, a missing record or too few runs all end here as false. The loop then
    // does not start and *styles keeps its old values; runs beyond its size are ignored.
    bool complete = scrap && StyleScrapRunCount(scrap) >= short(styles->size());
    for (short k = 0; complete && k < short(styles->size()); ++k) {
        ScrpSTElement run{};
        GetStyleScrapRun(scrap, k, &run);
        (*styles)[size_t(k)] = TextStyle{run.scrpFont, run.scrpFace, run.scrpSize, run.scrpColor};
    }
    if (scrap)
        DisposeHandle(scrap);
    if (!complete)
        errors.push_back({{resources.string(), 0}, "has no 'styl' 5002 of eight help text styles"});
    return complete;
}

void CheckHelpPages(const std::vector<Page_source>& pages, const std::set<std::string>& pictures,
                    std::vector<Help_error>& errors)
{
    std::map<Page_key, const Page_source*> index = page_index(pages, errors);
    for (const Page_source& page : pages) {
        if (page.text.size() > kLongestPage)
            errors.push_back({page.where, "the page is longer than the help window holds; split it"});
        for (const std::string& name : page.pictures)
            if (!pictures.empty() && !pictures.count(name))
                errors.push_back(
                    {page.where, "the page shows the picture " + name + ", which the build does not make"});
        for (const Link_source& link : page.links) {
            if (link.action == 4 && !pictures.empty() && !pictures.count(link.text))
                errors.push_back({link.where, "no picture " + link.text + " is made for the link"});
            // Links above action 1 name no page, so the lookup is skipped.
            if (link.action > 1)
                continue;
            auto target = index.find(Page_key{link.file, link.page});
            if (target == index.end()) {
                errors.push_back({link.where, "the link points at page " + std::to_string(link.page) +
                                                  " of help file " + std::to_string(link.file) +
                                                  ", which no source has"});
            } else if (link.action == 0) {
                // Action 0 opens the target in the pop-up window, so the target must be fit for
                // it; for action 1 it is enough that the page exists.
                check_popup_page(*target->second, link.where, errors);
            }
        }
    }
}

bool WriteHelpFile(const std::filesystem::path& path, short id, const std::vector<Page_source>& pages,
                   std::vector<Help_error>& errors)
{
    std::vector<ResourceRecord> records;
    for (const Page_source& page : pages) {
        // `pages` may hold several help files; those of other ids are passed over.
        if (page.file != id)
            continue;
        const short resource = short(page.number + kPageIdOffset);
        ResourceRecord text{FourCC("TEXT"), resource, 0, page.title,
                            std::vector<UInt8>(page.text.begin(), page.text.end())};
        ResourceRecord styles{FourCC("styl"), resource, 0, "", styles_resource(page.runs)};
        records.push_back(std::move(text));
        records.push_back(std::move(styles));
        if (!page.links.empty())
            records.push_back(ResourceRecord{FourCC("HypL"), resource, 0, "", links_resource(page.links)});
    }
    std::vector<UInt8> image;
    std::error_code made;
    // This form does not throw, and its error code is not looked at: if the folder is still
    // missing, the write below fails and is reported.
    std::filesystem::create_directories(path.parent_path(), made);
    // If encoding fails the write is not tried, so a file already at `path` stays as it was.
    if (!EncodeResourceFile(records, image) || WriteFileAtomically(path, image) != noErr) {
        errors.push_back({{path.string(), 0}, "cannot be written"});
        return false;
    }
    return true;
}
