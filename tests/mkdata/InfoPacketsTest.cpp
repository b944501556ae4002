// The info packets of the explore window: one for each body the program names, read back by the
// program's own packet loader, every page's text among the data and within what the window shows.
#include "mkdata/InfoPackets.h"

#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Support/TempFolders.h"
#include "ToolWindows/ExploreWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class InfoPackets : public TempFolders {
protected:
    void TearDown() override
    {
        free_im_stuff();
        Info_entries = Info_index = 0;
        TempFolders::TearDown();
    }
};

TEST_F(InfoPackets, EveryBodyHasAPacketTheProgramLoadsWithItsPages)
{
    DataTree tree;
    Report report;
    build_info_packets(tree, report);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    check_tree(tree, report);
    ASSERT_TRUE(report.ok()) << report.errors.front();
    for (const OutputFile& file : tree.files)
        put(program(file.path), file.bytes);

    std::set<std::string> names;
    for (const Info_packet_source& packet : info_packet_sources())
        names.insert(packet.name);
    for (const char* body : Pnames) {
        SCOPED_TRACE(body);
        EXPECT_TRUE(names.count(body));
        ASSERT_EQ(load_info_packet(body), 1);
        EXPECT_GE(Info_entries, 3) << "word 0 and at least two pages";
        for (long page = 1; page < Info_entries; ++page) {
            std::string path = get_IM_stub(page);
            ASSERT_EQ(path.front(), ':');
            for (char& c : path)
                if (c == ':')
                    c = '/';
            const std::string text = contents(program(path.substr(1) + ".txt"));
            EXPECT_FALSE(text.empty()) << path;
            EXPECT_LE(text.size(), 1024u) << path;
        }
    }
}

}  // namespace
