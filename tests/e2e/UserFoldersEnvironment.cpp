// Every run of the real program from these tests keeps its preferences and files in folders of
// the test's own, never in the user's: runs that name no folders of their own inherit these.
#include "Support/UserFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

namespace {

class Own_user_folders : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::filesystem::remove_all(folder_);
        mark_greeting_seen(folder_ / "data");
        setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

private:
    // One folder a test process: the tests run side by side.
    const std::filesystem::path folder_ =
        std::filesystem::path(::testing::TempDir()) / ("vantrel-e2e-user-" + std::to_string(getpid()));
};

[[maybe_unused]] ::testing::Environment* const gOwnUserFolders =
    ::testing::AddGlobalTestEnvironment(new Own_user_folders);

}  // namespace
