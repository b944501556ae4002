// helpc: the help compiler.  Compiles the page sources of HelpPages/ into the program's help
// files (HelpPages/FORMAT.md), and writes the almanac's pages of the days and months:
//   helpc compile --resources RSRC --out DIR [--pictures LIST] --file ID NAME SOURCE... ...
//   helpc almanac --anniversaries FILE --showers FILE --months FILE --years FIRST LAST --out FILE
// A SOURCE is a .page file or a folder of them.  Every error is reported as FILE:LINE: message;
// then no file is written and the exit status is 1.
#include "Almanac.h"
#include "HelpFiles.h"

#include "Toolbox/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> page_files(const fs::path& source)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (fs::is_directory(source, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(source, error))
            if (entry.path().extension() == ".page")
                files.push_back(entry.path());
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
    return names;
}

int usage()
{
    std::fprintf(stderr, "usage: helpc compile --resources RSRC --out DIR [--pictures LIST] --file ID NAME SOURCE...\n"
                         "       helpc almanac --anniversaries FILE --showers FILE --months FILE --years FIRST LAST "
                         "--out FILE\n");
    return 2;
}

std::string file_text(const fs::path& path, std::vector<Help_error>& errors)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        errors.push_back({{path.string(), 0}, "cannot be read"});
    return std::string(std::istreambuf_iterator<char>(in), {});
}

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
    if (out.empty() || sources.first_year < 1 || sources.last_year < sources.first_year)
        return usage();
    std::string pages = AlmanacPages(sources, errors);
    if (!errors.empty())
        return report(errors);
    if (WriteFileAtomically(out, std::span<const UInt8>(reinterpret_cast<const UInt8*>(pages.data()), pages.size())) !=
        noErr)
        errors.push_back({{out.string(), 0}, "cannot be written"});
    return report(errors);
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "almanac") == 0)
        return almanac(argc, argv);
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
            files.push_back({short(std::atoi(argv[i + 1])), argv[i + 2], {}});
            i += 2;
        } else if (!files.empty() && arg.rfind("--", 0) != 0) {
            files.back().sources.push_back(arg);
        } else {
            return usage();
        }
    }
    if (resources.empty() || out.empty() || files.empty())
        return usage();
    std::vector<Help_error> errors;
    Help_styles styles{};
    if (!ReadHelpStyles(resources, &styles, errors))
        return report(errors);
    std::vector<Page_source> pages;
    for (const Help_file_source& file : files)
        for (const fs::path& source : file.sources)
            for (const fs::path& path : page_files(source))
                ReadPageSource(path, file.id, styles, pages, errors);
    CheckHelpPages(pages, pictures.empty() ? std::set<std::string>{} : picture_names(pictures), errors);
    if (!errors.empty())
        return report(errors);
    for (const Help_file_source& file : files)
        WriteHelpFile(out / file.name, file.id, pages, errors);
    return report(errors);
}
