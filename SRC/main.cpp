// The executable's entry: reads the command line, starts the toolbox and runs the program
// (vantrel::main), which ends the process through cleanup; the toolbox is stopped here only
// when the program could not run.
#include "Toolbox/Toolbox.h"
#include "WindowSystem/GUICOREX_MAIN.h"

#include <cstdio>

int main(int argc, char** argv)
{
    ToolboxOptions options;
    std::string message;
    if (!ParseToolboxOptions(argc, argv, &options, &message)) {
        std::fprintf(stderr, "vantrel: %s\n", message.c_str());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(ToolboxUsage(), stdout);
        return 0;
    }
    if (!ToolboxStart(options, &message)) {
        std::fprintf(stderr, "vantrel: %s\n", message.c_str());
        return 2;
    }
    int status = vantrel::main();
    if (status != 0)
        ToolboxDropScreenshot();
    if (!ToolboxStop(&message)) {
        std::fprintf(stderr, "vantrel: %s\n", message.c_str());
        return 1;
    }
    return status;
}
