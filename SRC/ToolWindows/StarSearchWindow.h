// The star search window (window 57): a star found by its designation, HD number or SAO number
// in the star-data file, and the view centred on it.  Owns Current_activegad, the chosen kind
// of search.  Bound into the window table; opened from the centre menu.
#pragma once

#include <cstdint>

struct State_str;
struct Message_str;

enum Star_search_item : short {
    kStarSearchFind = 1,
    kStarSearchCancel = 2,
    kStarSearchHelp = 3,
    kStarSearchText = 4,
    kStarSearchByName = 5,
    kStarSearchByHd = 6,
    kStarSearchBySao = 7,
};

// The radio button of the chosen kind of search (5 name, 6 HD, 7 SAO); kept between openings.
extern std::int32_t Current_activegad;

void build_ssearch_window(State_str* state, long win);
void set_ssearch_gads(long active, long win);
long process_ssearch_window(State_str* state, Message_str* message, long win);
// The search of the typed text, with the mark's sound when `with_sound`; the window closes first.
void star_search(State_str* state, bool with_sound);
// Items 1 to 7 as the host's item handler gives them.
void ssearch_item_action(State_str* state, short item);
