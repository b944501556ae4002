// Compiling resource sources: finds each resource (its header line and body lines), has the
// body compiled by the compiler of its type and checks that no type and id comes twice.
#pragma once

#include "SourceLines.h"

#include "Toolbox/ResourceFile.h"

#include <filesystem>
#include <vector>

// Appends the resources of the source file to `records` and where each is defined to
// `definedAt`; errors go to `diagnostics`.
void CompileSourceFile(const std::filesystem::path& path, std::vector<ResourceRecord>& records,
                       std::vector<SourceLocation>& definedAt, Diagnostics& diagnostics);
