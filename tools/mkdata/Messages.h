// messages.txt: the program's message table, line k for entry k, in this program's own words.
// Lines that no part of the program reads hold a single space.  Called by the build.
#pragma once

#include "Output.h"

#include <string>

constexpr int kMessageTableSize = 350;

// The table's text; `lines` receives the number of lines written.
std::string messages_file(int* lines);

void build_messages(DataTree& tree, Report& report);
