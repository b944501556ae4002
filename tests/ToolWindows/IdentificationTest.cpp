// Identification by the pick buffers: the object types of ids, the chains as the layers fill
// them, the order in which a click is matched (object chain, Sun and Moon boxes, the pixel
// search, the star chain), a click on empty sky, user objects, the marker and the closing of
// the information windows.
#include "InfoWindowTable.h"

#include "Catalogues/FIO_STARS.h"
#include "ToolWindows/PI_STAR.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

namespace {

// Ranges are tried at their edges: 29899 still gives 12 and 29900 already 18. Ids in the gaps,
// such as 199, 299 and 9999, give -1, and so do zero and negative ids.
TEST(ObjectTypes, TheRangesOfIds)
{
    const struct {
        long id, type;
    } cases[] = {{100000, 1}, {199999, 1}, {200000, 3}, {1234005, 3}, {30000, 5},  {49999, 5},  {50000, -1},
                 {60000, 9},  {99999, 9},  {100, 7},    {198, 7},     {199, -1},   {200, 30},   {298, 30},
                 {299, -1},   {1, 100},    {2, 100},    {3, -1},      {20000, 12}, {29899, 12}, {29900, 18},
                 {29999, 18}, {10000, 32}, {19999, 32}, {0, -1},      {-5, -1},    {9999, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(object_type(c.id), c.type) << c.id;
}

// A star is set up in two halves: an entry in the star chain and a drawn pixel in the sky window,
// at the same place. Entries of the object chain are found without a pixel.
class Identification : public InfoWindowTable {
protected:
    void SetUp() override
    {
        InfoWindowTable::SetUp();
        // The window starts out plain black, so whatever else is in it was drawn by the test.
        const RGBColor black{0, 0, 0};
        clear_windowX(win::sky, &black, nullptr);
    }
    // A drawn pixel of palette index `index` at (x, y) of the sky window.
    static void put_pixel(long x, long y, long index = 40) { draw_pointX(win::sky, x, y, index, 8); }
    // An x of -1 marks a free slot. All blocks are walked, and a null chain counts as 0.
    static long chain_entries(const P_I_buff* chain)
    {
        long n = 0;
        for (; chain; chain = chain->next)
            for (const P_I_star& entry : chain->stars)
                n += entry.x != -1;
        return n;
    }
    // What a click at (x, y) identifies: the marker's type and place, or nothing.
    long click_at(long x, long y)
    {
        // id_object() takes no position, so the pointer has to be moved first. Its return value
        // decides, because Object_MN keeps the previous object after a miss.
        point_at(x, y);
        return id_object(State) ? Object_MN : 0;
    }
};

TEST_F(Identification, TheChainsGrowByBlocksOfFifty)
{
    // 120 entries fill two blocks of 50 and 20 slots of a third. star_buff_count is the fill of
    // the current block, 20, while stars_buffered is the total; the last id, 100119, therefore
    // sits in slot 19.
    for (long k = 0; k < 120; ++k)
        ASSERT_EQ(put_star_into_buffer(State, 100000 + k, k, 10, 40, kStarChain), 1);
    // An entry of the object chain must leave the star chain's counts alone.
    put_star_into_buffer(State, 60001, 5, 5, 66, kObjectChain);
    EXPECT_EQ(chain_entries(state_.star_buff_head), 120);
    EXPECT_EQ(state_.stars_buffered, 120);
    EXPECT_EQ(state_.star_buff_count, 20);
    ASSERT_NE(state_.star_buff_head->next, nullptr);
    EXPECT_EQ(state_.star_buff_head->next->next, state_.star_buff_cur);
    EXPECT_EQ(state_.star_buff_cur->stars[19].id, 100119u);
    EXPECT_EQ(chain_entries(state_.object_buff_head), 1);
    EXPECT_EQ(state_.object_buff_head->stars[0].code, 66);
}

TEST_F(Identification, TheObjectChainWinsOverEverythingNearIt)
{
    // The star lies exactly under the click and has its pixel, yet the object chain goes first.
    // Its entry 60001 is 3 and 4 pixels away and 60002 only 1 and 1, so the order in the chain
    // decides, not the distance.
    put_star_into_buffer(State, 100005, 200, 200, 40, kStarChain);
    put_pixel(200, 200);
    put_star_into_buffer(State, 60001, 203, 204, 66, kObjectChain);
    put_star_into_buffer(State, 60002, 201, 201, 66, kObjectChain);
    // A box is given by its centre and full width, so this one reaches from 185 to 215 both ways.
    Misc[0] = 200, Misc[1] = 200, Misc[2] = 30;  // the Sun's box around the point too
    Dso_id_num = 0;
    EXPECT_EQ(click_at(200, 200), object_kind::dso);
    EXPECT_EQ(Dso_id_num, 60001) << "the earlier entry of the object chain";
    // The marker goes to the place of the matched entry, not to the point clicked.
    EXPECT_EQ(Flasher_x, 203);
    EXPECT_EQ(Flasher_y, 204);
}

TEST_F(Identification, AnExactStarPixelBeatsAnEarlierNeighbour)
{
    // This entry comes first and is only 2 pixels off. The whole chain must be tried for an exact
    // match before a near one is accepted.
    put_star_into_buffer(State, 100001, 102, 100, 40, kStarChain);
    put_star_into_buffer(State, 100002, 100, 100, 40, kStarChain);
    put_pixel(100, 100);
    EXPECT_EQ(click_at(100, 100), object_kind::bright_star);
    EXPECT_EQ(Ic_star_pi_idnum, 100002);
    EXPECT_EQ(Help_page, kStarHelpPage);
}

TEST_F(Identification, ThePixelSearchLooksTwoPixelsAroundAndIgnoresTheEmptySky)
{
    put_star_into_buffer(State, 100003, 152, 152, 40, kStarChain);
    put_pixel(152, 152);
    // This pixel is nearer to the click than the star's, so a search that took it for a star would
    // stop too early.
    put_pixel(150, 151, empty_sky_);  // the empty sky's colour is no star
    EXPECT_EQ(click_at(150, 150), object_kind::bright_star);
    EXPECT_EQ(Ic_star_pi_idnum, 100003) << "reached last, at dx 2, dy 2, and matched exactly there";
    EXPECT_EQ(Flasher_x, 152);
    EXPECT_EQ(Flasher_y, 152);

    Ic_star_pi_idnum = -1;
    EXPECT_EQ(click_at(149, 149), 0) << "three pixels off";
}

TEST_F(Identification, TheSunsBoxIsTestedBeforeTheMoons)
{
    // The Sun's box covers x 290 to 310 and the Moon's 300 to 320, edges included. At 308 and 310
    // both match and the Sun wins; 311 is the Moon's alone.
    Misc[0] = 300, Misc[1] = 200, Misc[2] = 20;
    Misc[3] = 310, Misc[4] = 200, Misc[5] = 20;
    const struct {
        long x, y;
        const char* title;
    } cases[] = {{308, 200, "Sun"}, {310, 210, "Sun"}, {311, 210, "Moon"}, {290, 190, "Sun"}};
    // These entries point at string literals, which must not be written to or freed, so they are
    // set back to null at the end.
    locPnames[9] = const_cast<char*>("Sun");
    locPnames[10] = const_cast<char*>("Moon");
    for (const auto& c : cases) {
        EXPECT_EQ(click_at(c.x, c.y), object_kind::sun_or_moon) << c.x << "," << c.y;
        EXPECT_EQ(title_of(win::sun_moon_data), c.title) << c.x << "," << c.y;
    }
    EXPECT_EQ(click_at(289, 200), 0) << "one pixel outside the box";
    locPnames[9] = locPnames[10] = nullptr;
}

TEST_F(Identification, AClickOnEmptySkyChangesNothing)
{
    put_star_into_buffer(State, 100001, 50, 50, 40, kStarChain);
    put_pixel(50, 50);
    ASSERT_EQ(click_at(50, 50), object_kind::bright_star);
    ASSERT_EQ(win_open(win::star_data), 1);
    const long marker_x = Flasher_x, marker_y = Flasher_y;
    // The first miss has a pixel but no chain entry, the second has neither. After both, the
    // marker, the star's number and the open window must be those of the earlier hit.
    put_pixel(400, 300);  // drawn, but nothing in the chains there
    EXPECT_EQ(click_at(400, 300), 0);
    EXPECT_EQ(click_at(500, 100), 0);
    EXPECT_EQ(Object_MN, object_kind::bright_star);
    EXPECT_EQ(Flasher_x, marker_x);
    EXPECT_EQ(Flasher_y, marker_y);
    EXPECT_EQ(Ic_star_pi_idnum, 100001);
    EXPECT_EQ(win_open(win::star_data), 1);
}

TEST_F(Identification, UserObjectsBehindTheViewerAreNeverFound)
{
    Vt_lists[kUserObjectsSlot] = init_node("user objects", 5, 0);
    auto* buffer = alloc_mo_buffer("skytext");
    Vt_lists[kUserObjectsSlot]->data = buffer;
    // With the view at RA 0, Dec 0, opposite points lie on one line through the viewer, so both
    // project onto the centre, (300, 200). Only a test of depth can tell them apart.
    const double places[] = {deg(180), deg(0)};  // behind the view centre at RA 0, then on it
    for (int k = 0; k < 2; ++k) {
        std::int32_t x = 0, y = 0, z = 0;
        sphere_to_rect(places[k], 0, Sphere_radius, &x, &y, &z);
        // The records hold 16-bit coordinates, so Sphere_radius has to fit in that range for the
        // casts to keep the values.
        buffer->records[k] = {30001 + k, 0, std::int16_t(x), std::int16_t(y), std::int16_t(z), nullptr};
    }
    long x = 300, y = 200, id = 0, pixel = 0;
    EXPECT_EQ(find_user_object(&x, &y, &id, &pixel, kPickNear), 0) << "not while user objects are hidden";
    // This switch shows the user objects; the search that failed above can succeed once it is on.
    set_flag(state_.flags, Flag_bit{2, 0x0010});
    EXPECT_EQ(find_user_object(&x, &y, &id, &pixel, kPickExact), 1);
    EXPECT_EQ(id, 30002) << "the first object projects onto the same pixel but lies behind the viewer";
    EXPECT_EQ(pixel, 5);
    EXPECT_EQ(click_at(301, 202), object_kind::user_object) << "within 5 pixels";
    free_skytext(kUserObjectsSlot);
}

TEST_F(Identification, TheMarkerFollowsTheStarAndParksWhenItIsNotDrawn)
{
    put_star_into_buffer(State, 100007, 120, 80, 40, kStarChain);
    put_pixel(120, 80);
    ASSERT_EQ(click_at(120, 80), object_kind::bright_star);
    // This stands for a redraw: the block is emptied, its fill count goes back to 0 with it, and
    // the same star is entered at a new place.
    init_starbuff(state_.star_buff_head);
    state_.star_buff_count = 0;
    put_star_into_buffer(State, 100007, 140, 90, 40, kStarChain);
    // The star has moved from (120, 80) to (140, 90), so it has to be found again by its id.
    set_flashing_star(State);
    EXPECT_EQ(Flasher_x, 140);
    EXPECT_EQ(Flasher_y, 90);
    init_starbuff(state_.star_buff_head);
    state_.star_buff_count = 0;
    set_flashing_star(State);
    EXPECT_EQ(Flasher_x, -10) << "parked while the star is off the screen";
    // Parking moves the marker but keeps the object's type; only turn_off_pi_flasher() forgets it,
    // with -1.
    EXPECT_EQ(Object_MN, object_kind::bright_star);
    turn_off_pi_flasher();
    EXPECT_EQ(Object_MN, -1);
}

TEST_F(Identification, ANewObjectClosesTheWindowsOfOtherKinds)
{
    open_windowX(State, win::sun_moon_data, 1, 2, nullptr);
    open_windowX(State, win::dso_data, 1, 2, nullptr);
    EXPECT_EQ(display_pidat(State, 100001, 40), object_kind::bright_star);
    EXPECT_FALSE(win_open(win::sun_moon_data));
    EXPECT_FALSE(win_open(win::dso_data));
    EXPECT_TRUE(win_open(win::star_data));
    EXPECT_EQ(display_pidat(State, 5000, 0), object_kind::none);
    EXPECT_FALSE(win_open(win::star_data)) << "an id of nothing closes them and opens nothing";
    open_windowX(State, win::planet_data, 1, 2, nullptr);
    open_windowX(State, win::text_viewer, 1, 2, nullptr);
    open_windowX(State, win::star_data, 1, 2, nullptr);
    // Windows of three kinds are open at once here, and a kind of 0 spares none of them, the text
    // viewer included.
    close_pidat_windows(State, 0);
    for (long n : {win::planet_data, win::text_viewer, win::star_data})
        EXPECT_FALSE(win_open(n)) << n;
}

}  // namespace
