// A test's own program folder, user folder and working folder, under a fresh temporary folder
// that is removed afterwards; the folder tables are built for it.
#pragma once

#include "Toolbox/Files.h"
#include "WindowSystem/COMPLIBX_FILES.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

class TempFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vantrel-test-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "program");
        std::filesystem::create_directories(root_ / "user");
        std::filesystem::create_directories(root_ / "work");
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(root_ / "work");
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
    }

    void TearDown() override
    {
        free_dirsX();
        SetDefaultFolder({});
        std::filesystem::current_path(old_cwd_);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path program(const std::string& relative) const { return root_ / "program" / relative; }
    std::filesystem::path user(const std::string& relative) const { return root_ / "user" / relative; }
    std::filesystem::path work() const { return root_ / "work"; }

    // Writes a file (binary-exact) below the program folder, creating its folders.
    void put(const std::filesystem::path& path, const std::string& bytes) const
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string contents(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path root_;
    std::filesystem::path old_cwd_;
};
