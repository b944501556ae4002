// Loading and unloading comets, asteroids and spacecraft: an object with its trace and its entry
// in the list views, a second object of the same name refused while one whose name only begins
// the same is not, a file chosen again giving the object loaded from it, unloading by name (an
// unknown name changes nothing), the placeholder entry once the last is gone, and a lock on an
// unloaded object released.
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Support/TempFolders.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kObjectsList = 8;
constexpr long kBodiesList = 2;
constexpr int kPlaceholderLine = 329;

std::string comet_file(const std::string& label, double e)
{
    return "12 2\n70\n" + label + "\n0\n0\n2024 90 10 0 0 " + std::to_string(e) + " 10 0.6 0 0 0 246040000\n";
}

std::vector<std::string> list_view(long list)
{
    std::vector<std::string> texts;
    for (Text_link_str* link = Lv_list[list] ? Lv_list[list]->next : nullptr; link; link = link->next)
        texts.emplace_back(link->text ? link->text : "");
    return texts;
}

long traces()
{
    long n = 0;
    for (dNode* node = Vt_lists[kGenTracesSlot]->next; node; node = node->next)
        ++n;
    return n;
}

class OffEarthObjects : public TempFolders {
protected:
    void SetUp() override
    {
        TempFolders::SetUp();
        Mess[kPlaceholderLine] = dupe_string("(none loaded)");
        put(program("data2/genorbs/comets/halley.orb"), comet_file("Halley", 0.967));
        put(program("data2/genorbs/comets/halley2.orb"), comet_file("Halley", 0.5));
        put(program("data2/genorbs/comets/halleyb.orb"), comet_file("Halley B", 1.0));
        put(program("data2/genorbs/spccrft/probe.dat"),
            "18 2\nDeep Probe\n2024.0 2460310.5 2460310 2460400 1.2 0.2 3 40 60 10\n");
        put(program("data2/orbits/probe.trc"), "19 1\n4647781 0 0\n0 4647781 0\n-4647781 0 0\n");
        Vt_lists[kGenObjectsSlot] = static_cast<dNode*>(mallocX(long(sizeof(Orbit_str)), "gss list", 1));
        Vt_lists[kGenTracesSlot] = init_node("orbital trace", 11, 0);
        Vt_lists[kGenTracesSlot]->data = mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0);
        Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
        Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
        create_lv_listX(kGenObjectsSlot, -1, kObjectsList);
        create_lv_listX(kGenObjectsSlot, -1, kBodiesList);
        add_lv_nodeX(kObjectsList, Mess[kPlaceholderLine]);
        state_.gmt_date.jd100 = 246035000;
    }
    void TearDown() override
    {
        unload_all_gen_ss_objects(&state_, kGenObjectsSlot);
        unload_all_gen_ss_objects(&state_, kSpacecraftSlot);
        for (int slot : {kGenTracesSlot, kSpacecraftTracesSlot})
            free_dso_list(slot);
        free_node_chain(kGenObjectsSlot);
        free_node_chain(kSpacecraftSlot);
        for (long list : {kObjectsList, kBodiesList})
            free_lv_listX(0, list, 0);
        free_X(Mess[kPlaceholderLine]);
        Mess[kPlaceholderLine] = nullptr;
        TempFolders::TearDown();
    }

    Orbit_str* load(const char* file) { return load_new_ss_object(&state_, Dirs[kDirComets], file); }

    State_str state_{};
};

TEST_F(OffEarthObjects, AnObjectIsLoadedOnceUnderItsName)
{
    Orbit_str* halley = load("halley.orb");
    ASSERT_NE(halley, nullptr);
    EXPECT_STREQ(halley->name, "Halley");
    EXPECT_EQ(halley->type, 12);
    EXPECT_EQ(state_.gen_object_count, 1);
    EXPECT_EQ(traces(), 1);
    EXPECT_STREQ(Vt_lists[kGenTracesSlot]->next->name, "Halley");
    EXPECT_EQ(list_view(kObjectsList), std::vector<std::string>{"Halley"}) << "the placeholder goes";
    EXPECT_EQ(list_view(kBodiesList), std::vector<std::string>{"Halley"});

    // Another file of the same name is refused with nothing kept; a name that only begins with
    // the loaded one's is another object.
    EXPECT_EQ(load("halley2.orb"), nullptr);
    EXPECT_EQ(state_.gen_object_count, 1);
    EXPECT_EQ(traces(), 1);
    // Chosen again from the orbit lists, the same file gives the object already loaded; the
    // other file of the name is still refused.
    EXPECT_EQ(load_or_find_ss_object(&state_, Dirs[kDirComets], "halley.orb"), halley);
    EXPECT_EQ(load_or_find_ss_object(&state_, Dirs[kDirComets], "halley2.orb"), nullptr);
    EXPECT_EQ(state_.gen_object_count, 1);
    ASSERT_NE(load("halleyb.orb"), nullptr);
    EXPECT_EQ(state_.gen_object_count, 2);
    EXPECT_EQ(traces(), 2);
    EXPECT_EQ(list_view(kObjectsList), (std::vector<std::string>{"Halley", "Halley B"}));
}

TEST_F(OffEarthObjects, UnloadingByNameTakesTheObjectItsTraceAndItsEntries)
{
    ASSERT_NE(load("halley.orb"), nullptr);
    ASSERT_NE(load("halleyb.orb"), nullptr);
    ASSERT_NE(load_new_ss_object(&state_, Dirs[kDirSpacecraft], "probe.dat"), nullptr);
    EXPECT_EQ(state_.gen_object_count, 3);
    ASSERT_NE(Vt_lists[kSpacecraftTracesSlot]->next, nullptr);

    char unknown[] = "Hal";
    EXPECT_EQ(unload_gen_ss_object(&state_, 0, unknown), 0) << "no object is called Hal";
    EXPECT_EQ(state_.gen_object_count, 3);
    EXPECT_EQ(list_view(kObjectsList).size(), 3u);

    // A view locked on the object unloaded is released, not left pointing at it.
    state_.lock_index = 0;
    state_.lock_node = Vt_lists[kGenObjectsSlot]->next;
    set_flag(state_.flags, flag::locked);
    char halley[] = "Halley";
    EXPECT_EQ(unload_gen_ss_object(&state_, 0, halley), 1);
    EXPECT_EQ(state_.gen_object_count, 2);
    EXPECT_EQ(state_.lock_node, nullptr);
    EXPECT_FALSE(flag_on(state_.flags, flag::locked));
    EXPECT_STREQ(Vt_lists[kGenObjectsSlot]->next->name, "Halley B") << "only the one of that whole name";
    EXPECT_EQ(traces(), 1);
    EXPECT_EQ(list_view(kObjectsList), (std::vector<std::string>{"Halley B", "Deep Probe"}));

    char probe[] = "deep probe";
    EXPECT_EQ(unload_gen_ss_object(&state_, 0, probe), 1) << "a craft, by its name in any case";
    EXPECT_EQ(Vt_lists[kSpacecraftSlot]->next, nullptr);
    EXPECT_EQ(Vt_lists[kSpacecraftTracesSlot]->next, nullptr);
    char last[] = "Halley B";
    EXPECT_EQ(unload_gen_ss_object(&state_, 0, last), 1);
    EXPECT_EQ(state_.gen_object_count, 0);
    EXPECT_EQ(list_view(kObjectsList), std::vector<std::string>{"(none loaded)"});
    EXPECT_EQ(list_view(kBodiesList), std::vector<std::string>{});
}

TEST_F(OffEarthObjects, UnloadingAllEmptiesTheListAndSaysSoOnlyOnce)
{
    ASSERT_NE(load("halley.orb"), nullptr);
    ASSERT_NE(load("halleyb.orb"), nullptr);
    EXPECT_EQ(unload_all_gen_ss_objects(&state_, kGenObjectsSlot), 1);
    EXPECT_EQ(Vt_lists[kGenObjectsSlot]->next, nullptr);
    EXPECT_EQ(traces(), 0);
    EXPECT_EQ(state_.gen_object_count, 0);
    EXPECT_EQ(unload_all_gen_ss_objects(&state_, kGenObjectsSlot), 0) << "nothing left";
    EXPECT_EQ(list_view(kObjectsList), std::vector<std::string>{"(none loaded)"});
}

}  // namespace
