// The whole data build: every builder in turn, the checks, data/SOURCES and data/VERSION.
// Called by main; the tests of the real data use it too.
#pragma once

#include "Output.h"

#include <string>

DataTree build_data_tree(const std::string& cache, Report& report);
