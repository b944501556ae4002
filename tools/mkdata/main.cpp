// mkdata: builds data1, data2, data3, data/SOURCES and GAME of the program folder from the cached
// public catalogues.  Everything is built and checked in memory first; a run with any problem
// writes nothing, and a good run replaces the folders in one step.
//   mkdata --sources CACHE --out PROGRAM_FOLDER
#include "Toolbox/Processes.h"
#include "mkdata/Build.h"
#include "mkdata/Output.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string cache, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sources") == 0)
            cache = argv[i + 1];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    }
    if (cache.empty() || out.empty()) {
        std::fprintf(stderr, "usage: mkdata --sources CACHE --out PROGRAM_FOLDER\n");
        return 2;
    }
    // The program's own loaders read back some of the files; one that meets a broken essential
    // file ends the run, which for this tool is a failure, never a silent success.
    SetExitToShellHandler([] {
        std::fprintf(stderr, "mkdata: a file written could not be read back; nothing was written\n");
        std::exit(1);
    });
    Report report;
    DataTree tree = build_data_tree(cache, report);
    if (!report.ok()) {
        for (const std::string& error : report.errors)
            std::fprintf(stderr, "mkdata: %s\n", error.c_str());
        std::fprintf(stderr, "mkdata: %zu problems; nothing was written\n", report.errors.size());
        return 1;
    }
    std::string error;
    if (!write_tree(tree, out, &error)) {
        std::fprintf(stderr, "mkdata: %s\n", error.c_str());
        return 1;
    }
    std::printf("mkdata: wrote %zu files into %s (data1, data2, data3, data, GAME)\n", tree.files.size(), out.c_str());
    return 0;
}
