// The real program, run as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

static std::string run_and_capture(const std::string& args, int* status)
{
    std::string command = std::string(VANTREL_EXE) + " " + args + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    *status = pipe ? pclose(pipe) : -1;
    return output;
}

TEST(Start, HelpListsTheOptions)
{
    int status = 0;
    std::string output = run_and_capture("--help", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(output.find("--help"), std::string::npos);
}
