// The data tree mkdata builds: every output file in memory with its sources, the checks that
// every file must pass before anything is written, data/SOURCES, and the write itself (into a
// temporary folder beside the target, then renamed into place), and the temporary files through
// which builders hand a text to the program's loaders.  Used by every builder and main.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Problems found while building; a run with any problem writes nothing.
struct Report {
    std::vector<std::string> errors;
    void fail(std::string message) { errors.push_back(std::move(message)); }
    bool ok() const { return errors.empty(); }
};

// One public catalogue file that data are taken from.
struct Source {
    std::string key;      // short name used by the builders, e.g. "kstars.namedstars"
    std::string package;  // "kstars-data 3.6.2-2 (Debian)"
    std::string file;     // path inside the fetched package (empty for typed-in tables)
    std::string path;     // where mkdata reads it (inside the cache)
    std::string licence;  // "GPL-2+"
    std::string credit;   // who made the data
};

enum class FileForm { Text, Binary };

struct OutputFile {
    std::string path;  // relative to the program folder, e.g. "data2/const/cnames.dat"
    std::string bytes;
    FileForm form = FileForm::Text;
    int header_type = -1;                  // text files: the type and version their first line must hold
    int header_version = -1;               // (-1: the file has no header line)
    bool ends_without_line_break = false;  // the one-line location file
    std::vector<std::string> sources;      // Source keys; empty for our own texts and tables
    std::string contents;                  // what it holds, for data/SOURCES ("32767 stars")
};

// A text file (with the header type and version its first line must hold, -1 for none) and a
// binary file.
OutputFile text_file(std::string path, std::string bytes, int type = -1, int version = -1);
OutputFile binary_file(std::string path, std::string bytes);

struct DataTree {
    std::vector<OutputFile> files;
    std::map<std::string, Source> sources;
};

// Adds a file; a path given twice is a problem.
void add_file(DataTree& tree, OutputFile file, Report& report);
const OutputFile* find_file(const DataTree& tree, const std::string& path);

// The checks every text file must pass: a final line break (unless marked), no blank line, no
// carriage return, the header line when one is expected.  Binary files: not empty.
void check_tree(const DataTree& tree, Report& report);

// data/SOURCES: every output file with what it holds, its sources and their licences.
std::string sources_text(const DataTree& tree);

// Writes the tree under `program_folder`: everything goes into a fresh temporary folder there
// first; only when all of it is written are data1, data2, data3, data and GAME swapped into
// place.
bool write_tree(const DataTree& tree, const std::filesystem::path& program_folder, std::string* error);

// A text in a fresh temporary file, removed again when this goes: the program's loaders read
// files only.  path() is empty when the file could not be written.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& text);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
