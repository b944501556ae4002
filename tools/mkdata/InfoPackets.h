// The info packets of the explore window: for the Sun, the Moon and each planet a packet
// data3/info/inf/NAME.inf (NAME as the program names the body) naming its pages, and the pages'
// texts in data3/info/pages/.  The texts are our own, from published facts.  Called by the build.
#pragma once

#include "Output.h"

#include <string>
#include <vector>

// One body's packet: the name it is opened by, word 0 and the texts of its pages in order.
struct Info_packet_source {
    const char* name;
    const char* stem;
    std::vector<const char*> pages;
};

const std::vector<Info_packet_source>& info_packet_sources();

// Where page `page` (from 0) of a packet lies in the program folder, without the ending each of
// its files adds: "data3/info/pages/moon1".
std::string info_page_file(const Info_packet_source& packet, size_t page);

// Writes a packet data3/info/inf/NAME.inf with its pages' texts data3/info/pages/STEMk.txt.
void add_info_packet(DataTree& tree, const Info_packet_source& packet, Report& report);

void build_info_packets(DataTree& tree, Report& report);
