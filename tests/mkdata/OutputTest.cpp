// The checks every output file passes, and the all-or-nothing write.
#include "mkdata/Output.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// with its expected text instead of throwing.
std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The report filled by add_file is dropped here, so a caller learns nothing of what it noted and
// has to judge the tree by check_tree or write_tree.
DataTree tree_of(std::vector<OutputFile> files)
{
    DataTree tree;
    Report report;
    for (OutputFile& f : files)
        add_file(tree, f, report);
    return tree;
}

}  // namespace

TEST(Output, TextFilesThatALoaderWouldMisreadAreRefused)
{
    struct Case {
        OutputFile file;
        bool ok;
    };
    OutputFile one_line = text_file("data2/user/location.dat", "1 2 3 0");
    one_line.ends_without_line_break = true;
    // The first case is the accepted form: its header 5 1 agrees with the 5 and 1 passed beside
    // it, whereas 5 2 against the same pair is refused. A missing final line break is refused too,
    // unless the file is marked as one_line is.
    for (const Case& c :
         {Case{text_file("data2/a.dat", "5 1\n 1 000.00 1.0 3 A\n", 5, 1), true},
          Case{text_file("data2/a.dat", "5 1\n\n 1 000.00 1.0 3 A\n", 5, 1), false},
          Case{text_file("data2/a.dat", "5 1\n 1 000.00 1.0 3 A", 5, 1), false},
          Case{text_file("data2/a.dat", "5 2\n", 5, 1), false}, Case{text_file("data2/a.dat", "5 1\r\n", 5, 1), false},
          Case{text_file("elsewhere/a.dat", "x\n"), false}, Case{one_line, true},
          Case{binary_file("data1/x.bin", ""), false}}) {
        Report report;
        check_tree(tree_of({c.file}), report);
        EXPECT_EQ(report.ok(), c.ok) << c.file.path << ": " << c.file.bytes;
    }
    // The second file of the same path must be refused by add_file itself, as check_tree is not
    // called here.
    Report twice;
    DataTree tree;
    add_file(tree, text_file("data2/a.dat", "x\n"), twice);
    add_file(tree, text_file("data2/a.dat", "y\n"), twice);
    EXPECT_FALSE(twice.ok());
}

TEST(Output, AFailedWriteLeavesThePreviousDataAsTheyWere)
{
    // The process number keeps test runs going on at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("mkdata-output-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string error;
    ASSERT_TRUE(write_tree(tree_of({text_file("data2/misc/a.txt", "old\n")}), folder, &error)) << error;
    EXPECT_EQ(read_text(folder / "data2/misc/a.txt"), "old\n");
    // No file of the tree lies in data3, so write_tree has to make that folder by itself.
    EXPECT_TRUE(fs::is_directory(folder / "data3"));

    // A file whose folder is itself a file cannot be written: nothing changes.
    DataTree broken = tree_of({text_file("data2/misc/a.txt", "new\n"), text_file("data2/misc/a.txt/b", "x\n")});
    // Put straight into the list, so the impossible path is in the tree whatever add_file made of
    // it.
    broken.files.push_back(text_file("data2/misc/a.txt/b", "x\n"));
    EXPECT_FALSE(write_tree(broken, folder, &error));
    EXPECT_EQ(read_text(folder / "data2/misc/a.txt"), "old\n");
    EXPECT_FALSE(fs::exists(folder / ".mkdata-new"));

    ASSERT_TRUE(write_tree(tree_of({text_file("data2/misc/a.txt", "new\n")}), folder, &error)) << error;
    EXPECT_EQ(read_text(folder / "data2/misc/a.txt"), "new\n");
    fs::remove_all(folder);
}
