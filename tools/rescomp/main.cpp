// rescomp: compiles resource sources (Resources/FORMAT.md) into one resource file.
//   rescomp -o OUTPUT [SOURCE...]
// Every bad line is reported as FILE:LINE: message; then nothing is written and the exit
// status is 1.  The output is replaced atomically.
#include "Compile.h"

#include "Toolbox/Files.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* output = nullptr;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else
            sources.emplace_back(argv[i]);
    }
    if (!output) {
        std::fprintf(stderr, "usage: rescomp -o OUTPUT [SOURCE...]\n");
        return 2;
    }
    std::vector<ResourceRecord> records;
    std::vector<SourceLocation> definedAt;
    Diagnostics diagnostics;
    for (const std::filesystem::path& source : sources)
        CompileSourceFile(source, records, definedAt, diagnostics);
    for (const CompileError& error : diagnostics.errors)
        std::fprintf(stderr, "%s:%d: error: %s\n", error.file.c_str(), error.line, error.message.c_str());
    if (!diagnostics.errors.empty())
        return 1;
    std::vector<UInt8> image;
    if (!EncodeResourceFile(records, image)) {
        std::fprintf(stderr, "rescomp: the resources do not fit in one resource file\n");
        return 1;
    }
    if (OSErr err = WriteFileAtomically(output, image)) {
        std::fprintf(stderr, "rescomp: cannot write %s (error %d)\n", output, int(err));
        return 1;
    }
    return 0;
}
