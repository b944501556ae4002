// A headless desktop with the program's resource file open (the layouts of the file dialogs)
// over a test's own folders: the file dialogs start in the program folder, which holds
// a.sta, b.orb and c.txt.
#pragma once

#include "Support/TempFolders.h"
#include "Toolbox/HeadlessDesktop.h"
#include "Toolbox/Resources.h"
#include "Toolbox/Toolbox.h"

#include <string>

class FileDialogDesktop : public TempFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ToolboxStartHeadless(640, 480));
        resources_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(resources_, -1);
        TempFolders::SetUp();
        for (const char* name : {"a.sta", "b.orb", "c.txt"})
            put(program(name), "x");
    }
    void TearDown() override
    {
        TempFolders::TearDown();
        CloseResFile(resources_);
        std::string message;
        ToolboxStop(&message);
    }

    // Keys for the next dialog: `downs` presses of the down arrow, then `last` (return, escape).
    static void keys(int downs, const char* last)
    {
        std::string script = "wait 2\n";
        for (int i = 0; i < downs; ++i)
            script += "key down\nwait 2\n";
        script += std::string("key ") + last + "\n";
        std::string message;
        ASSERT_TRUE(ToolboxFeedScript(script, &message)) << message;
    }

    short resources_ = -1;
};
