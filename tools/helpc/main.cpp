// helpc: the help compiler.  Compiles the page sources of HelpPages/ into the program's help
// files (HelpPages/FORMAT.md), writes the almanac's pages of the days and months, and makes the
// pictures of the pages (a part of a screenshot scaled down, or a diagram):
//   helpc compile --resources RSRC --out DIR [--pictures LIST] --file ID NAME SOURCE... ...
//   helpc almanac --anniversaries FILE --showers FILE --months FILE --years FIRST LAST --out FILE
//   helpc picture --in PNG [--part TOP LEFT BOTTOM RIGHT] [--width W | --most W] --out FILE
//     (without a part the whole picture; without a width the part's own, or at most W)
//   helpc diagram inner-planets --size N --out FILE
// A SOURCE is a .page file or a folder of them.  Every error is reported as FILE:LINE: message;
// then no file is written and the exit status is 1.
#include "Almanac.h"
#include "HelpFiles.h"
#include "Pictures.h"

#include "Toolbox/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the command named by the first argument: compile in main itself, the others in a function
// each. Each command parses its options, and a line it cannot read ends in the usage text and
// status 2. Compiling reads the styles, then the pages of all help files into one vector, checks
// them together and writes only if the shared error list is still empty. The almanac likewise
// collects errors before it writes, while the picture commands end in picture_result.
std::vector<fs::path> page_files(const fs::path& source)
{
    std::vector<fs::path> files;
    std::error_code error;
    // Only the folder itself is searched, not folders inside it. A path that is no folder is
    // passed on whatever its extension, and a missing one is reported when it is read.
    if (fs::is_directory(source, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
            if (entry.path().extension() == ".page")
                files.push_back(entry.path());
        // A directory is listed in no fixed order; sorting makes pages and messages come out the
        // same each time.
        std::sort(files.begin(), files.end());
    } else {
        files.push_back(source);
    }
    return files;
}

std::set<std::string> picture_names(const fs::path& list)
{
    std::set<std::string> names;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            names.insert(line.substr(0, line.find_first_of(" \t")));
    // The name ends at the first blank or tab, so the rest of the line can hold notes; without one
    // the whole line is the name.
    return names;
}

// Returns 2, which tells a wrong command line from the 1 that report gives for errors in the
// input.
int usage()
{
    std::fprintf(stderr, "usage: helpc compile --resources RSRC --out DIR [--pictures LIST] --file ID NAME SOURCE...\n"
                         "       helpc almanac --anniversaries FILE --showers FILE --months FILE --years FIRST LAST "
                         "--out FILE\n"
                         "       helpc picture --in PNG [--part TOP LEFT BOTTOM RIGHT] [--width W | --most W] --out FILE\n"
                         "       helpc diagram inner-planets --size N --out FILE\n");
    return 2;
}

// An unreadable file adds an error and gives an empty text, so the caller can go on and gather
// further errors before it stops.
std::string file_text(const fs::path& path, std::vector<Help_error>& errors)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        errors.push_back({{path.string(), 0}, "cannot be read"});
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Prints what was gathered and turns it into the exit status, so callers can end with it on
// success too.
int report(const std::vector<Help_error>& errors)
{
    for (const Help_error& error : errors)
        std::fprintf(stderr, "%s:%d: error: %s\n", error.where.file.c_str(), error.where.line, error.message.c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace

int almanac(int argc, char** argv)
{
    std::vector<Help_error> errors;
    Almanac_sources sources;
    fs::path out;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        // Each option checks that its value is there; one without it falls through to the usage
        // text.
        if (arg == "--anniversaries" && i + 1 < argc)
            sources.anniversaries = file_text(argv[++i], errors);
        else if (arg == "--showers" && i + 1 < argc)
            sources.showers = file_text(argv[++i], errors);
        else if (arg == "--months" && i + 1 < argc)
            sources.months = file_text(argv[++i], errors);
        else if (arg == "--years" && i + 2 < argc) {
            sources.first_year = std::atoi(argv[i + 1]);
            sources.last_year = std::atoi(argv[i + 2]);
            i += 2;
        } else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            return usage();
    }
    // atoi gives 0 for a word that is no number, so the lower limit of 1 refuses that as well as a
    // missing --years.
    if (out.empty() || sources.first_year < 1 || sources.last_year < sources.first_year)
        return usage();
    std::string pages = AlmanacPages(sources, errors);
    // Catches errors from reading the three files as well as from making the pages, before the
    // output is touched.
    if (!errors.empty())
        return report(errors);
    if (WriteFileAtomically(out, std::span<const UInt8>(reinterpret_cast<const UInt8*>(pages.data()), pages.size())) !=
        noErr)
        errors.push_back({{out.string(), 0}, "cannot be written"});
    return report(errors);
}

int picture_result(const fs::path& out, const DecodedImage& image)
{
    std::string message;
    if (WriteHelpPicture(out, image, &message))
        return 0;
    std::fprintf(stderr, "%s: %s\n", out.string().c_str(), message.c_str());
    return 1;
}

int picture(int argc, char** argv)
{
    fs::path in, out;
    Rect part{};
    int width = 0, most = 0;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--in" && i + 1 < argc)
            in = argv[++i];
        else if (arg == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (arg == "--width" && i + 1 < argc)
            width = std::atoi(argv[++i]);
        else if (arg == "--most" && i + 1 < argc)
            most = std::atoi(argv[++i]);
        else if (arg == "--part" && i + 4 < argc) {
            part = Rect{short(std::atoi(argv[i + 1])), short(std::atoi(argv[i + 2])), short(std::atoi(argv[i + 3])),
                        short(std::atoi(argv[i + 4]))};
            i += 4;
        } else
            return usage();
    }
    // Zero means "not given" for both widths, and only one of the two may be set.
    if (in.empty() || out.empty() || width < 0 || most < 0 || (width > 0 && most > 0))
        return usage();
    std::vector<Help_error> errors;
    const std::string bytes = file_text(in, errors);
    DecodedImage shot;
    if (!errors.empty() ||
        !DecodeImage(std::span<const UInt8>(reinterpret_cast<const UInt8*>(bytes.data()), bytes.size()), &shot)) {
        std::fprintf(stderr, "%s: not a picture\n", in.string().c_str());
        return 1;
    }
    // Without --part the rectangle is still all zeros, which this test takes to mean the whole
    // picture.
    if (part.bottom <= part.top || part.right <= part.left)
        part = Rect{0, 0, short(shot.height), short(shot.width)};
    // The same clipping as in ScaledPart, so the default width gives a scale of 1. In a picture
    // 640 wide, a part from 600 to 700 is 40 across.
    const int part_width = std::min(int(part.right), shot.width) - std::max(int(part.left), 0);
    if (width == 0)
        width = most > 0 ? std::min(part_width, most) : part_width;
    const DecodedImage scaled = ScaledPart(shot, part, width);
    // No pixels come back when the clipped part is empty, including when part_width fell to zero
    // or below.
    if (scaled.pixels.empty()) {
        std::fprintf(stderr, "%s: the part lies outside the picture\n", in.string().c_str());
        return 1;
    }
    return picture_result(out, scaled);
}

int diagram(int argc, char** argv)
{
    // Unlike the other commands, this one takes its words in a fixed order, seven with the
    // program's name.
    if (argc != 7 || std::strcmp(argv[2], "inner-planets") != 0 || std::strcmp(argv[3], "--size") != 0 ||
        std::strcmp(argv[5], "--out") != 0)
        return usage();
    const int size = std::atoi(argv[4]);
    // At 32 the outer orbit still has a radius of 8 pixels; the upper limit bounds the work, which
    // is 16 samples a pixel.
    if (size < 32 || size > 1024)
        return usage();
    return picture_result(argv[6], InnerPlanetsDiagram(size));
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "almanac") == 0)
        return almanac(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "picture") == 0)
        return picture(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "diagram") == 0)
        return diagram(argc, argv);
    if (argc < 2 || std::strcmp(argv[1], "compile") != 0)
        return usage();
    fs::path resources, out, pictures;
    std::vector<Help_file_source> files;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc) {
            resources = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--pictures" && i + 1 < argc) {
            pictures = argv[++i];
        } else if (arg == "--file" && i + 2 < argc) {
            // Opens a help file with no sources yet; the plain words that follow are added to it.
            files.push_back({short(std::atoi(argv[i + 1])), argv[i + 2], {}});
            i += 2;
        } else if (!files.empty() && arg.rfind("--", 0) != 0) {
            // A word that does not begin with "--" is a source of the latest --file, so it is
            // refused before the first one.
            files.back().sources.push_back(arg);
        } else {
            return usage();
        }
    }
    if (resources.empty() || out.empty() || files.empty())
        return usage();
    std::vector<Help_error> errors;
    Help_styles styles{};
    // The styles come first because each run of text copies its font, size and colour from them.
    if (!ReadHelpStyles(resources, &styles, errors))
        return report(errors);
    // Pages of all help files share one vector, since a link may lead into another file; each page
    // carries its file's id.
    std::vector<Page_source> pages;
    for (const Help_file_source& file : files)
        for (const fs::path& source : file.sources)
            for (const fs::path& path : page_files(source))
                ReadPageSource(path, file.id, styles, pages, errors);
    CheckHelpPages(pages, pictures.empty() ? std::set<std::string>{} : picture_names(pictures), errors);
    // The last point at which nothing has been written. Errors in any source stop the output of
    // every help file.
    if (!errors.empty())
        return report(errors);
    // A failure with one file is noted and the loop goes on to the next; the final report then
    // returns 1.
    for (const Help_file_source& file : files)
        WriteHelpFile(out / file.name, file.id, pages, errors);
    return report(errors);
}
