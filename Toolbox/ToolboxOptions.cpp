// The program's command line: --help, --headless, --script, --screenshot, --size, --root.
// No globals; called by the program's entry before the toolbox starts.
#include "Toolbox.h"

#include <charconv>
#include <system_error>

namespace {

// Turns the argument vector into a ToolboxOptions, stopping at the first argument it cannot
// accept. The parsing loop splits each argument into a name and an optional inline value, and
// take_value then fetches the value from whichever form was used, moving the loop's index when it
// consumes the next argument. Sizes and the root folder are checked before they are stored, while
// the script and screenshot paths are only required not to be empty. Options stored before a
// failure stay set, and a repeated option overwrites the earlier value.
constexpr int kSmallestWidth = 320, kSmallestHeight = 240;
// At four bytes a pixel, 4095 gives 16380, just under 0x4000 (16384); 4096 would reach it.
constexpr int kLargestSide = 4095;  // the rowBytes of a 32-bit pixel map stay below 0x4000

// Splits at the first small 'x' and writes the results only once both numbers pass, so a failure
// leaves the defaults alone.
bool parse_size(std::string_view text, short* width, short* height)
{
    size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    int w = 0, h = 0;
    std::string_view left = text.substr(0, x), right = text.substr(x + 1);
    auto a = std::from_chars(left.data(), left.data() + left.size(), w);
    auto b = std::from_chars(right.data(), right.data() + right.size(), h);
    // Each number must use up its whole part: "800x600x2" fails because the right part "600x2"
    // stops at its 'x'. An empty part or a number too large for an int sets ec.
    if (a.ec != std::errc() || a.ptr != left.data() + left.size() || b.ec != std::errc() ||
        b.ptr != right.data() + right.size())
        return false;
    // Checked while still int, so the casts to short below cannot lose anything.
    if (w < kSmallestWidth || w > kLargestSide || h < kSmallestHeight || h > kLargestSide)
        return false;
    *width = short(w);
    *height = short(h);
    return true;
}

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool take_value(int argc, const char* const* argv, int* i, std::string_view inlineValue, bool hasInline,
                std::string_view name, std::string* value, std::string* message)
{
    // The next argument is taken whatever it looks like: "--script --headless" makes "--headless"
    // the file name.
    if (hasInline) {
        *value = std::string(inlineValue);
    } else if (*i + 1 < argc) {
        *value = argv[++*i];
    } else {
        *message = std::string(name) + " needs a value (vantrel --help lists the options)";
        return false;
    }
    // Catches "--script=" as well as an empty separate argument.
    if (value->empty()) {
        *message = std::string(name) + " needs a value (vantrel --help lists the options)";
        return false;
    }
    return true;
}

}  // namespace

const char* ToolboxUsage()
{
    return "Usage: vantrel [options]\n"
           "  --help              show this text and exit\n"
           "  --headless          run without a window: input comes from the script and the\n"
           "                      clock runs only while the program waits\n"
           "  --script FILE       play the event script FILE (README, \"Event scripts\")\n"
           "  --screenshot FILE   write the desktop to FILE as a PNG picture at exit\n"
           "  --size WxH          the desktop's size in pixels (default 1280x800)\n"
           "  --root DIR          the program folder (default: the executable's folder)\n";
}

bool ParseToolboxOptions(int argc, const char* const* argv, ToolboxOptions* options, std::string* message)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        size_t equals = argument.find('=');
        // Only the first '=' splits, so a value may itself contain one.
        bool hasInline = argument.rfind("--", 0) == 0 && equals != std::string_view::npos;
        std::string_view name = hasInline ? argument.substr(0, equals) : argument;
        std::string_view inlineValue = hasInline ? argument.substr(equals + 1) : std::string_view();
        std::string value;
        if ((name == "--help" || name == "-h") && !hasInline) {
            // Parsing goes on, so a bad argument after --help still fails.
            options->showHelp = true;
        } else if (name == "--headless" && !hasInline) {
            options->headless = true;
        } else if (name == "--script") {
            if (!take_value(argc, argv, &i, inlineValue, hasInline, name, &options->scriptPath, message))
                return false;
        } else if (name == "--screenshot") {
            if (!take_value(argc, argv, &i, inlineValue, hasInline, name, &options->screenshotPath, message))
                return false;
        } else if (name == "--size") {
            if (!take_value(argc, argv, &i, inlineValue, hasInline, name, &value, message))
                return false;
            if (!parse_size(value, &options->width, &options->height)) {
                *message = "--size wants WIDTHxHEIGHT from 320x240 to 4095x4095, not '" + value + "'";
                return false;
            }
        } else if (name == "--root") {
            if (!take_value(argc, argv, &i, inlineValue, hasInline, name, &value, message))
                return false;
            // With an error code, a failed lookup answers false instead of throwing.
            std::error_code error;
            if (!std::filesystem::is_directory(value, error)) {
                *message = "--root: there is no folder '" + value + "'";
                return false;
            }
            options->rootPath = value;
        } else {
            *message = "unknown option '" + std::string(argument) + "' (vantrel --help lists the options)";
            return false;
        }
    }
    return true;
}
