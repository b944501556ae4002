// The help files as a whole: the styles read from the program's resources, the checks across
// every page of every help file (links to pages that exist, pop-up pages fit for the pop-up
// window, pictures the build makes, pages the window can hold) and the writing of each help
// file in the program's resource-file container.
#pragma once

#include "HelpSource.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct Help_file_source {
    short id = 0;
    std::string name;  // the file's name in the documents folder
    std::vector<std::filesystem::path> sources;
};

// The styles of 'styl' 5002 in the resource file; false (and an error) when it lacks them.
bool ReadHelpStyles(const std::filesystem::path& resources, Help_styles* styles, std::vector<Help_error>& errors);
// Every check of the pages across all files; `pictures` are the names the build makes (an empty
// set checks no picture names).
void CheckHelpPages(const std::vector<Page_source>& pages, const std::set<std::string>& pictures,
                    std::vector<Help_error>& errors);
// Writes the pages of help file `id` as `path`, atomically; false with an error when it cannot.
bool WriteHelpFile(const std::filesystem::path& path, short id, const std::vector<Page_source>& pages,
                   std::vector<Help_error>& errors);
