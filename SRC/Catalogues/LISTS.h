// Lists of the catalogues: the node of every list, the table of list heads Vt_lists, the record
// buffers of 25 records (text, deep-sky, city) and the pick buffers of 50 screen records, the
// primitives that build and walk chains, and the list initialisers of start-up.  Owns Vt_lists.
// Called by the loaders, the destructors, the drawing layers and the searches.
#pragma once

#include <cstdint>

struct State_str;

constexpr int kNodeNameLength = 18;  // zero-terminated: at most 17 characters
constexpr int kNodeFileLength = 14;  // zero-terminated: at most 13 characters

struct dNode {
    dNode* next;
    dNode* prev;
    uint8_t type;
    uint8_t kind;  // deep-sky class 1..4; orbit type 1 planet, 2 comet, 3 asteroid, 4 spacecraft
    uint16_t id;
    char name[kNodeNameLength];
    char file[kNodeFileLength];
    void* data;
    void* cursor;
    uint16_t changes;
};

constexpr int kListSlots = 50;
extern dNode* Vt_lists[kListSlots];

// The slots of Vt_lists.
enum List_slot {
    kStarsSlot = 0,
    kNgcSlot = 3,
    kMessierSlot = 4,
    kPlanetsSlot = 5,
    kUserObjectsSlot = 12,
    kConstLinesSlot = 13,
    kConstNamesSlot = 14,
    kLandscapeSlot = 15,
    kStarNamesSlot = 16,
    kSunMoonTrackSlot = 17,
    kPlanetTracesSlot = 18,
    kGenObjectsSlot = 19,
    kGenTracesSlot = 20,
    kUserSearchSlot = 21,
    kSecondObjectsSlot = 22,
    kSecondTracesSlot = 23,
    kCitiesSlot = 24,
    kLinePickSlot = 25,
    kPointPickSlot = 26,
    kDatePickSlot = 27,
    kSpacecraftSlot = 28,
    kSpacecraftTracesSlot = 29,
    kConstBordersSlot = 30,
    kGalaxySearchSlot = 31,
    kXrefSlot = 32,
    kDsoNamesSlot = 33,  // the common names of the deep-sky objects, a text list Find looks up
};

constexpr int kBufferRecords = 25;
constexpr int kPickRecords = 50;

// Text record: a label on the star sphere (constellation and star names, user objects).
// An identifier of 0 ends the records of a buffer.
struct Sky_text_str {
    int32_t id;
    uint8_t code;
    int16_t x, y, z;
    char* text;
};

struct Sky_text_buff {
    Sky_text_str records[kBufferRecords];
    Sky_text_buff* next;
};

// Deep-sky record; an identifier of 0 ends the records of a buffer.
struct Dso_str {
    uint16_t id;
    uint8_t symbol;
    uint8_t catalog;  // index into Catalogs
    uint16_t number;
    int16_t x, y, z;
};

struct Dso_buff {
    Dso_str records[kBufferRecords];
    Dso_buff* next;
};

// City record: radians, longitude and time zone west positive; a null name ends the records.
struct City_str {
    double latitude;
    double longitude;
    double time_zone;
    char* name;
    int16_t spare;
};

struct City_buff {
    City_str records[kBufferRecords];
    City_buff* next;
};

// Pick record: where an object was drawn (x = -1 marks an empty record).
struct P_I_star {
    int16_t x, y;
    uint8_t code;
    uint32_t id;
};

struct P_I_buff {
    P_I_star stars[kPickRecords];
    P_I_buff* next;
};

// Element of the list views' name lists.
struct Text_link_str {
    char* text;
    Text_link_str* next;
};

// Search record (user and galaxy search lists), angles in radians.
struct Search_str {
    char* name;
    double ra, dec, fov;
    Search_str* next;
};

// Point of a constellation figure on the star sphere.
struct Line_point_str {
    int16_t x, y, z;
    Line_point_str* next;
};

dNode* init_node(const char* name, int type, int kind);
dNode* add_node(dNode* list, int id);
dNode* find_last_node(dNode* list);
dNode* find_node_by_id(dNode* node, int id);
// The first node from `node` on whose name begins with `name`, ignoring case.
dNode* find_node_by_name(dNode* node, const char* name);
// Links the node's neighbours to each other; a node without a predecessor stays and gives null.
dNode* unlink_node(dNode* node);
Text_link_str* find_end_of_text_list(Text_link_str* link);
Text_link_str* find_string(Text_link_str* link, const char* text);

Sky_text_buff* alloc_mo_buffer(const char* tag);
Dso_buff* alloc_dso_buffer(const char* tag);
City_buff* alloc_cities_buffer(const char* tag);
P_I_buff* alloc_pi_buffer();
void init_starbuff(P_I_buff* buffer);
dNode* add_dso_node(int slot, int dso_class);
dNode* create_next_cities_node(dNode* prev, int id, const char* file);

// List initialisers of start-up: each creates its slots and loads their files.  init_lists runs
// them all in their order (the orbit traces, the general objects and the landscape are built
// when they are first needed).
void init_lists(State_str* State);
void init_line_lists();
void init_star_lists(State_str* State);
void init_orbit_el_lists();
// The planets' orbit traces (slot 18, read from their trace files) and the lists of loaded
// objects with their trace lists (slots 19, 20, 22 and 23), each made when it does not exist:
// they are made when a routine first needs them, not at start-up.
void init_orbit_trace_lists();
void init_text_lists();
void init_user_lists(State_str* State);
// The list views of the planets, the constellations, the search lists and the city lists.
void init_lv_lists();
void init_buffer_lists();
