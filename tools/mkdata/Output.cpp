// Output collection, checks, data/SOURCES and the all-or-nothing write of the data tree.
#include "Output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Collects a run's output files in memory, checks them, lists their origins and swaps them into
// the program folder. A builder makes an OutputFile, fills in its sources and contents, and hands
// it to add_file; check_tree then looks at the finished tree. Problems pile up in the Report
// instead of stopping the run, and write_tree does not consult it, so the caller must run the
// checks and test the Report first. These folder names tie the checks to the write: only these
// folders are swapped, and a file staged outside them would be deleted with the staging folder.
const char* const kTopFolders[] = {"data1", "data2", "data3", "data", "GAME"};

void check_text_file(const OutputFile& file, Report& report)
{
    const std::string& b = file.bytes;
    // An empty text must leave here, because front() and back() below are undefined on an empty
    // string.
    if (b.empty()) {
        report.fail(file.path + ": empty text file");
        return;
    }
    if (b.find('\r') != std::string::npos)
        report.fail(file.path + ": holds a carriage return");
    if (b.find('\0') != std::string::npos)
        report.fail(file.path + ": holds a zero byte");
    // For a marked file a line break anywhere is a problem, even at the very end.
    if (file.ends_without_line_break) {
        if (b.find('\n') != std::string::npos)
            report.fail(file.path + ": must be a single line without a line end");
    } else if (b.back() != '\n') {
        report.fail(file.path + ": does not end with a line break");
    }
    // The first test catches a blank first line, the second one further on, including a doubled
    // break at the end.
    if (b.front() == '\n' || b.find("\n\n") != std::string::npos)
        report.fail(file.path + ": holds a blank line");
    // With type 7 and version 3 expected, a text starting "7 3" passes, while "7 4" or a word in
    // front is reported.
    if (file.header_type >= 0) {
        long type = 0, version = 0;
        if (std::sscanf(b.c_str(), "%ld %ld", &type, &version) != 2 || type != file.header_type ||
            version != file.header_version)
            report.fail(file.path + ": header line is not " + std::to_string(file.header_type) + " " +
                        std::to_string(file.header_version));
    }
}

bool write_bytes(const fs::path& path, const std::string& bytes, std::string* error)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    // Stream errors stick, so this one test covers a failed open, write or close. Closing first
    // matters, because buffered bytes may reach the disk only then.
    if (!out) {
        *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

OutputFile text_file(std::string path, std::string bytes, int type, int version)
{
    OutputFile file;
    file.path = std::move(path);
    file.bytes = std::move(bytes);
    file.header_type = type;
    file.header_version = version;
    return file;
}

OutputFile binary_file(std::string path, std::string bytes)
{
    OutputFile file;
    file.path = std::move(path);
    file.bytes = std::move(bytes);
    file.form = FileForm::Binary;
    return file;
}

// The first file given for a path stays and a later one is dropped. An unknown source is reported
// but the file is still added, so one run shows further problems too. Sources must be filled in
// before the call, as they are looked up only here.
void add_file(DataTree& tree, OutputFile file, Report& report)
{
    if (find_file(tree, file.path)) {
        report.fail(file.path + ": written twice");
        return;
    }
    for (const std::string& key : file.sources)
        if (!tree.sources.count(key))
            report.fail(file.path + ": unknown source " + key);
    tree.files.push_back(std::move(file));
}

// The pointer goes into tree.files, so the next add_file may leave it dangling.
const OutputFile* find_file(const DataTree& tree, const std::string& path)
{
    for (const OutputFile& file : tree.files)
        if (file.path == path)
            return &file;
    return nullptr;
}

void check_tree(const DataTree& tree, Report& report)
{
    for (const OutputFile& file : tree.files) {
        bool top_ok = false;
        // The added slash makes the whole folder name count: "data1/x" matches "data1/" but not
        // "data/", and "data10/x" matches neither.
        for (const char* top : kTopFolders)
            if (file.path.rfind(std::string(top) + "/", 0) == 0)
                top_ok = true;
        if (!top_ok || file.path.find("..") != std::string::npos)
            report.fail(file.path + ": outside the data folders");
        if (file.form == FileForm::Text)
            check_text_file(file, report);
        else if (file.bytes.empty())
            report.fail(file.path + ": empty binary file");
    }
}

// Expects add_file to have found no unknown source, since at() below throws on a key missing from
// tree.sources.
std::string sources_text(const DataTree& tree)
{
    std::string out;
    out += "Vantrel X data folders, built by tools/mkdata from public catalogues.\n";
    out += "Every file below is listed with what it holds and the sources it was made from.\n";
    out += "Files without sources hold this program's own texts, tables, settings and sounds.\n";
    std::set<std::string> used;
    std::vector<const OutputFile*> files;
    for (const OutputFile& file : tree.files)
        files.push_back(&file);
    // Sorting pointers leaves the tree's own order alone and makes the listing independent of the
    // order in which builders ran.
    std::sort(files.begin(), files.end(), [](auto* a, auto* b) { return a->path < b->path; });
    out += "\nFILES\n";
    for (const OutputFile* file : files) {
        out += file->path + ": " + (file->contents.empty() ? std::string("(see its format)") : file->contents) + "\n";
        for (const std::string& key : file->sources) {
            out += "    from " + key + "\n";
            used.insert(key);
        }
    }
    out += "\nSOURCES\n";
    // The set gives each used source once, in key order, however many files share it.
    for (const std::string& key : used) {
        const Source& s = tree.sources.at(key);
        out += s.key + ": " + (s.file.empty() ? std::string() : s.file + " in ") + s.package + "\n";
        out += "    licence: " + s.licence + "\n";
        out += "    credit: " + s.credit + "\n";
    }
    return out;
}

bool write_tree(const DataTree& tree, const fs::path& program_folder, std::string* error)
{
    std::error_code ec;
    fs::create_directories(program_folder, ec);
    // Staging inside the target folder normally keeps both on one file system, so the folders can
    // be renamed instead of copied.
    fs::path staging = program_folder / ".mkdata-new";
    fs::path retired = program_folder / ".mkdata-old";
    // Files left here by an interrupted run would otherwise be swapped in along with the new ones.
    fs::remove_all(staging, ec);
    fs::remove_all(retired, ec);
    for (const OutputFile& file : tree.files)
        if (!write_bytes(staging / file.path, file.bytes, error)) {
            fs::remove_all(staging, ec);
            return false;
        }
    // Each top folder must exist in staging even when the tree has no file for it, or its rename
    // below would fail.
    for (const char* top : kTopFolders)
        fs::create_directories(staging / top, ec);

    // Swap: old folders move aside first, so a failure part-way can put them back.
    fs::create_directories(retired, ec);
    // exists() follows links and is false for a dangling one, so the link test is needed to move
    // that aside too.
    for (const char* top : kTopFolders)
        if (fs::exists(program_folder / top) || fs::is_symlink(program_folder / top)) {
            fs::rename(program_folder / top, retired / top, ec);
            if (ec) {
                *error = "cannot move aside " + (program_folder / top).string() + ": " + ec.message();
                return false;
            }
        }
    for (const char* top : kTopFolders) {
        fs::rename(staging / top, program_folder / top, ec);
        if (ec) {
            *error = "cannot move " + (staging / top).string() + " into place: " + ec.message();
            // Puts back the whole set, not just the folder that failed. New folders already in
            // place are removed first, since a rename cannot replace a filled folder; a folder
            // that had no old copy simply stays absent.
            for (const char* back : kTopFolders) {
                std::error_code ignore;
                fs::remove_all(program_folder / back, ignore);
                fs::rename(retired / back, program_folder / back, ignore);
            }
            return false;
        }
    }
    fs::remove_all(retired, ec);
    fs::remove_all(staging, ec);
    return true;
}

// mkstemp creates the file and writes its unique name over the X's in `pattern`. The descriptor is
// closed at once, and the text is written by reopening that name.
TemporaryFile::TemporaryFile(const std::string& text)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mkdata-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return;
    close(fd);
    path_ = pattern;
    std::ofstream out(path_, std::ios::binary);
    out << text;
    // A short text may sit in the buffer until the flush, so a full disk shows only here. Clearing
    // the path tells callers of the failure and leaves the destructor nothing to remove.
    if (!out.flush()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        path_.clear();
    }
}

TemporaryFile::~TemporaryFile()
{
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
}
