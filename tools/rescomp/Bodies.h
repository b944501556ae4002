// The body compilers of the resource types: each turns the body lines of one resource into the
// resource's data, recording an error for every line it cannot use.
#pragma once

#include "SourceLines.h"

#include "Toolbox/Types.h"

#include <filesystem>
#include <string>
#include <vector>

struct ResourceSource {
    std::string file;              // as shown in messages
    std::filesystem::path folder;  // relative file names in the body start here
    int line = 0;                  // of the header
    ResType type = 0;
    SInt16 id = 0;
    std::vector<SourceLine> body;
};

using BodyCompiler = std::vector<UInt8> (*)(const ResourceSource&, Diagnostics&);

// The compiler of a type; types without one of their own take raw data.
BodyCompiler BodyCompilerFor(ResType type);

// Calls `read` with a cursor on each body line; an error ends that line only.
template <typename Read>
void ForEachBodyLine(const ResourceSource& source, Diagnostics& diagnostics, Read read)
{
    for (const SourceLine& line : source.body) {
        try {
            Cursor cursor(source.file, line);
            read(cursor);
            cursor.end();
        } catch (const CompileError& error) {
            diagnostics.add(error);
        }
    }
}

// Errors about the resource as a whole are reported at its header line.
void ReportAtHeader(const ResourceSource& source, Diagnostics& diagnostics, const std::string& message);

std::vector<UInt8> CompileString(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileStringList(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileText(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileStyles(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileShiftedVerse(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileFontTable(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileColorTable(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileHyperLinks(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileRawData(const ResourceSource&, Diagnostics&);

std::vector<UInt8> CompileMenu(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileMenuBar(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileDialog(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileDialogItems(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileAlert(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileControl(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileCursor(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileColorCursor(const ResourceSource&, Diagnostics&);

std::vector<UInt8> CompilePicture(const ResourceSource&, Diagnostics&);
std::vector<UInt8> CompileSound(const ResourceSource&, Diagnostics&);
