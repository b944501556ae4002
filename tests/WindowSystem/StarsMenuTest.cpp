// The Stars submenu's guide stars through the dispatcher (MenuFixture.h): refused above a
// 5-degree field, shown with every magnitude, hidden in the star style 3, the item's mark
// following; another star style is changed to 3 with a word first.
#include "WindowSystem/NEWMENUS_STARS.h"

#include "Catalogues/GSC.h"
#include "Catalogues/INIT_MESSAGES.h"
#include "Support/BoxProbe.h"
#include "Support/GscFiles.h"
#include "Support/ScratchProgramFolder.h"
#include "WindowSystem/MenuFixture.h"

#include <string>

namespace {

constexpr std::uint16_t kGuideStars = 0xe402;

class StarsMenu : public MenuCommands {
protected:
    void SetUp() override
    {
        MenuCommands::SetUp();
        for (const auto& [name, bytes] : gsc_folder({}))
            folder_.put("data3/GSC/" + name, bytes);
        // The globes' first pass reads the surface-feature lists; none is missing.
        for (const char* labels : {"venslabl.txt", "moonlabl.txt", "marslabl.txt", "juplabl.txt", "erthlabl.txt"})
            folder_.put(std::string("data2/misc/") + labels, "32 1\n");
        kept_[0] = Mess[226];
        kept_[1] = Mess[330];
        Mess[226] = refused_;
        Mess[330] = restyled_;
        gProbe = Box_probe{};
        gProbe.click_item = 1;  // OK
        gPreviousFilter = SetEventFilter(probe_boxes);
    }
    void TearDown() override
    {
        SetEventFilter(gPreviousFilter);
        Mess[226] = kept_[0];
        Mess[330] = kept_[1];
        free_gsc();
        MenuCommands::TearDown();
    }
    // Runs the command; the text of the box it showed, "" for none.
    std::string told(std::uint16_t code)
    {
        gProbe = Box_probe{};
        gProbe.click_item = 1;
        run(code);
        return gProbe.boxes ? gProbe.text : "";
    }

    Scratch_program_folder folder_;
    char refused_[32] = "only in a narrow field";
    char restyled_[32] = "now in the realistic style";
    char* kept_[2] = {};
};

TEST_F(StarsMenu, GuideStarsAreRefusedAbove5DegreesShownWithEveryMagnitudeAndHiddenInStyle3)
{
    state_.star_style = 3;
    state_.mag_limit = 44;
    state_.mag_limit_max = 50;
    struct Step {
        double field_deg;
        bool shown;
        const char* told;
        std::int16_t mag_limit, mag_limit_max;
    } steps[] = {
        {5.1, false, "only in a narrow field", 44, 50},  // refused: nothing else changes
        {5.0, true, "", 63, 63},                         // shown
        {5.0, false, "", 63, 63},                        // hidden again
    };
    for (const Step& s : steps) {
        state_.field_of_view = s.field_deg * kDegree;
        EXPECT_EQ(told(kGuideStars), s.told) << s.field_deg;
        EXPECT_EQ(flag_on(state_.flags, flag::guide_stars), s.shown) << s.field_deg;
        EXPECT_EQ(checked(228, 2), s.shown) << "the Stars item's mark";
        EXPECT_EQ(state_.mag_limit, s.mag_limit);
        EXPECT_EQ(state_.mag_limit_max, s.mag_limit_max);
        EXPECT_EQ(state_.star_style, 3);
    }
    EXPECT_TRUE(checked(220, 3)) << "hidden, the colours are those of style 3";
}

TEST_F(StarsMenu, AnotherStarStyleIsChangedTo3WithAWord)
{
    state_.star_style = 1;
    state_.field_of_view = 2 * kDegree;
    EXPECT_EQ(told(kGuideStars), "now in the realistic style");
    EXPECT_EQ(state_.star_style, 3);
    EXPECT_TRUE(flag_on(state_.flags, flag::guide_stars));
    EXPECT_EQ(told(kGuideStars), "") << "already in style 3";
}

}  // namespace
