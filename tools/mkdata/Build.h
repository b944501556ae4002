// The whole data build: every builder in turn, the checks and data/SOURCES.  Called by main.
#pragma once

#include "Output.h"

#include <string>

DataTree build_data_tree(const std::string& cache, Report& report);
