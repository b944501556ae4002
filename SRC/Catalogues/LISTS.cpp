// Lists of the catalogues: nodes, the list heads Vt_lists, record and pick buffers, and the list
// initialisers of start-up.  Owns Vt_lists.
#include "Catalogues/LISTS.h"

#include "Astronomy/Orbits.h"
#include "Astronomy/Planets.h"
#include "Catalogues/FIO.h"
#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FIO_SKY.h"
#include "Catalogues/FIO_STARS.h"
#include "Catalogues/INIT.h"
#include "Catalogues/STATE.h"
#include "SkyDisplay/OrbitTraces.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/MISC_UTL.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <strings.h>

// Builds the linked lists that hold the catalogues and hangs each one in a numbered slot of
// Vt_lists. A list starts with a head from init_node, whose data buffer or following nodes are
// then filled by a loader. init_lists runs the initialisers in order, so that the list views are
// made only after the planet, name, city and search lists they show. Outlines, stars, planets and
// the two name lists end the start when unusable; other files may fail and leave their list empty.
// Orbit traces are not part of init_lists but are built by a separate call to
// init_orbit_trace_lists.
dNode* Vt_lists[kListSlots];

namespace {

constexpr int kCityListsLine = 155;
constexpr int kStarNamesLine = 253;
constexpr int kConstNamesLine = 254;

// The catalogues the program cannot run without: when one cannot be used the start ends.
constexpr const char* kOutlinesPath = ":data2:const:outlines.bin";
constexpr const char* kStarsPath = ":data1:ic_stars:ic_stars.bin";
constexpr const char* kPlanetsPath = ":data2:pltorbel:plt_orbs.dat";
constexpr const char* kConstNamesPath = ":data2:const:cnames.dat";
constexpr const char* kStarNamesPath = ":data2:misc:starnmes.dat";
constexpr const char* kDsoNamesPath = ":data2:dso:dsonames.dat";
constexpr int kFirstPlanetId = 101;
constexpr int kLastPlanetId = 109;

// The city lists after the first, in the order they hang off slot 24; a null file stands for
// the built-in list.
struct City_list {
    int id;
    const char* file;
};
// The chain is not in id order, so a city list has to be looked up by id, not by position. Id 4 is
// the head, made in init_text_lists.
constexpr City_list kCityLists[] = {
    {5, ":data2:user:sa_loc.dat"},
    {8, ":data2:user:eu_loc.dat"},
    {6, ":data2:user:as_loc.dat"},
    {7, ":data2:user:af_loc.dat"},
    {9, ":data2:user:pa_loc.dat"},
    {10, ":data2:user:obs_loc.dat"},
    {11, nullptr},
};

// Serves both dNode and Text_link_str chains. An empty chain gives null; a chain that loops back
// on itself would never end the walk.
template <typename Link>
Link* last_in_chain(Link* link)
{
    if (!link)
        return nullptr;
    while (link->next)
        link = link->next;
    return link;
}

// A list head whose data is a fresh text buffer.
dNode* text_list_head(const char* name, const char* tag)
{
    dNode* head = init_node(name, 5, 0);
    // The head can come back with null data when the buffer is refused, so a caller has to test
    // both.
    if (head)
        head->data = alloc_mo_buffer(tag);
    return head;
}

// Checks ids 101 to 109 one by one, because a file can load without error and still lack a planet.
bool every_planet_listed()
{
    for (int id = kFirstPlanetId; id <= kLastPlanetId; ++id)
        if (!find_planet(id))
            return false;
    return true;
}

// A list of names the sky draws (constellations, stars): a file that cannot be used or holds
// no name ends the start.
void load_names(dNode* head, const char* path)
{
    if (!load_text_list(head, path))
        end_for_refused(path, "it could not be loaded");
    else if (static_cast<Sky_text_buff*>(head->data)->records[0].id == 0)
        end_for_refused(path, "it holds no names");
}

dNode* pick_list_head(const char* name)
{
    dNode* head = init_node(name, 0, 0);
    // The data and the cursor start on the same buffer: data keeps the start of the chain while
    // the cursor can move on.
    if (head)
        head->data = head->cursor = alloc_pi_buffer();
    return head;
}

}  // namespace

// Writes only the type and the name, cut to fit kNodeNameLength with its end mark. The kind goes
// to mallocX and is not stored in the node; id, links and data stay as mallocX delivers them, and
// the chain walks need next to be null.
dNode* init_node(const char* name, int type, int kind)
{
    auto* node = static_cast<dNode*>(mallocX(long(sizeof(dNode)), name, kind));
    if (!node)
        return nullptr;
    node->type = uint8_t(type);
    std::snprintf(node->name, kNodeNameLength, "%s", name);
    return node;
}

// Appends behind the last node, whichever node of the chain is passed in. A null list is refused
// because there is nothing to link to, so the slot needs its head first. The id is cut to 16 bits:
// 65537 would be stored as 1 and no longer be found under 65537.
dNode* add_node(dNode* list, int id)
{
    if (!list)
        return nullptr;
    auto* node = static_cast<dNode*>(mallocX(long(sizeof(dNode)), "dNode", 0));
    if (!node)
        return nullptr;
    dNode* last = find_last_node(list);
    node->id = uint16_t(id);
    node->prev = last;
    last->next = node;
    return node;
}

dNode* find_last_node(dNode* list)
{
    return last_in_chain(list);
}

dNode* find_node_by_id(dNode* node, int id)
{
    for (; node; node = node->next)
        if (node->id == id)
            return node;
    return nullptr;
}

// Matches the start of a name without regard to case, so "mar" finds "Mars". The first match wins,
// the head's own name is compared too, and an empty name matches the first node.
dNode* find_node_by_name(dNode* node, const char* name)
{
    if (!name)
        return nullptr;
    size_t length = std::strlen(name);
    for (; node; node = node->next)
        if (strncasecmp(node->name, name, length) == 0)
            return node;
    return nullptr;
}

// The head has no prev and is refused, since its slot in Vt_lists would go on pointing at it. The
// node is not freed and keeps its own links; the caller has to release it.
dNode* unlink_node(dNode* node)
{
    if (!node || !node->prev)
        return nullptr;
    node->prev->next = node->next;
    if (node->next)
        node->next->prev = node->prev;
    return node;
}

Text_link_str* find_end_of_text_list(Text_link_str* link)
{
    return last_in_chain(link);
}

// Unlike find_node_by_name this respects case and needs a text that is not null. It also compares
// only the start, so "Al" stops at the first link beginning so; links without text are passed
// over.
Text_link_str* find_string(Text_link_str* link, const char* text)
{
    size_t length = std::strlen(text);
    for (; link; link = link->next)
        if (link->text && std::strncmp(link->text, text, length) == 0)
            return link;
    return nullptr;
}

Sky_text_buff* alloc_mo_buffer(const char* tag)
{
    return static_cast<Sky_text_buff*>(mallocX(long(sizeof(Sky_text_buff)), tag, 0));
}

Dso_buff* alloc_dso_buffer(const char* tag)
{
    return static_cast<Dso_buff*>(mallocX(long(sizeof(Dso_buff)), tag, 0));
}

City_buff* alloc_cities_buffer(const char* tag)
{
    return static_cast<City_buff*>(mallocX(long(sizeof(City_buff)), tag, 0));
}

P_I_buff* alloc_pi_buffer()
{
    auto* buffer = static_cast<P_I_buff*>(mallocX(long(sizeof(P_I_buff)), "P_I_buff", 1));
    if (buffer)
        init_starbuff(buffer);
    return buffer;
}

// Also used on a buffer that may already be in use: next is cut, so a caller that still needs the
// buffers behind it must save that pointer first.
void init_starbuff(P_I_buff* buffer)
{
    for (P_I_star& star : buffer->stars)
        star.x = -1;
    buffer->next = nullptr;
}

dNode* add_dso_node(int slot, int dso_class)
{
    if (slot < 0 || slot >= kListSlots)
        return nullptr;
    dNode* node = add_node(Vt_lists[slot], dso_class & 0xFF);
    if (!node)
        return nullptr;
    // The low byte of the class serves as both id and kind, so find_node_by_id can find the class:
    // 0x103 would become 3 in both.
    node->kind = uint8_t(dso_class & 0xFF);
    node->data = alloc_dso_buffer("ngc data");
    return node;
}

// Links the new node behind prev before loading it and returns it, so that the caller can pass it
// as the next prev. With a null prev the node stands alone.
dNode* create_next_cities_node(dNode* prev, int id, const char* file)
{
    dNode* node = init_node(message_line(kCityListsLine), 14, 0);
    if (!node)
        return nullptr;
    if (prev)
        prev->next = node;
    node->id = uint16_t(id);
    node->data = alloc_cities_buffer("cities");
    load_cities_list(node, file);
    return node;
}

// The state must already hold its defaults, because init_user_lists takes a file name from it, and
// the messages must be loaded, because some heads are named from them.
void init_lists(State_str* State)
{
    init_line_lists();
    init_star_lists(State);
    init_orbit_el_lists();
    init_text_lists();
    init_user_lists(State);
    init_lv_lists();
    init_dso_lists();
    init_buffer_lists();
}

void init_line_lists()
{
    Vt_lists[kConstLinesSlot] = init_node("const. outlines", 2, 0);
    if (!load_skylines(Vt_lists[kConstLinesSlot], kOutlinesPath))
        end_for_refused(kOutlinesPath, "it could not be loaded");
    Vt_lists[kConstBordersSlot] = init_node("const. borders", 16, 0);
    // The result is not looked at: without borders the start goes on, unlike with the outlines
    // above.
    load_cborders(Vt_lists[kConstBordersSlot], ":data2:const:cborders.dat");
}

void init_star_lists(State_str* State)
{
    Vt_lists[kStarsSlot] = init_node("icstars", 4, 0);
    // The count is kept in 16 bits, so the catalogue must stay below 32768 stars; 0 stands for a
    // failed load.
    State->ic_star_count = int16_t(load_ic_stars(kStarsPath));
    if (State->ic_star_count == 0)
        end_for_refused(kStarsPath, "it could not be loaded");
}

void init_orbit_el_lists()
{
    Vt_lists[kPlanetsSlot] = init_node("planet data", 3, 0);
    // The planet check runs only after a successful build, since it searches what the build has
    // just stored.
    if (!build_orb_el_list(Vt_lists[kPlanetsSlot], kPlanetsPath) || !every_planet_listed())
        end_for_refused(kPlanetsPath, "it lacks the elements of one of the nine planets");
    build_orb_el_tab(Oet, ":data2:pltorbel:orbeltab.dat");
    calc_orb_elements(&State->gmt_date);
    Vt_lists[kSpacecraftSlot] = init_node("isat data", 12, 0);
    Vt_lists[kSpacecraftTracesSlot] = init_node("isat data", 15, 0);
}

namespace {

// The planets' trace files after Mercury's, which the head of slot 18 holds, in reading order.
struct Planet_trace {
    int id;
    const char* file;
};
// Pluto (109) comes before Neptune (108), so a position in this chain does not give the planet;
// use the id.
constexpr Planet_trace Planet_traces[] = {{102, "venus.orb"},   {103, "earth.orb"},  {104, "mars.orb"},
                                          {105, "jupiter.orb"}, {106, "saturn.orb"}, {107, "uranus.orb"},
                                          {109, "pluto.orb"},   {108, "neptune.orb"}};
constexpr int Trace_node_type = 11;
constexpr int Object_list_type = 12;
constexpr long Objects_list_view = 8;

void make_planet_traces()
{
    dNode* mercury = init_node("orbital trace", Trace_node_type, 0);
    if (!mercury)
        return;
    mercury->id = 101;
    load_orbital_trace(mercury, kDirOrbits, "mercury.orb");
    // The slot is filled before the loop because add_orbit is given only the slot number. If no
    // head could be made, the slot stays null and a later init_orbit_trace_lists tries again.
    Vt_lists[kPlanetTracesSlot] = mercury;
    for (const Planet_trace& p : Planet_traces)
        add_orbit(kPlanetTracesSlot, p.id, p.file);
}

// The head of a list of loaded objects: an orbit record that is no body.
dNode* object_list_head(const char* name)
{
    // A whole Orbit_str is allocated, not a bare dNode, so that code treating each node of the
    // list as an orbit record stays within the block.
    auto* head = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "gss list", 1));
    if (head) {
        head->type = Object_list_type;
        std::snprintf(head->name, kNodeNameLength, "%s", name);
    }
    return head;
}

// The head of a trace list, a trace that is never drawn.
dNode* trace_list_head()
{
    dNode* head = init_node("orbital trace", Trace_node_type, 0);
    if (head)
        head->data = mallocX(long(sizeof(Orbit_trace_str)), "orbital trace", 0);
    return head;
}

}  // namespace

// Can be called repeatedly: each half is built only while its trace slot is null. The early return
// stands before zz(1), so each zz(1) is matched by the zz(0) at the end.
void init_orbit_trace_lists()
{
    const bool planets = !Vt_lists[kPlanetTracesSlot], objects = !Vt_lists[kGenTracesSlot];
    if (!planets && !objects)
        return;
    zz(1);
    if (planets)
        make_planet_traces();
    if (objects) {
        // Object heads that already exist are kept, since objects may hang on them. The view is
        // created after the head so that it has a list to read.
        if (!Vt_lists[kGenObjectsSlot])
            Vt_lists[kGenObjectsSlot] = object_list_head("gen_orb_data");
        Vt_lists[kGenTracesSlot] = trace_list_head();
        create_lv_listX(kGenObjectsSlot, -1, Objects_list_view);
        if (!Vt_lists[kSecondObjectsSlot])
            Vt_lists[kSecondObjectsSlot] = object_list_head("");
        if (!Vt_lists[kSecondTracesSlot])
            Vt_lists[kSecondTracesSlot] = trace_list_head();
    }
    zz(0);
}

void init_text_lists()
{
    Vt_lists[kConstNamesSlot] = text_list_head(message_line(kConstNamesLine), "skytext");
    if (!Vt_lists[kConstNamesSlot] || !Vt_lists[kConstNamesSlot]->data) {
        end_for_essential("There is no memory for the list of constellation names.");
        // Stops here even if the call above comes back, because load_names reads through the
        // head's data.
        return;
    }
    load_names(Vt_lists[kConstNamesSlot], kConstNamesPath);
    Vt_lists[kStarNamesSlot] = text_list_head(message_line(kStarNamesLine), "skytext");
    load_names(Vt_lists[kStarNamesSlot], kStarNamesPath);
    // Without its names list the deep-sky objects are still found by their numbers.
    Vt_lists[kDsoNamesSlot] = text_list_head("dso names", "skytext");
    if (Vt_lists[kDsoNamesSlot] && file_existsX(nullptr, nullptr, kDsoNamesPath))
        load_text_list(Vt_lists[kDsoNamesSlot], kDsoNamesPath);
    dNode* cities = init_node(message_line(kCityListsLine), 14, 0);
    Vt_lists[kCitiesSlot] = cities;
    if (!cities)
        return;
    cities->id = 4;
    cities->data = alloc_cities_buffer("cities");
    load_cities_list(cities, ":data2:user:na_loc.dat");
    // When a node cannot be made, cities stays on the last good one and the next list is linked
    // there, so the chain has no gap.
    for (const City_list& list : kCityLists)
        if (dNode* next = create_next_cities_node(cities, list.id, list.file))
            cities = next;
}

void init_user_lists(State_str* State)
{
    Vt_lists[kUserObjectsSlot] = text_list_head("u_objs", "skytext");
    // strnlen bounds the read in case the name fills its field without an end mark. A name of one
    // character or none, or one that name_stays_in_folderX refuses, leaves the list empty.
    std::string objects(State->user_obj_file, strnlen(State->user_obj_file, sizeof State->user_obj_file));
    if (Vt_lists[kUserObjectsSlot] && objects.size() > 1 && name_stays_in_folderX(objects.c_str()))
        load_text_list(Vt_lists[kUserObjectsSlot], (":data2:user:" + objects).c_str());
    Vt_lists[kUserSearchSlot] = init_node("u_search_objs", 13, 0);
    load_search_list(Vt_lists[kUserSearchSlot], ":data2:user:usersrch.dat");
    Vt_lists[kGalaxySearchSlot] = init_node("u_search_objs", 13, 0);
    load_search_list(Vt_lists[kGalaxySearchSlot], ":data2:dso:galsrch.dat");
}

void init_lv_lists()
{
    struct List_view {
        long slot, id, list;
    };
    // For the cities the id picks one node of the chain: {kCitiesSlot, 8, 13} shows the list of
    // eu_loc.dat in view 13. The other slots pass -1.
    constexpr List_view kViews[] = {
        {kPlanetsSlot, -1, 2},    {kPlanetsSlot, -1, 20}, {kConstNamesSlot, -1, 0}, {kUserSearchSlot, -1, 9},
        {kCitiesSlot, 4, 10},     {kCitiesSlot, 5, 12},   {kCitiesSlot, 8, 13},     {kCitiesSlot, 6, 14},
        {kCitiesSlot, 7, 15},     {kCitiesSlot, 9, 16},   {kCitiesSlot, 10, 11},    {kGalaxySearchSlot, -1, 19},
        {kUserSearchSlot, -1, 9}, {kPlanetsSlot, -1, 3},
    };
    // Every view is released first, including those not in kViews, such as view 8 from
    // init_orbit_trace_lists; that one is lost if this runs later.
    for (long list = 0; list < long(std::size(Lv_list)); ++list)
        free_lv_listX(0, list, 0);
    for (const List_view& view : kViews)
        create_lv_listX(view.slot, view.id, view.list);
}

void init_buffer_lists()
{
    Vt_lists[kLinePickSlot] = pick_list_head("line_buffer");
    Vt_lists[kPointPickSlot] = pick_list_head("point_buffer");
    Vt_lists[kDatePickSlot] = pick_list_head("date_buffer");
}
