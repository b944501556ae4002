// The list views made from the catalogue lists (text, orbit, search and city lists), adding and
// removing their entries, and the list windows that offer them in their pop-up.
#include "WindowSystem/GUIMISCX_LISTS.h"

#include "MacSrc/STUBS_EVENTS.h"
#include "Support/WindowTable.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/LISTWINX.h"
#include "WindowSystem/MAKEWINX.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns catalogue lists into list views and checks their entries, then drives the list window that
// offers a view in a pop-up menu, and finally makes the views from the data folders. The data
// passes through globals: Vt_lists holds the catalogue lists, Lv_list the views made from them,
// and gCenterOtherMenu the menu filled from a view. Each fixture therefore has to release what it
// put there. Two helpers copy a view or a menu into a vector of strings, so that whole contents
// can be compared at once; links without text are left out.
std::vector<std::string> entries(long list)
{
    std::vector<std::string> out;
    for (Text_link_str* link = Lv_list[list]; link; link = link->next)
        if (link->text)
            out.push_back(link->text);
    return out;
}

// Menu items count from 1 and their texts are Pascal strings, with the length in byte 0 and the
// characters after it. A null menu gives an empty vector.
std::vector<std::string> menu_items(MenuHandle menu)
{
    std::vector<std::string> out;
    for (short item = 1; menu && item <= CountMenuItems(menu); ++item) {
        Str255 text;
        GetMenuItemText(menu, item, text);
        out.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    return out;
}

void set_name(dNode& node, const char* name)
{
    std::snprintf(node.name, sizeof node.name, "%s", name);
}

// Catalogue lists of each kind, in slots of Vt_lists, made on the stack.
class ListViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each kind of list has its own type number and layout. Type 5 keeps records in a buffer,
        // type 3 is a chain of nodes, type 13 a chain of search records behind a header, and type
        // 14 a chain of city buffers told apart by id.
        texts_.type = 5;
        texts_.data = &sky_;
        sky_.records[0] = Sky_text_str{1, 0, 0, 0, 0, andromeda_};
        sky_.records[1] = Sky_text_str{2, 0, 0, 0, 0, antlia_};
        Vt_lists[kConstNamesSlot] = &texts_;

        planets_.type = 3;
        const char* names[] = {"Mercury", "Venus", "Earth", "Mars"};
        // Links the bodies behind the list's own node, which serves as the head and is given no
        // body name.
        dNode* before = &planets_;
        for (int i = 0; i < 4; ++i) {
            set_name(bodies_[i], names[i]);
            before->next = &bodies_[i];
            before = &bodies_[i];
        }
        Vt_lists[kPlanetsSlot] = &planets_;

        search_.type = 13;
        search_.data = &header_;
        header_.next = &m31_;
        // Points to m33_ before that record is filled, which works because both are members with
        // fixed addresses.
        m31_ = Search_str{m31_name_, 0, 0, 0, &m33_};
        m33_ = Search_str{m33_name_, 0, 0, 0, nullptr};
        Vt_lists[kUserSearchSlot] = &search_;

        cities_.type = 14;
        cities_.id = 4;
        cities_.data = &america_;
        america_.records[0].name = boston_;
        america_.records[1].name = denver_;
        // South America hangs behind the first city list in the same slot; only the ids 4 and 5
        // tell them apart.
        cities_.next = &south_;
        south_.type = 14;
        south_.id = 5;
        south_.data = &south_america_;
        south_america_.records[0].name = lima_;
        Vt_lists[kCitiesSlot] = &cities_;
    }
    void TearDown() override
    {
        // Goes through every list number, including those the test never made, so freeing an
        // absent view has to be harmless.
        for (long list = 0; list < kListViews; ++list)
            free_lv_listX(0, list, 0);
        // The nodes are members of the fixture, so the slots are only emptied and nothing in them
        // is freed.
        for (dNode*& slot : Vt_lists)
            slot = nullptr;
    }

    char andromeda_[16] = "Andromeda", antlia_[16] = "Antlia", m31_name_[8] = "M31", m33_name_[8] = "M33";
    char boston_[16] = "Boston", denver_[16] = "Denver", lima_[16] = "Lima";
    dNode texts_{}, planets_{}, search_{}, cities_{}, south_{};
    dNode bodies_[4]{};
    Sky_text_buff sky_{};
    Search_str header_{}, m31_{}, m33_{};
    City_buff america_{}, south_america_{};
};

TEST_F(ListViews, EachKindOfCatalogueListGivesItsNames)
{
    // The arguments are the catalogue slot, the id wanted within it, and the view to fill. The id
    // is -1 where the slot is not divided by id.
    create_lv_listX(kConstNamesSlot, -1, 0);
    // Sun and Moon are not in the slot's chain; they are put in front of it. The same slot gives
    // two views, and view 20 leaves out the Earth.
    create_lv_listX(kPlanetsSlot, -1, 2);
    create_lv_listX(kPlanetsSlot, -1, 20);
    create_lv_listX(kUserSearchSlot, -1, 9);
    create_lv_listX(kCitiesSlot, 4, 10);
    create_lv_listX(kCitiesSlot, 5, 12);
    create_lv_listX(kStarsSlot, -1, 5);  // an empty slot
    EXPECT_EQ(entries(0), (std::vector<std::string>{"Andromeda", "Antlia"}));
    EXPECT_EQ(entries(2), (std::vector<std::string>{"Sun", "Moon", "Mercury", "Venus", "Earth", "Mars"}));
    EXPECT_EQ(entries(20), (std::vector<std::string>{"Sun", "Moon", "Mercury", "Venus", "Mars"})) << "no Earth";
    EXPECT_EQ(entries(9), (std::vector<std::string>{"M31", "M33"})) << "the header record is skipped";
    EXPECT_EQ(entries(10), (std::vector<std::string>{"Boston", "Denver"}));
    EXPECT_EQ(entries(12), (std::vector<std::string>{"Lima"}));
    // An empty slot still makes a view, one without entries, so its pointer is set while its size
    // is 0. View 7 was never asked for and stays null.
    ASSERT_NE(Lv_list[5], nullptr);
    EXPECT_EQ(size_lv_listX(5), 0);
    EXPECT_EQ(Lv_list[7], nullptr);

    create_lv_listX(kUserSearchSlot, -1, 0);
    EXPECT_EQ(size_lv_listX(0), 2) << "an existing list is left as it is";
}

TEST_F(ListViews, AddingAndRemovingMatchTheStartOfAnEntry)
{
    create_lv_listX(kConstNamesSlot, -1, 0);
    char ant[] = "Ant", aries[] = "Aries";
    // A result of 1 does not mean that a node was added: "Ant" matches an entry and changes
    // nothing, yet returns 1. A result of 0 means there is no such view.
    EXPECT_EQ(add_lv_nodeX(0, ant), 1);
    EXPECT_EQ(size_lv_listX(0), 2) << "Antlia begins with Ant";
    EXPECT_EQ(add_lv_nodeX(0, aries), 1);
    EXPECT_EQ(entries(0).back(), "Aries");
    EXPECT_EQ(add_lv_nodeX(3, aries), 0) << "no list 3";
    // kListViews is one past the last valid number.
    EXPECT_EQ(add_lv_nodeX(kListViews, aries), 0);

    // Andromeda, Antlia and Aries all begin with A. The final 0 keeps the text itself, which
    // matters here because these texts are arrays, not heap blocks.
    remove_lv_nodeX(0, "A", 0);
    EXPECT_EQ(entries(0), (std::vector<std::string>{"Antlia", "Aries"})) << "only the first match goes";
    remove_lv_nodeX(0, nullptr, 0);
    // The view keeps this very pointer, so a text that is to be freed along with its entry must
    // come from mallocX.
    auto* owned = static_cast<char*>(mallocX(8, "test name", 0));
    std::strcpy(owned, "Comet");
    add_lv_nodeX(0, owned);
    remove_lv_nodeX(0, "Comet", 1);  // frees the text too: the leak checker holds us to it
    EXPECT_EQ(size_lv_listX(0), 2);

    free_lv_listX(0, 0, 0);
    EXPECT_EQ(Lv_list[0], nullptr);
    // Adding does not bring a freed view back; it has to be created again first.
    EXPECT_EQ(add_lv_nodeX(0, aries), 0);
}

constexpr long kListWindow = win::list;

class ListWindows : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        bind_window_procs();
        // The view needs its first link before anything can be added, since add_lv_nodeX refuses a
        // view that does not exist.
        Lv_list[0] = static_cast<Text_link_str*>(mallocX(long(sizeof(Text_link_str)), "text list", 0));
        add_lv_nodeX(0, venus_);
        add_lv_nodeX(0, mars_);
        // Loading the list looks at the modifier keys of the current event, so one left over from
        // another test could add entries to the menu.
        curEvent = EventRecord{};
    }
    void TearDown() override
    {
        // The window goes first, while the view it shows still exists.
        close_windowX(State, kListWindow, 0);
        free_lv_listX(0, 0, 0);
        WindowTable::TearDown();
    }

    // Serves as the window's action and records each text handed to it. The string is copied, so
    // the record does not depend on the caller's buffer.
    static long chosen(State_str*, long, char* text, long)
    {
        gChosen.push_back(text);
        return 1;
    }
    static Message_str message(std::int16_t type, std::int16_t sub, std::int16_t gadget, const char* text = "")
    {
        Message_str m{};
        m.type = type;
        m.sub = sub;
        m.gadget = gadget;
        std::snprintf(m.text, sizeof m.text, "%s", text);
        return m;
    }
    // Takes the message by value, so that whatever the window does to it, the same message can be
    // sent again.
    void send(Message_str m) { process_list_window(State, &m, kListWindow); }

    // Static because the action is a plain function with no fixture to reach. It outlives each
    // test, so a test that reads it clears it first.
    static inline std::vector<std::string> gChosen;

    char venus_[8] = "Venus", mars_[8] = "Mars", aries_[8] = "Aries";
};

TEST_F(ListWindows, OpenShowsTheListAndReloadingChoosesTheFirstEntry)
{
    ASSERT_EQ(open_listviewX(State, kListWindow, 1, 0, chosen, 2, "Centre on"), 1);
    EXPECT_EQ(Windows[kListWindow]->topic, 0);
    EXPECT_EQ(Windows[kListWindow]->action, chosen);
    load_listviewX(kListWindow, 0, 3900, 7);
    ASSERT_NE(gCenterOtherMenu, nullptr);
    EXPECT_EQ(GetMenuID(gCenterOtherMenu), 601);
    EXPECT_EQ(menu_items(gCenterOtherMenu), (std::vector<std::string>{"Venus", "Mars"}));
    EXPECT_EQ(gDrawCenterOtherPopupRD, DrawCenterOtherPopup);

    // Moved off the first entry so that the reset to 1 can be seen.
    gCenterOtherMenuChoice = 2;
    // Changes the view and refills the menu in one call, with no separate load. Removing an item
    // below does the same.
    add_item_to_lvX(kListWindow, 0, 3, aries_);
    EXPECT_EQ(menu_items(gCenterOtherMenu), (std::vector<std::string>{"Venus", "Mars", "Aries"}));
    EXPECT_EQ(gCenterOtherMenuChoice, 1) << "a reload starts again at the first entry";
    remove_item_from_lvX(kListWindow, 0, 3, "Venus", 0);
    EXPECT_EQ(menu_items(gCenterOtherMenu), (std::vector<std::string>{"Mars", "Aries"}));

    // A second open is refused with -1, and the topic 5 it asked for is not taken over.
    EXPECT_EQ(open_listviewX(State, kListWindow, 1, 5, chosen, 2, nullptr), -1);
    EXPECT_EQ(Windows[kListWindow]->topic, 0) << "an open window keeps its list";
    build_list_windowX(State, kListWindow);

    close_windowX(State, kListWindow, 0);
    EXPECT_EQ(gCenterOtherMenu, nullptr) << "closing disposes of the pop-up";
}

TEST_F(ListWindows, TheOptionKeyAddsTheExtraEntriesOfTheList)
{
    // Two records of 64 bytes, each with its name at offset 23, so the second name starts at 87.
    // The zero fill ends both names.
    std::string records(128, '\0');
    std::memcpy(&records[23], "Vesta", 5);
    std::memcpy(&records[64 + 23], "Ceres", 5);
    resources_->add(FourCC("EgPl"), 128, records);
    ASSERT_EQ(open_listviewX(State, kListWindow, 1, 0, chosen, 2, nullptr), 1);
    // The key counts when the list is loaded, not when the window is opened. The second load,
    // without it, builds the menu anew and drops the extra names.
    curEvent.modifiers = optionKey;
    load_listviewX(kListWindow, 0, 3900, 7);
    EXPECT_EQ(menu_items(gCenterOtherMenu), (std::vector<std::string>{"Venus", "Mars", "Vesta", "Ceres"}));
    curEvent.modifiers = 0;
    load_listviewX(kListWindow, 0, 3900, 7);
    EXPECT_EQ(menu_items(gCenterOtherMenu), (std::vector<std::string>{"Venus", "Mars"}));
}

TEST_F(ListWindows, MessagesChooseHandOnAndClose)
{
    gChosen.clear();
    ASSERT_EQ(open_listviewX(State, kListWindow, 1, 0, chosen, 2, nullptr), 1);
    // A selection is only remembered; item 1 passes it to the action. Pressing it twice therefore
    // gives "Mars" and then an empty text.
    send(message(message_kind::item, 0, kListSelectionGadget, "Mars"));
    send(message(message_kind::item, 0, 1));
    send(message(message_kind::item, 0, 1));
    EXPECT_EQ(gChosen, (std::vector<std::string>{"Mars", ""})) << "OK hands the selection on, then clears it";

    send(message(message_kind::item, 3, kListSelectionGadget, "Venus"));
    Message_str later_click = message(message_kind::mouse, 2, 0);
    later_click.clicks = 3;
    // This message comes between the selection and the click, so the click no longer closes the
    // window. Further down the same pair without it does.
    send(message(message_kind::item, 0, 2));
    send(later_click);
    EXPECT_EQ(win_open(kListWindow), 1) << "a double click closes only right after a selection";
    EXPECT_EQ(gChosen.back(), "Venus");

    send(message(message_kind::item, 3, kListSelectionGadget, "Venus"));
    send(later_click);
    EXPECT_EQ(win_open(kListWindow), 0);
    EXPECT_TRUE(flag_on(State->flags, flag::view_changed));

    // The double click closed the window, so it is opened again to try the close request.
    ASSERT_EQ(open_listviewX(State, kListWindow, 1, 0, chosen, 2, nullptr), 1);
    send(message(message_kind::window, kCloseRequest, 0));
    EXPECT_EQ(win_open(kListWindow), 0) << "a close request is the close box";
}

}  // namespace

#include "Catalogues/INIT_MESSAGES.h"
#include "Support/CatalogueLists.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <algorithm>
#include <filesystem>

namespace {

// The list views start-up makes, from the data folders the set-up step built (skipped when
// they are absent).
class ListViewsFromData : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::path program(VANTREL_BINARY_DIR);
        if (!std::filesystem::exists(program / "data1/ic_stars/ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << program << " (run ./build.sh test)";
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/vantrel-user-XXXXXX";
        user_ = mkdtemp(pattern);
        SetDefaultFolder(program);
        set_user_folderX(user_.c_str());
        init_dirsX(nullptr);
        State = &state_;
        std::strcpy(State->user_obj_file, "user_obj.dat");
        // Whatever loading prints to the error stream is captured and dropped, to keep the test
        // output readable.
        testing::internal::CaptureStderr();
        init_catalogue_lists(State);
        testing::internal::GetCapturedStderr();
        loaded_ = true;
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp has skipped the test. Without this check it
        // would release lists and folders that were never set up.
        if (!loaded_)
            return;
        for (long list = 0; list < kListViews; ++list)
            free_lv_listX(0, list, 0);
        free_catalogue_lists();
        State = nullptr;
        free_dirsX();
        SetDefaultFolder({});
        std::filesystem::remove_all(user_);
    }

    State_str state_{};
    std::filesystem::path user_;
    bool loaded_ = false;
};

TEST_F(ListViewsFromData, StartUpsListViewsHoldTheirCataloguesNames)
{
    struct View {
        // Each row holds the slot, the id and the view number in the order create_lv_listX takes
        // them. The repeated row for view 9 meets a view that already exists.
        long slot, id, list;
    } views[] = {{5, -1, 2},  {5, -1, 20}, {14, -1, 0}, {21, -1, 9},  {24, 4, 10},  {24, 5, 12}, {24, 8, 13},
                 {24, 6, 14}, {24, 7, 15}, {24, 9, 16}, {24, 10, 11}, {31, -1, 19}, {21, -1, 9}, {5, -1, 3}};
    for (const View& v : views)
        create_lv_listX(v.slot, v.id, v.list);
    std::vector<std::string> bodies = entries(2);
    ASSERT_GE(bodies.size(), 11u);
    EXPECT_EQ(bodies[0], "Sun");
    EXPECT_EQ(bodies[1], "Moon");
    EXPECT_NE(std::find(bodies.begin(), bodies.end(), "Earth"), bodies.end());
    std::vector<std::string> elsewhere = entries(20);
    // View 20 is view 2 without the Earth, so it is exactly one entry shorter.
    EXPECT_EQ(elsewhere.size(), bodies.size() - 1);
    EXPECT_EQ(std::find(elsewhere.begin(), elsewhere.end(), "Earth"), elsewhere.end());
    EXPECT_GE(size_lv_listX(0), 88) << "the constellations";
    for (long list : {10L, 11L, 12L, 13L, 14L, 15L, 16L, 19L})  // the user search list 9 starts empty
        EXPECT_GT(size_lv_listX(list), 0) << "list " << list;
}

}  // namespace
