// The program's command line.
#include "Toolbox/Toolbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Argument lists go through ParseToolboxOptions, and the tests compare the fields it fills or the
// exact message it refuses with. The helper puts the program name in front, as argv has it, and
// works on its own copy of the list. The last test bypasses the parser and starts the Toolbox with
// options set by hand, to see which folder it takes as the program's.
bool parse(std::vector<const char*> arguments, ToolboxOptions* options, std::string* message)
{
    arguments.insert(arguments.begin(), "vantrel");
    return ParseToolboxOptions(int(arguments.size()), arguments.data(), options, message);
}

}  // namespace

TEST(Options, AcceptedForms)
{
    ToolboxOptions options;
    std::string message;
    // Mixes both ways of giving a value: as the next argument and after an equals sign.
    ASSERT_TRUE(parse({"--headless", "--script", "s.txt", "--screenshot=out.png", "--size", "800x600", "--root", "."},
                      &options, &message))
        << message;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.scriptPath, "s.txt");
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.rootPath, ".");
    ToolboxOptions defaults;
    ASSERT_TRUE(parse({"--help"}, &defaults, &message));
    EXPECT_TRUE(defaults.showHelp);
    // The size was not given, so these are the defaults.
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 800);
}

TEST(Options, RefusedWithAOneLineMessage)
{
    struct Case {
        std::vector<const char*> arguments;
        const char* message;
    };
    // An empty value after the equals sign counts as missing, a flag given a value is an unknown
    // option, and text after a good size spoils it.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen' (vantrel --help lists the options)"},
        {{"sky.sta"}, "unknown option 'sky.sta' (vantrel --help lists the options)"},
        {{"--script"}, "--script needs a value (vantrel --help lists the options)"},
        {{"--screenshot="}, "--screenshot needs a value (vantrel --help lists the options)"},
        {{"--size", "1280"}, "--size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '1280'"},
        {{"--size", "100x100"}, "--size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '100x100'"},
        {{"--size", "5000x800"}, "--size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '5000x800'"},
        {{"--size", "800x600px"}, "--size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '800x600px'"},
        {{"--root", "/no/such/folder"}, "--root: there is no folder '/no/such/folder'"},
        {{"--headless=yes"}, "unknown option '--headless=yes' (vantrel --help lists the options)"},
    };
    for (const Case& c : cases) {
        ToolboxOptions options;
        std::string message;
        EXPECT_FALSE(parse(c.arguments, &options, &message));
        EXPECT_EQ(message, c.message);
    }
}

TEST(Options, TheProgramFolderIsTheRootOrTheExecutablesFolder)
{
    ToolboxOptions options;
    options.headless = true;
    options.rootPath = VANTREL_SOURCE_DIR;
    std::string message;
    ASSERT_TRUE(ToolboxStart(options, &message)) << message;
    // The folder comes back in canonical form, so the expected path has to be resolved the same
    // way.
    EXPECT_EQ(ToolboxProgramFolder(), std::filesystem::canonical(VANTREL_SOURCE_DIR));
    EXPECT_TRUE(ToolboxIsHeadless());
    // The first run is stopped before the Toolbox is started again with other options.
    ToolboxStop(&message);
    ToolboxOptions plain;
    plain.headless = true;
    ASSERT_TRUE(ToolboxStart(plain, &message));
    // No root is set this time, so the folder is recognised by a file expected beside the
    // executable.
    EXPECT_TRUE(std::filesystem::exists(ToolboxProgramFolder() / "test_Toolbox"));
    ToolboxStop(&message);
}
