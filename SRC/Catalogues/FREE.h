// Destructors of the catalogue lists: each frees what the loaders of its list allocated, and
// those that empty a list slot leave it null, so that a second call does nothing; and of the
// words of the explore window's info packet.  Owns Info_packet.
// Called at shut-down and before a list is reloaded.
#pragma once

struct dNode;
struct Ic_cell_str;
struct Orbit_str;
struct P_I_buff;

// City list `id` of slot 24: its buffers and the names of its cities; the node stays.
void free_cities_list(int id);
// Every node of the slot with its one data block.
void free_dso_list(int slot);
// Every node of the slot with its chain of deep-sky buffers; 1, or 0 when the slot was empty.
long free_entire_dso_list(int slot);
// The star cells and the index; Ic_stars becomes null.  Returns 1.
long free_ic_stars(Ic_cell_str** index);
// Every node of the slot with its chain of figure points.
void free_lines(int slot);
// The nodes of the slot only.
void free_node_chain(int slot);
// Slot 5: every body after the head with its label, then the head.  Returns 0.
long free_orb_el_list();
// A text list: the texts, the buffers and the head; 1, or 0 when the slot was empty.
long free_skytext(int slot);
void free_starbuffs(P_I_buff* buffer);
// The first n strings of the array (not the array itself), each entry set to null.
void free_text_array(char** array, long n);
// A search list: the records with their names and the head.  Returns 0.
long free_user_search_list(int slot);
// The words of the packet the explore window loaded last, each an allocation of its own (tag
// "info"), null for an empty entry.  Filled by the info-packet loader of the explore window.
constexpr int kInfoPacketWords = 30;
extern char* Info_packet[kInfoPacketWords];
// Frees the words of Info_packet and sets every entry to null.
void free_im_stuff();

// One body record with its label.
void free_orbit_str(Orbit_str* orbit);
// A spacecraft's header record and element segments; the node's data becomes null.
void free_isat_node(dNode* node);
// Slot 28: every spacecraft with its segments, then the head.
void free_isat_list(int slot);
// The planets' element polynomials Oet.
void free_orb_el_tab();
// Slot 15: the landscape node with its profile, then the head.
void KillLandscapeList();
// Surface-feature list `planet` of Planet_features with its texts.
void free_planet_labels(long planet);
