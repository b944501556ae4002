// The surface features the data build writes, read back as the globes read them: every label
// file into its body's list with each feature's place, short name and label, the observer's
// home first on the Earth's, and every other feature's info packet found by its short name.
#include "mkdata/SurfaceFeatures.h"

#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FREE.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "ToolWindows/ExploreWindow.h"
#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Loads the label lists from the built data folder and walks each one in step with the features it
// was written from. A single record pointer moves on once for each feature, so the order is
// checked along with the contents. The test is skipped when the data folder has not been built.
TEST(SurfaceFeatures, EveryFeatureLoadsWithItsPlaceAndOpensItsInfoPacket)
{
    const fs::path root(VANTREL_BINARY_DIR);
    if (!fs::exists(root / "data2/misc/moonlabl.txt"))
        GTEST_SKIP() << "no data folders in " << root << " (run ./build.sh test)";
    SetDefaultFolder(root);
    init_dirsX(nullptr);
    init_feature_list();
    const std::map<std::string, int> list_of = {{"venslabl.txt", Globe_venus},
                                                {"erthlabl.txt", Globe_earth},
                                                {"marslabl.txt", Globe_mars},
                                                {"juplabl.txt", Globe_jupiter},
                                                {"moonlabl.txt", Globe_moon}};
    // A label file missing from the map would make list_of.at throw below, so a new body needs its
    // entry here.
    ASSERT_EQ(surface_feature_files().size(), list_of.size());
    for (const Feature_file& file : surface_feature_files()) {
        const Feature_label_str* record = Planet_features[list_of.at(file.file)];
        for (const Surface_feature& f : file.features) {
            ASSERT_NE(record, nullptr) << file.file;
            ASSERT_NE(record->text, nullptr) << f.code;
            EXPECT_STREQ(record->text, f.label);
            EXPECT_STREQ(record->short_name, f.code);
            EXPECT_EQ(record->feature_id, 10000 + f.number);
            // Stored longitudes count west as positive, and places are rounded to whole degrees
            // before the factor 10: 23.4 east becomes -230.
            EXPECT_EQ(record->feature_longitude, -10 * std::lround(f.east_longitude)) << f.code;
            EXPECT_EQ(record->feature_latitude, 10 * std::lround(f.latitude)) << f.code;
            EXPECT_TRUE(record->feature_flags & 0x08) << f.code << ": every feature can be clicked";
            if (f.text) {
                EXPECT_EQ(load_info_packet(f.code), 1) << f.code;
            }
            record = record->next;
        }
        // The list ends with a record whose text is null, not with a null pointer, and the walk
        // must stop exactly there.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->text, nullptr) << file.file << " ends with the empty record";
    }
    EXPECT_STREQ(Planet_features[Globe_earth]->short_name, "HOME") << "the observer's place comes first";
    // The lists and folders are global, so they are released and the default folder is reset for
    // whatever runs next in the process.
    free_im_stuff();
    for (int n = 0; n < kFeatureLists; ++n)
        free_planet_labels(n);
    free_dirsX();
    SetDefaultFolder({});
}

}  // namespace
