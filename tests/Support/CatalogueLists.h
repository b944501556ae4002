// The catalogue lists as start-up loads them (the list initialisers, in their order) and as
// shut-down frees them (every destructor of the lists), for tests that load whole data folders.
#pragma once

#include "Astronomy/Angles.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/LISTS.h"
#include "Catalogues/OrbitRecord.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

inline void init_catalogue_lists(State_str* state)
{
    init_line_lists();
    init_star_lists(state);
    init_orbit_el_lists();
    init_text_lists();
    init_user_lists(state);
    init_dso_lists();
    init_buffer_lists();
    init_landscape_list();
}

// Frees the orbit-trace lists the off-Earth redraw makes when it first needs them (the planets'
// traces, the general objects and their traces), but for the slots in `kept`: lists of a test's
// own that are not the program's to free.
inline void free_orbit_trace_lists(const std::vector<int>& kept = {})
{
    for (int slot : {kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot, kSecondObjectsSlot, kGenObjectsSlot})
        if (std::find(kept.begin(), kept.end(), slot) == kept.end())
            free_dso_list(slot);
}

// Frees the city lists of slot 24 and the slot's chain.
inline void free_city_lists()
{
    for (int id : {4, 5, 8, 6, 7, 9, 10, 11})
        free_cities_list(id);
    free_node_chain(kCitiesSlot);
}

// Frees every list and table the initialisers and the sine-table loader fill; afterwards no
// slot of Vt_lists may be left.
inline void free_catalogue_lists()
{
    free_skytext(kConstNamesSlot);
    free_skytext(kStarNamesSlot);
    free_skytext(kDsoNamesSlot);
    free_skytext(kUserObjectsSlot);
    for (int slot : {kPointPickSlot, kLinePickSlot, kDatePickSlot}) {
        if (Vt_lists[slot])
            free_starbuffs(static_cast<P_I_buff*>(Vt_lists[slot]->data));
        free_node_chain(slot);
    }
    free_city_lists();
    free_user_search_list(kUserSearchSlot);
    free_user_search_list(kGalaxySearchSlot);
    free_lines(kConstLinesSlot);
    free_dso_list(kConstBordersSlot);
    free_orb_el_list();
    free_orb_el_tab();
    free_ic_stars(Ic_stars);
    free_node_chain(kStarsSlot);
    free_entire_dso_list(kMessierSlot);
    free_entire_dso_list(kNgcSlot);
    free_isat_list(kSpacecraftSlot);
    free_dso_list(kSpacecraftTracesSlot);
    KillLandscapeList();
    free_X(Trig_table);
    Trig_table = nullptr;
    for (std::size_t slot = 0; slot < std::size(Vt_lists); ++slot)
        EXPECT_EQ(Vt_lists[slot], nullptr) << "slot " << slot << " of Vt_lists";
}
