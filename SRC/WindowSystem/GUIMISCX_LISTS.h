// The list views: 30 named lists of texts (planets, constellations, cities, search lists) from
// which the list windows offer one entry to pick.  Each list is a chain of Text_link_str
// elements after a head whose text is null; the texts belong to the catalogue lists the view
// was made from and are not copied.  Owns Lv_list.  Made at start-up from the catalogue lists,
// changed when objects are loaded and unloaded, freed at shut-down.
#pragma once

#include "Catalogues/LISTS.h"

constexpr int kListViews = 30;

// List n's head, or null while list n does not exist.
extern Text_link_str* Lv_list[kListViews];

// Makes list `list`, when it does not exist yet, from the catalogue list in `slot` of Vt_lists,
// by the type of its head: 14 the names of the city list whose node has identifier `id`; 5 the
// texts of a text list; 3 the Sun, the Moon and the name of every body of an orbit list; 13 the
// names of a search list after its header record; any other type gives an empty list.  List 20
// never holds the Earth.
void create_lv_listX(long slot, long id, long list);
// 1 when the text is in the list afterwards (an entry beginning with it counts; otherwise the
// text is appended), 0 when the list does not exist.
long add_lv_nodeX(long list, char* text);
// Removes the first entry that begins with the text; with flag 1 its text is freed as well.
void remove_lv_nodeX(long list, const char* text, long flags);
// The number of entries with a text.
long size_lv_listX(long list);
// Frees the list's elements (not their texts); the list no longer exists.  n and flags are
// not used.
void free_lv_listX(long n, long list, long flags);
// Adds the text; when it is in the list and window n shows that list, the window's pop-up is
// filled again.
void add_item_to_lvX(long n, long list, long item, char* text);
// Removes the text (flags as remove_lv_nodeX); when window n's dialog has that item, its pop-up
// is filled again.
void remove_item_from_lvX(long n, long list, long item, const char* text, long flags);
