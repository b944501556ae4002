// The program's start-up on the real data folders of the build: it reads its texts, every
// catalogue and its preferences, reaches the main loop and ends cleanly.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = VANTREL_BINARY_DIR;

fs::path fresh_folder(const std::string& name)
{
    fs::path folder = fs::path(::testing::TempDir()) / ("vantrel-startup-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Runs the program headless from `root` with its own empty user folders; the exit status, and
// the program's output in *output.
int run(const fs::path& root, const fs::path& folder, const std::string& script, std::string* output)
{
    std::ofstream(folder / "run.script") << script;
    const std::string command = "XDG_DATA_HOME='" + (folder / "data").string() + "' XDG_CONFIG_HOME='" +
                                (folder / "config").string() + "' '" + VANTREL_EXE + "' --headless --root '" +
                                root.string() + "' --script '" + (folder / "run.script").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        *output += buffer;
    int raw = pipe ? pclose(pipe) : -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(kBuild / "data2" / "misc" / "messages.txt"))
            GTEST_SKIP() << "no data folders in " << kBuild << " (run ./build.sh test)";
    }
};

}  // namespace

TEST_F(Startup, WithTheRealDataTheProgramReachesItsLoopAndEndsCleanly)
{
    fs::path folder = fresh_folder("real");
    std::string output;
    const fs::path shot = folder / "running.png";
    EXPECT_EQ(run(kBuild, folder, "wait 5\nscreenshot " + shot.string() + "\nwait 5\n", &output), 0);
    EXPECT_EQ(output, "");
    EXPECT_TRUE(fs::exists(shot)) << "the main loop ran the script";
}
