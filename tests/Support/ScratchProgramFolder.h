// A program folder of the test's own beside a user folder, under a fresh temporary folder that
// goes with it; the folder tables are built for it.  For fixtures that have a base of their
// own (the sky window's) and so cannot be TempFolders.
#pragma once

#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct Scratch_program_folder {
    std::filesystem::path root;

    Scratch_program_folder()
    {
        char pattern[] = "/tmp/vantrel-program-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directories(root / "user");
        SetDefaultFolder(root);
        set_user_folderX((root / "user").c_str());
        init_dirsX(nullptr);
    }
    ~Scratch_program_folder()
    {
        free_dirsX();
        SetDefaultFolder({});
        std::filesystem::remove_all(root);
    }
    Scratch_program_folder(const Scratch_program_folder&) = delete;
    Scratch_program_folder& operator=(const Scratch_program_folder&) = delete;

    // Writes a file (binary-exact) below the program folder, creating its folders.
    void put(const std::string& relative, const std::string& bytes) const
    {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
};
