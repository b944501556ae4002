/*
 * Checks the linked lists that hold the catalogues: building, searching and unlinking nodes,
 * chains of text links, pick buffers and the functions that free them. Lists hang in the global
 * slots of Vt_lists, which outlive a test, so each test that fills a slot has to empty it again.
 * Unlinked nodes and buffers cut from their chain belong to the caller, who frees them.
 */
#include "Catalogues/LISTS.h"

#include "Catalogues/FREE.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <gtest/gtest.h>

#include <cstring>

class Lists : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The second argument of add_node is the identifier, here the length of the name: Mercury
        // 7, Venus 5, MARS 4, Marsh 5. Two clashes are wanted: the head shares 7 with Mercury, and
        // Venus shares 5 with Marsh, so a search by identifier shows which node it meets first.
        head_ = init_node("planet data", 3, 0);
        head_->id = 7;
        for (const char* name : {"Mercury", "Venus", "MARS", "Marsh"})
            std::strcpy(add_node(head_, int(std::strlen(name)))->name, name);
        // The slot is how free_node_chain finds the chain at the end of the test.
        Vt_lists[kPlanetsSlot] = head_;
    }
    void TearDown() override { free_node_chain(kPlanetsSlot); }

    dNode* head_ = nullptr;
};

TEST_F(Lists, NodesChainAfterTheLastAndKnowTheirPredecessor)
{
    EXPECT_EQ(head_->type, 3);
    EXPECT_STREQ(head_->name, "planet data");
    dNode* last = find_last_node(head_);
    EXPECT_STREQ(last->name, "Marsh");
    EXPECT_STREQ(last->prev->name, "MARS");
    EXPECT_EQ(last->next, nullptr);
    EXPECT_EQ(find_last_node(nullptr), nullptr);
    EXPECT_EQ(add_node(nullptr, 1), nullptr);

    // This node hangs in no slot, so the test frees it itself.
    dNode* long_name = init_node("a name much longer than a node holds", 0, 0);
    EXPECT_EQ(std::strlen(long_name->name), size_t(kNodeNameLength - 1));
    free_X(long_name);
}

TEST_F(Lists, FindsTestTheNodeTheyStartFrom)
{
    EXPECT_EQ(find_node_by_id(head_, 7), head_);
    EXPECT_STREQ(find_node_by_id(head_, 5)->name, "Venus");
    EXPECT_EQ(find_node_by_id(head_, 99), nullptr);
    EXPECT_EQ(find_node_by_name(head_, "planet"), head_);
    // Case does not count and the start of a name is enough, so "mar" stops at MARS, which stands
    // before Marsh. The longer "marsh" passes MARS by, and an empty text matches the very first
    // node.
    EXPECT_STREQ(find_node_by_name(head_, "mar")->name, "MARS");
    EXPECT_STREQ(find_node_by_name(head_, "marsh")->name, "Marsh");
    EXPECT_EQ(find_node_by_name(head_, ""), head_);
    EXPECT_EQ(find_node_by_name(head_, "Pluto"), nullptr);
    EXPECT_EQ(find_node_by_name(head_, nullptr), nullptr);
    EXPECT_EQ(find_node_by_name(nullptr, "Mars"), nullptr);
}

TEST_F(Lists, UnlinkingLeavesAHeadInPlace)
{
    // A head has no predecessor and its slot points to it, so it is refused with null and the
    // chain behind it stays whole.
    EXPECT_EQ(unlink_node(head_), nullptr);
    EXPECT_STREQ(head_->next->name, "Mercury");
    dNode* venus = find_node_by_name(head_, "Venus");
    EXPECT_EQ(unlink_node(venus), venus);
    EXPECT_STREQ(head_->next->next->name, "MARS");
    EXPECT_STREQ(head_->next->next->prev->name, "Mercury");
    free_X(venus);
    // The last node has no successor whose prev could be mended; its predecessor becomes the new
    // end.
    dNode* last = find_last_node(head_);
    EXPECT_EQ(unlink_node(last), last);
    EXPECT_STREQ(find_last_node(head_)->name, "MARS");
    free_X(last);
}

TEST(TextLinks, FindTheEndAndAStartingText)
{
    char a[] = "Andromeda", b[] = "Antlia";
    Text_link_str second{b, nullptr};
    // A link without text stands in the middle, so the search must step over a null text to reach
    // "Antlia".
    Text_link_str empty{nullptr, &second};
    Text_link_str first{a, &empty};
    EXPECT_EQ(find_end_of_text_list(&first), &second);
    EXPECT_EQ(find_end_of_text_list(nullptr), nullptr);
    EXPECT_EQ(find_string(&first, "Ant"), &second);
    EXPECT_EQ(find_string(&first, "An"), &first);
    EXPECT_EQ(find_string(&first, "ant"), nullptr) << "case counts";
}

TEST(PickBuffers, StartEmptyAndChain)
{
    init_buffer_lists();
    for (int slot : {kLinePickSlot, kPointPickSlot, kDatePickSlot}) {
        dNode* node = Vt_lists[slot];
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type, 0);
        EXPECT_EQ(node->data, node->cursor);
        auto* buffer = static_cast<P_I_buff*>(node->data);
        // An x of -1 marks a free record; the first and the last are looked at to show that the
        // whole buffer was reset.
        EXPECT_EQ(buffer->stars[0].x, -1);
        EXPECT_EQ(buffer->stars[kPickRecords - 1].x, -1);
        EXPECT_EQ(buffer->next, nullptr);
    }
    EXPECT_STREQ(Vt_lists[kPointPickSlot]->name, "point_buffer");
    auto* first = static_cast<P_I_buff*>(Vt_lists[kLinePickSlot]->data);
    first->stars[3] = {10, 20, 5, 100001};
    P_I_buff* second = alloc_pi_buffer();
    first->next = second;
    // The reset drops the link without freeing what it led to, so the test keeps its own pointer
    // to the second buffer and frees it below.
    init_starbuff(first);
    EXPECT_EQ(first->stars[3].x, -1);
    EXPECT_EQ(first->next, nullptr) << "a reset buffer forgets its successor";
    free_starbuffs(second);
    for (int slot : {kLinePickSlot, kPointPickSlot, kDatePickSlot}) {
        // Buffers go before their nodes, since they are reached through the node's data.
        free_starbuffs(static_cast<P_I_buff*>(Vt_lists[slot]->data));
        free_node_chain(slot);
        EXPECT_EQ(Vt_lists[slot], nullptr);
    }
}

TEST(Destructors, EmptyTheirSlotSoASecondCallDoesNothing)
{
    Vt_lists[kConstNamesSlot] = init_node("names", 5, 0);
    auto* buffer = alloc_mo_buffer("skytext");
    Vt_lists[kConstNamesSlot]->data = buffer;
    buffer->records[0] = {1, 3, 0, 0, 0, static_cast<char*>(mallocX(6, "text", 0))};
    buffer->next = alloc_mo_buffer("skytext");
    buffer->next->records[0] = {2, 3, 0, 0, 0, static_cast<char*>(mallocX(6, "text", 0))};
    EXPECT_EQ(free_skytext(kConstNamesSlot), 1);
    EXPECT_EQ(Vt_lists[kConstNamesSlot], nullptr);
    EXPECT_EQ(free_skytext(kConstNamesSlot), 0);

    // The null entry shows that gaps in the array are allowed.
    char* texts[3] = {static_cast<char*>(mallocX(4, "a", 0)), static_cast<char*>(mallocX(4, "b", 0)), nullptr};
    free_text_array(texts, 3);
    EXPECT_EQ(texts[0], nullptr);
    EXPECT_EQ(free_entire_dso_list(kNgcSlot), 0);
}

// The words of the info packet go whole, each leaving nothing behind (the sanitizer build
// checks the blocks).
TEST(Destructors, TheInfoPacketIsFreedWhole)
{
    // Entries 0 and 29 lie far apart, so freeing only the start of the packet would show.
    Info_packet[0] = static_cast<char*>(mallocX(6, "info", 0));
    Info_packet[29] = static_cast<char*>(mallocX(6, "info", 0));
    free_im_stuff();
    for (char* word : Info_packet)
        EXPECT_EQ(word, nullptr);
}
