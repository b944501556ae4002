// The list views' name lists.  Owns Lv_list.
#include "WindowSystem/GUIMISCX_LISTS.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Toolbox/Dialogs.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/LISTWINX.h"

#include <cstring>
#include <set>
#include <string_view>

// Builds and edits the chains of names that the list windows show. A list is filled through
// List_maker, with the type of the catalogue list's head choosing which names go in; later edits
// search and change the chain directly. The chain hangs on a head element that is not an entry, so
// a list can exist and be empty. The item functions change the chain first and then reload the
// window's pop-up.
Text_link_str* Lv_list[kListViews] = {};

namespace {

enum Catalogue_type : int { kOrbitList = 3, kTextList = 5, kSearchList = 13, kCityList = 14 };
enum Body : int { kEarth = 2, kSun = 9, kMoon = 10 };
constexpr long kListWithoutEarth = 20;

bool is_list(long list)
{
    return list >= 0 && list < kListViews;
}

// A new element of a name list pointing at the text; null when there is no memory for it.
Text_link_str* new_link(char* text)
{
    auto* link = static_cast<Text_link_str*>(mallocX(long(sizeof(Text_link_str)), "text link", 0));
    if (link)
        link->text = text;
    return link;
}

// The names of a list being made, appended as add_lv_nodeX appends them: a name that begins an
// entry already there is not added again.  The entries so far are kept in order, so that this
// test is a search, and the end of the list is kept at hand.
class List_maker {
public:
    // The head must not be null, as last_in reads its next pointer at once. Names already in the
    // chain enter the set, so add tests against them too.
    explicit List_maker(Text_link_str* head) : tail_(last_in(head))
    {
        for (Text_link_str* link = head; link; link = link->next)
            if (link->text)
                texts_.insert(link->text);
    }
    void add(char* text)
    {
        if (!text)
            return;
        // In sorted order the first text not below the new one is the one that begins with it, if
        // there is any, so one look-up decides. With "Moonbase" present "Moon" is refused; with
        // "Moon" present "Moonbase" is still added.
        auto found = texts_.lower_bound(text);
        if (found != texts_.end() && found->starts_with(text))
            return;
        Text_link_str* link = new_link(text);
        if (!link)
            return;
        tail_->next = link;
        tail_ = link;
        texts_.insert(text);
    }

private:
    static Text_link_str* last_in(Text_link_str* link)
    {
        while (link->next)
            link = link->next;
        return link;
    }
    Text_link_str* tail_;
    // Views into the texts, not copies: the texts must stay in place while the maker lives.
    std::set<std::string_view> texts_;
};

void add_city_names(List_maker& list, dNode* cities, long id)
{
    dNode* node = find_node_by_id(cities, int(id));
    for (auto* buffer = node ? static_cast<City_buff*>(node->data) : nullptr; buffer; buffer = buffer->next)
        for (City_str& city : buffer->records) {
            // The first city without a name ends the whole walk, later buffers included.
            if (!city.name)
                return;
            list.add(city.name);
        }
}

void add_texts(List_maker& list, dNode* head)
{
    for (auto* buffer = static_cast<Sky_text_buff*>(head->data); buffer; buffer = buffer->next)
        for (Sky_text_str& record : buffer->records) {
            if (record.id == 0 || !record.text)
                return;
            list.add(record.text);
        }
}

void add_search_names(List_maker& list, dNode* head)
{
    auto* header = static_cast<Search_str*>(head->data);
    for (Search_str* record = header ? header->next : nullptr; record; record = record->next)
        list.add(record->name);
}

void add_body_names(List_maker& list, dNode* head)
{
    // These two go in first, so a body of the same name further on is not entered twice. The head
    // node's own name is left out.
    list.add(const_cast<char*>(Pnames[kSun]));
    list.add(const_cast<char*>(Pnames[kMoon]));
    for (dNode* node = head->next; node; node = node->next)
        list.add(node->name);
}

}  // namespace

void create_lv_listX(long slot, long id, long list)
{
    if (!is_list(list) || Lv_list[list])
        return;
    Lv_list[list] = static_cast<Text_link_str*>(mallocX(long(sizeof(Text_link_str)), "text list", 0));
    dNode* head = slot >= 0 && slot < kListSlots ? Vt_lists[slot] : nullptr;
    // Without a catalogue list the head alone remains: the list exists, is empty and can still
    // take names through add_lv_nodeX.
    if (!Lv_list[list] || !head)
        return;
    List_maker maker(Lv_list[list]);
    switch (head->type) {
    case kCityList: add_city_names(maker, head, id); break;
    case kTextList: add_texts(maker, head); break;
    case kOrbitList: add_body_names(maker, head); break;
    case kSearchList: add_search_names(maker, head); break;
    default: break;
    }
    // Done after filling, with flag 0 because the name belongs to Pnames and must not be freed
    // here.
    if (list == kListWithoutEarth)
        remove_lv_nodeX(list, Pnames[kEarth], 0);
}

long add_lv_nodeX(long list, char* text)
{
    if (!is_list(list) || !Lv_list[list] || !text)
        return 0;
    if (find_string(Lv_list[list], text))
        return 1;
    Text_link_str* link = new_link(text);
    if (!link)
        return 0;
    find_end_of_text_list(Lv_list[list])->next = link;
    return 1;
}

void remove_lv_nodeX(long list, const char* text, long flags)
{
    if (!is_list(list) || !text)
        return;
    // Looks one element ahead, so the predecessor is at hand for unlinking and the head itself is
    // never removed.
    for (Text_link_str* before = Lv_list[list]; before && before->next; before = before->next) {
        Text_link_str* link = before->next;
        if (!link->text || std::strncmp(link->text, text, std::strlen(text)) != 0)
            continue;
        before->next = link->next;
        char* owned = link->text;
        free_X(link);
        if (flags == 1)
            free_X(owned);
        return;
    }
}

long size_lv_listX(long list)
{
    long count = 0;
    for (Text_link_str* link = is_list(list) ? Lv_list[list] : nullptr; link; link = link->next)
        if (link->text)
            ++count;
    return count;
}

void free_lv_listX(long, long list, long)
{
    if (!is_list(list))
        return;
    for (Text_link_str* link = Lv_list[list]; link;) {
        Text_link_str* next = link->next;
        free_X(link);
        link = next;
    }
    Lv_list[list] = nullptr;
}

void add_item_to_lvX(long n, long list, long item, char* text)
{
    windows_str* record = window_record(n);
    if (add_lv_nodeX(list, text) && record && record->topic == list)
        load_listviewX(n, list, item, -1);
}

void remove_item_from_lvX(long n, long list, long item, const char* text, long flags)
{
    remove_lv_nodeX(list, text, flags);
    windows_str* record = window_record(n);
    // Unlike adding, this does not compare the window's topic with the list. The pop-up is
    // reloaded even when no entry matched.
    if (record && record->dialog && item >= 1 && item <= CountDITL(record->dialog))
        load_listviewX(n, list, item, -1);
}
