// The press poll of the drag and animation loops: a press waiting in the sky window is taken
// from the queue (the back buffer and numbers above 99 stand for the sky window); a press
// elsewhere is left for the program.
#include "WindowSystem/COMPLIBX_MOUSE.h"

#include "Support/WindowTable.h"
#include "Toolbox/Toolbox.h"

namespace {

class MousePoll : public WindowTable {
protected:
    static void press_at(int x, int y)
    {
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript("press " + std::to_string(x) + " " + std::to_string(y) + "\nwait 1", &message))
            << message;
        EventRecord ignored;
        EventAvail(0, &ignored);  // lets the script's tick come
    }
};

TEST_F(MousePoll, APressInTheSkyWindowIsTakenAndOneElsewhereStays)
{
    make_sky_window();
    for (long window : {1L, 2L, 101L}) {
        press_at(400, 300);
        EXPECT_EQ(left_mouse_clickedX(window), 1) << window;
        EventRecord left;
        EXPECT_FALSE(EventAvail(mDownMask, &left)) << "taken from the queue";
        std::string message;
        ToolboxFeedScript("release 400 300\nwait 1", &message);
        FlushEvents(everyEvent, 0);
    }
    press_at(400, 30);  // the sky window's title bar
    EXPECT_EQ(left_mouse_clickedX(1), 0);
    EventRecord still;
    EXPECT_TRUE(EventAvail(mDownMask, &still)) << "left for the program";
    EXPECT_EQ(left_mouse_clickedX(3), 0) << "a window that does not exist";
}

}  // namespace
