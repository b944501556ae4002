// The program's entry: reads the command line, starts the toolbox, takes events until the
// quit request arrives, and stops the toolbox (which writes the --screenshot).
#include "Toolbox/Toolbox.h"

#include <cstdio>

static bool is_quit_request(const EventRecord& event)
{
    return event.what == kHighLevelEvent && event.message == kQuitRequestMessage;
}

static void run_until_quit()
{
    for (;;) {
        EventRecord event;
        if (!WaitNextEvent(everyEvent, &event, 2, nullptr))
            continue;
        if (is_quit_request(event))
            return;
        if (event.what == updateEvt) {
            WindowPtr window = GetWindowFromEventMessage(event.message);
            BeginUpdate(window);
            EndUpdate(window);
        }
    }
}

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
    run_until_quit();
    if (!ToolboxStop(&message)) {
        std::fprintf(stderr, "vantrel: %s\n", message.c_str());
        return 1;
    }
    return 0;
}
