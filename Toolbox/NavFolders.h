// The folder a file dialog shows: its entries as the dialog lists them, folders first, with
// the type list or the object filter applied to each.
#pragma once

#include "Navigation.h"

#include <filesystem>
#include <string>
#include <vector>

struct NavEntry {
    std::string name;  // Mac Roman
    std::filesystem::path path;
    bool folder;
};

struct NavChoice {
    const NavTypeList* types;   // null or a count of 0 or less: every file
    NavObjectFilterUPP filter;  // when set, it decides instead of the type list
    void* callBackUD;
};

std::vector<NavEntry> ListNavFolder(const std::filesystem::path& folder, const NavChoice& choice);
// The list cell of an entry: its name, with "/" after a folder's.
std::string NavEntryLabel(const NavEntry& entry);
