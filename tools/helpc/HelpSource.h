// The page sources of the help files (HelpPages/FORMAT.md): a source file read into pages of
// Mac Roman text with their style runs, picture codes and link records, and every link's
// target noted for the check across all help files.
#pragma once

#include "Toolbox/TextEdit.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

struct Source_place {
    std::string file;
    int line = 0;
};

struct Help_error {
    Source_place where;
    std::string message;
};

// The eight help text styles, as 'styl' 5002 of the program's resources gives them.
using Help_styles = std::array<TextStyle, 8>;

enum Help_style_index {
    kTitleStyle,
    kLinkStyle,
    kBodyStyle,
    kHeadingStyle,
    kNoteStyle,
    kEmphasisStyle,
    kKeyStyle,
    kCaptionStyle
};

// A link record as the compiler makes it (start -1 for a text link, -2 for a hot spot).
struct Link_source {
    short start = -1;
    short end = 0;
    short action = 0;
    short file = 0;
    short page = 0;  // for actions 0 and 1 the target page itself (the record holds page + 127)
    Rect hot{};
    std::string text;  // Mac Roman, at most 63 characters
    Source_place where;
};

struct Page_source {
    short file = 0;
    short number = 0;
    std::string title;  // Mac Roman
    std::string text;   // Mac Roman, lines ended by CR
    std::vector<ScrpSTElement> runs;
    std::vector<Link_source> links;
    std::vector<std::string> pictures;  // in text order
    Source_place where;
};

// Reads the pages of one source file of help file `file`; errors are added to `errors`.
void ReadPageSource(const std::filesystem::path& path, short file, const Help_styles& styles,
                    std::vector<Page_source>& pages, std::vector<Help_error>& errors);
// The same for source text already in memory (`name` in messages).
void ReadPageText(const std::string& utf8, const std::string& name, short file, const Help_styles& styles,
                  std::vector<Page_source>& pages, std::vector<Help_error>& errors);
