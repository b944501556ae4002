// Destructors of the catalogue lists and of the info packet's words.
// Reads and empties the slots of Vt_lists, Ic_stars, Oet and Planet_features; owns Info_packet.
#include "Catalogues/FREE.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/LISTS.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

// Releases catalogue data held in global lists, mostly by two nested walks: free_slot_nodes goes
// through the nodes of a Vt_lists slot and hands each one to a callback, which often calls
// free_chain on the records hanging from the node's data. Strings go first, then their record or
// buffer, then the node, and last the slot is set to null. The slot number does not tell what its
// nodes hold, so the caller must choose the function that matches the list's record type.
char* Info_packet[kInfoPacketWords] = {};

namespace {

bool valid_slot(int slot)
{
    return slot >= 0 && slot < kListSlots;
}

// Frees every node of the slot, after `free_data` has freed what each node holds.
template <typename Free_data>
void free_slot_nodes(int slot, Free_data free_data)
{
    if (!valid_slot(slot))
        return;
    dNode* node = Vt_lists[slot];
    while (node) {
        // The link is read before the callback and free_X, because the node's memory is gone
        // afterwards.
        dNode* next = node->next;
        free_data(node);
        free_X(node);
        node = next;
    }
    Vt_lists[slot] = nullptr;
}

// Frees a chain of records linked by their `next` field, after `free_record` for each.
template <typename Record, typename Free_record>
void free_chain(Record* record, Free_record free_record)
{
    while (record) {
        Record* next = record->next;
        free_record(record);
        free_X(record);
        record = next;
    }
}

// Taking const void* lets this one function serve both as a node callback and as a record callback
// for any record type.
void nothing_more(const void*) {}

}  // namespace

void free_cities_list(int id)
{
    dNode* node = find_node_by_id(Vt_lists[kCitiesSlot], id);
    if (!node)
        return;
    free_chain(static_cast<City_buff*>(node->data), [](City_buff* buffer) {
        for (City_str& city : buffer->records) {
            // The first null name marks the end of the used records in this buffer; the walk then
            // goes on with the next buffer.
            if (!city.name)
                break;
            free_X(city.name);
        }
    });
    node->data = nullptr;
}

void free_dso_list(int slot)
{
    // Data is freed as one block without following links, so a slot whose nodes hold chains needs
    // free_entire_dso_list instead.
    free_slot_nodes(slot, [](dNode* node) { free_X(node->data); });
}

long free_entire_dso_list(int slot)
{
    if (!valid_slot(slot) || !Vt_lists[slot])
        return 0;
    free_slot_nodes(slot, [](dNode* node) { free_chain(static_cast<Dso_buff*>(node->data), nothing_more); });
    return 1;
}

long free_ic_stars(Ic_cell_str** index)
{
    if (index) {
        for (int k = 0; k < kStarCells; ++k) {
            if (!index[k])
                continue;
            free_X(index[k]->stars);
            free_X(index[k]);
        }
        free_X(index);
    }
    // Cleared whatever index was passed, null included, so the caller must pass the index that
    // Ic_stars holds or its cells are lost.
    Ic_stars = nullptr;
    return 1;
}

void free_lines(int slot)
{
    free_slot_nodes(slot, [](dNode* node) { free_chain(static_cast<Line_point_str*>(node->data), nothing_more); });
}

void free_node_chain(int slot)
{
    free_slot_nodes(slot, nothing_more);
}

long free_orb_el_list()
{
    dNode* head = Vt_lists[kPlanetsSlot];
    if (head) {
        dNode* body = head->next;
        while (body) {
            dNode* next = body->next;
            // Orbit_str derives from dNode, so the bodies are themselves the list nodes; the head
            // is a plain node and is freed apart.
            free_orbit_str(static_cast<Orbit_str*>(body));
            body = next;
        }
        free_X(head);
    }
    Vt_lists[kPlanetsSlot] = nullptr;
    return 0;
}

long free_skytext(int slot)
{
    if (!valid_slot(slot) || !Vt_lists[slot])
        return 0;
    free_slot_nodes(slot, [](dNode* node) {
        free_chain(static_cast<Sky_text_buff*>(node->data), [](Sky_text_buff* buffer) {
            for (Sky_text_str& record : buffer->records) {
                // An id of 0 ends the used records of a buffer, so loaded texts need a nonzero id.
                if (record.id == 0)
                    break;
                free_X(record.text);
            }
        });
    });
    return 1;
}

void free_starbuffs(P_I_buff* buffer)
{
    free_chain(buffer, nothing_more);
}

void free_text_array(char** array, long n)
{
    for (long i = 0; i < n; ++i) {
        free_X(array[i]);
        array[i] = nullptr;
    }
}

void free_im_stuff()
{
    free_text_array(Info_packet, kInfoPacketWords);
}

long free_user_search_list(int slot)
{
    free_slot_nodes(slot, [](dNode* node) {
        free_chain(static_cast<Search_str*>(node->data), [](Search_str* record) { free_X(record->name); });
    });
    return 0;
}

void free_orbit_str(Orbit_str* orbit)
{
    if (!orbit)
        return;
    free_X(orbit->label);
    free_X(orbit);
}

void free_isat_node(dNode* node)
{
    if (!node)
        return;
    // The chain starts as an Orbit_str but is linked through its dNode base, hence the two casts.
    dNode* record = static_cast<dNode*>(static_cast<Orbit_str*>(node->data));
    while (record) {
        dNode* next = record->next;
        free_orbit_str(static_cast<Orbit_str*>(record));
        record = next;
    }
    node->data = nullptr;
}

void free_isat_list(int slot)
{
    // free_isat_node leaves the node itself alone, so free_slot_nodes frees it exactly once.
    free_slot_nodes(slot, [](dNode* node) { free_isat_node(node); });
}

void free_orb_el_tab()
{
    for (auto& row : Oet)
        for (Orb_el_tab_str*& element : row) {
            free_X(element);
            element = nullptr;
        }
}

void KillLandscapeList()
{
    free_dso_list(kLandscapeSlot);
}

void free_planet_labels(long planet)
{
    if (planet < 0 || planet >= kFeatureLists)
        return;
    free_chain(Planet_features[planet], [](Feature_label_str* record) { free_X(record->text); });
    // Cleared so that a second call finds an empty chain.
    Planet_features[planet] = nullptr;
}
