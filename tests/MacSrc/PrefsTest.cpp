// The preferences file: created with the defaults on the first run, read back, left alone when
// nothing changed, upgraded from version 4, a damaged file or other record set aside for a
// fresh file, the temporary files of killed writes removed, and a failed write that keeps the
// old file.
#include "MacSrc/PREFS_FILE.h"

#include "Support/BoxProbe.h"
#include "Support/ScopedGlobal.h"
#include "Support/ScratchResources.h"
#include "Toolbox/ResourceFile.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A preferences folder of the test's own ($XDG_CONFIG_HOME), the program's resource file for
// the file's name and its message box, a desktop for the box, and the flags as they are at
// start.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/vantrel-prefs-XXXXXX";
        config_ = mkdtemp(pattern);
        config_home_.emplace("XDG_CONFIG_HOME", config_.string());
        ASSERT_TRUE(ToolboxStartHeadless(800, 600));
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        gProbe = Box_probe{};
        gPreviousFilter = SetEventFilter(probe_boxes);
        gPrefsChanged = 0;
        gIsFirstTime = 1;
    }
    void TearDown() override
    {
        // This undoes SetUp from the top down: the event filter and the resource file go while the
        // toolbox still runs. The environment is put back before its folder is deleted, and the
        // two globals return to their starting values for the next test.
        SetEventFilter(gPreviousFilter);
        CloseResFile(program_);
        std::string message;
        ToolboxStop(&message);
        config_home_.reset();
        fs::remove_all(config_);
        gPrefsChanged = 0;
        gIsFirstTime = 1;
    }

    fs::path file() const { return config_ / "vantrel" / "preferences.rsrc"; }

    // A file that cannot be opened gives an empty vector, since the stream iterators are at their
    // end at once. A test that needs the file must therefore check the contents or the size, not
    // just call this.
    std::vector<UInt8> file_bytes() const
    {
        std::ifstream in(file(), std::ios::binary);
        return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The stored 'pref' 128 of the file.
    ResourceRecord stored_record() const
    {
        std::vector<ResourceRecord> records;
        EXPECT_TRUE(DecodeResourceFile(file_bytes(), records));
        for (const ResourceRecord& record : records)
            if (record.type == kPrefResType && record.id == kPrefResID)
                return record;
        ADD_FAILURE() << "no 'pref' 128";
        return {};
    }

    // A preferences file holding the given bytes as 'pref' 128.
    void write_file(const std::vector<UInt8>& record) const { write_bytes(file(), file_image(record)); }

    // Wraps the record in a well-formed resource file with a single resource. The record itself
    // may have a wrong size or version, which is how the tests tell a broken file from a sound
    // file with a bad record.
    static std::vector<UInt8> file_image(const std::vector<UInt8>& record)
    {
        ResourceRecord pref{kPrefResType, kPrefResID, 0, "VTPref", record};
        std::vector<UInt8> image;
        EXPECT_TRUE(EncodeResourceFile(std::span(&pref, 1), image));
        return image;
    }

    // Creates the parent folders first, because on a fresh configuration folder the program's own
    // subfolder does not exist yet and the stream would fail to open without a word.
    static void write_bytes(const fs::path& path, const std::vector<UInt8>& bytes)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }

    static std::vector<UInt8> bytes_of(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<UInt8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A file replaced by renaming another over it gets a new inode even when its bytes are the
    // same, so comparing this number reveals a needless rewrite. A failed stat gives -1.
    static long inode(const fs::path& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? long(info.st_ino) : -1;
    }

    fs::path config_;
    std::optional<Scoped_environment> config_home_;
    short program_ = -1;
};

// Reads the high byte first: the bytes 0x7C, 0xD0 give 0x7CD0. There is no bounds check, so the
// caller must know that offset + 1 lies inside the vector.
UInt16 u16_at(const std::vector<UInt8>& bytes, size_t offset)
{
    return UInt16(bytes[offset] << 8 | bytes[offset + 1]);
}

// Records are compared through their encoded bytes, which covers every stored field at once and
// keeps padding in the struct out of the comparison.
std::vector<UInt8> image_of(const PrefStruct& prefs)
{
    Pref_image image = EncodePreferences(prefs);
    return std::vector<UInt8>(image.begin(), image.end());
}

// A record unlike the defaults, to see whether a read replaced it.
PrefStruct marked_preferences()
{
    PrefStruct prefs = DefaultPreferences();
    // Rect takes top, left, bottom, right, so the right edge here is 400, the number the upgrade
    // test looks for.
    prefs.window_rects[7] = Rect{40, 10, 300, 400};
    prefs.colors[0] = RGBColor{0x1234, 0x5678, 0x9ABC};
    return prefs;
}

}  // namespace

TEST_F(PrefsFile, FirstRunStoresTheDefaultsAtTheirOffsetsAndReadsThemBack)
{
    PrefStruct prefs = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_EQ(gIsFirstTime, 1);
    EXPECT_EQ(pathnameToPreferences, (config_ / "vantrel").string());

    ResourceRecord record = stored_record();
    EXPECT_EQ(record.name, "VTPref");
    const std::vector<UInt8>& bytes = record.data;
    // This has to stop the test on failure: the last offset read below is 0x62A, and its two bytes
    // end at 0x62C, which is 1580.
    ASSERT_EQ(bytes.size(), 1580u);
    struct Expected {
        size_t offset;
        UInt16 value;
    };
    for (Expected e : {
             // The type is spelled out on the first entry alone, which is enough to fix the
             // element type of the list for the bare braces after it. Offsets are written as a
             // base plus a step: 8 bytes for a rectangle, 20 for a text style, 6 for a colour.
             Expected{0x000, 5},
             {0x002, 0},
             {0x004, 0x2020},
             {0x006, 0x2020},  // version, blanks
             {0x008 + 8 * 1, 0},
             {0x32C, 0},  // rectangles, browser
             {0x36C + 4, 24},
             {0x36C + 12, 20},
             {0x36C + 18, 0x6868},
             {0x36C + 6 * 20 + 8, 22},
             {0x36C + 6 * 20 + 12, 12},  // text styles
             {0x418, 0xFFFF},
             {0x41A, 0xCCCC},
             {0x41C, 0x9999},  // the Sun
             {0x442 + 4, 0x1F21},
             {0x4E4 + 2, 0xD6D6},  // Jupiter, ecliptic
             {0x4EA + 6 * 11, 0xECEC},
             {0x4EA + 6 * 16 + 4, 0x4C4C},
             {0x4EA + 6 * 35, 0x0404},  // star colours
             {0x5E0 + 2, 0x7CD0},
             {0x5F2, 0x9999},
             {0x616 + 2, 0xFFFF},  // further colours
             {0x628, 1},
             {0x62A, 1},  // SETI@home options
         })
        EXPECT_EQ(u16_at(bytes, e.offset), e.value) << std::hex << e.offset;

    // Starts from the marked record, because a read that returned 0 without filling it in would go
    // unnoticed if it already held the defaults.
    PrefStruct again = marked_preferences();
    ASSERT_EQ(DoGetPreferences(&again), 0);
    EXPECT_EQ(gIsFirstTime, 0);
    EXPECT_EQ(image_of(again), image_of(DefaultPreferences()));
}

TEST_F(PrefsFile, AReadLeavesTheFileAloneAndAWriteReplacesTheRecord)
{
    PrefStruct prefs = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    std::vector<UInt8> created = file_bytes();
    // The bytes alone could not tell an untouched file from one rewritten with the same contents,
    // so the inode is kept as well.
    long created_inode = inode(file());

    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_EQ(file_bytes(), created);
    EXPECT_EQ(inode(file()), created_inode);

    PrefStruct changed = marked_preferences();
    DoPutPreferences(&changed);
    // The resource name tells which path wrote the record: creation on the first run stores
    // "VTPref", DoPutPreferences stores "VantrelOpsPref".
    EXPECT_EQ(stored_record().name, "VantrelOpsPref");
    PrefStruct read = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&read), 0);
    EXPECT_EQ(image_of(read), image_of(changed));
}

TEST_F(PrefsFile, AVersionFourRecordIsUpgraded)
{
    PrefStruct old = marked_preferences();
    std::vector<UInt8> record = image_of(old);
    // A version 4 record is built by cutting a current one at 1552, or 0x610. That drops the last
    // 28 bytes: four colours of 6 bytes from 0x610 and the two options at 0x628 and 0x62A.
    record.resize(1552);
    // The version is a big-endian 16-bit number whose high byte is already 0, so changing the
    // second byte turns 5 into 4.
    record[1] = 4;
    write_file(record);
    ScratchResources tables;  // colour table 200 with 88 entries, entry n (n, 2n, 3n)
    // The length is passed explicitly because the header is mostly zero bytes, at which a plain C
    // string would end. Its last two bytes hold the highest index, 0x57 or 87, hence 88 entries.
    std::string clut = std::string("\0\0\0\0\0\0\0\x57", 8);
    // An entry is eight bytes: the index, red, green and blue, two bytes apiece with the high byte
    // first. Entry 87 has blue 261, stored as 1 and 5, so the high byte matters in this table.
    for (int n = 0; n < 88; ++n)
        clut += std::string{0,           char(n),          char(n >> 8), char(n), char(2 * n >> 8),
                            char(2 * n), char(3 * n >> 8), char(3 * n)};
    tables.add(FourCC("clut"), 200, clut);

    PrefStruct prefs = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_EQ(prefs.version, 5);
    EXPECT_EQ(prefs.window_rects[7].right, 400);
    EXPECT_EQ(prefs.colors[0].blue, 0x9ABC);
    EXPECT_EQ(prefs.seti_options[0], 1);
    EXPECT_EQ(prefs.seti_options[1], 1);
    // Colours start at 0x40C and take 6 bytes, so 0x610 is colour 86 and 0x616 is colour 87. They
    // must come from the table entries of the same numbers: 86 gives red 86 and blue 258, 87 gives
    // green 174. Colour 88, at 0x61C, lies past the table's end and keeps its default.
    const RGBColor& first = prefs.colors[(0x610 - 0x40C) / 6];
    const RGBColor& second = prefs.colors[(0x616 - 0x40C) / 6];
    EXPECT_EQ(first.red, 86);
    EXPECT_EQ(first.blue, 258);
    EXPECT_EQ(second.green, 174);
    EXPECT_EQ(prefs.colors[(0x61C - 0x40C) / 6].red, DefaultPreferences().colors[(0x61C - 0x40C) / 6].red);
    EXPECT_EQ(gPrefsChanged, 1);
}

// A file that cannot be read as the preferences, or holds a record of another version or size,
// is set aside whole as NAME.damaged; a fresh file holds the record in memory, a message box
// says so once, and a later change is kept.
TEST_F(PrefsFile, ADamagedFileIsSetAsideForAFreshOne)
{
    std::vector<UInt8> good = file_image(image_of(DefaultPreferences()));
    // The version is set before the resize, since a record cut to one byte has no second byte to
    // write to. Growing to 1581 adds a zero byte at the end.
    auto record = [](size_t size, UInt8 version) {
        std::vector<UInt8> bytes = image_of(DefaultPreferences());
        bytes[1] = version;
        bytes.resize(size);
        return file_image(bytes);
    };
    std::vector<UInt8> flipped = good;
    flipped[0] ^= 0xFF;
    std::vector<UInt8> random(1643);
    // The bytes only look random: the formula gives the same ones on every run, for example 138 at
    // index 1, so a failure can be repeated.
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = UInt8(i * 7919 % 251);
    struct Case {
        const char* what;
        std::vector<UInt8> bytes;
    };
    // The first six cases cannot be read as a resource file at all. The other five decode properly
    // and must be turned down for the size or version of the record inside.
    const Case cases[] = {
        {"truncated", std::vector<UInt8>(good.begin(), good.begin() + long(good.size() / 2))},
        {"zeroed", std::vector<UInt8>(good.size(), 0)},
        {"empty", {}},
        {"random", random},
        {"header flipped", flipped},
        {"a folder", {}},
        {"1000 bytes", record(1000, 5)},
        {"1581 bytes", record(1581, 5)},
        {"version 3", record(1580, 3)},
        {"version 6", record(1580, 6)},
        {"version 4 of 1 byte", record(1, 4)},
    };
    for (const Case& c : cases) {
        // Starts from an empty folder, because a .damaged file left by the previous case would
        // push this one to the name .damaged.2.
        fs::remove_all(config_);
        fs::path aside = file();
        aside += ".damaged";
        // A folder stands where the file belongs. The entry inside it shows later that it was
        // moved whole and not emptied or recreated.
        if (std::string(c.what) == "a folder")
            fs::create_directories(file() / "inside");
        else
            write_bytes(file(), c.bytes);
        gIsFirstTime = 1;
        PrefStruct prefs = marked_preferences();
        gProbe = Box_probe{};
        EXPECT_EQ(DoGetPreferences(&prefs), 0) << c.what;
        // The record in memory differs from the defaults stored in most of the damaged files, so
        // this shows that nothing was taken from them.
        EXPECT_EQ(image_of(prefs), image_of(marked_preferences())) << c.what;
        EXPECT_EQ(gProbe.boxes, 1) << c.what;
        EXPECT_NE(gProbe.text.find(" " + aside.string() + "."), std::string::npos) << c.what << ": " << gProbe.text;
        if (std::string(c.what) == "a folder")
            EXPECT_TRUE(fs::is_directory(aside / "inside"));
        else
            EXPECT_EQ(bytes_of(aside), c.bytes) << c.what;
        EXPECT_EQ(stored_record().data, image_of(marked_preferences())) << c.what;
        EXPECT_EQ(gIsFirstTime, 0) << c.what << ": a repaired file is no first run";

        PrefStruct changed = DefaultPreferences();
        changed.window_rects[9] = Rect{50, 60, 250, 460};
        DoPutPreferences(&changed);
        PrefStruct read = DefaultPreferences();
        // The probe is cleared again so that the count covers just this second read, which finds a
        // sound file and must stay silent.
        gProbe = Box_probe{};
        EXPECT_EQ(DoGetPreferences(&read), 0);
        EXPECT_EQ(gProbe.boxes, 0) << c.what << ": said once";
        EXPECT_EQ(image_of(read), image_of(changed)) << c.what;
    }
}

TEST_F(PrefsFile, ASecondDamagedFileDoesNotReplaceTheFirstOneSetAside)
{
    fs::path first = file(), second = file();
    first += ".damaged";
    second += ".damaged.2";
    write_bytes(first, {1, 2, 3});
    write_bytes(file(), {4, 5, 6});
    PrefStruct prefs = DefaultPreferences();
    EXPECT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_EQ(bytes_of(first), (std::vector<UInt8>{1, 2, 3}));
    EXPECT_EQ(bytes_of(second), (std::vector<UInt8>{4, 5, 6}));
    EXPECT_EQ(stored_record().data.size(), 1580u);
}

// A write killed before its rename leaves its temporary file; the next start removes it, but
// not the one of a write still running in another process.
TEST_F(PrefsFile, TheTemporaryFilesOfKilledWritesAreRemoved)
{
    fs::path folder = file().parent_path();
    // The name carries the number of the writing process. 999999999 is larger than any process
    // number Linux hands out, so its writer cannot be running, while getpid() below names one that
    // surely is. The third file has a dead number but another base name, so it must survive.
    fs::path killed = folder / ".preferences.rsrc.tmp.999999999.0";
    fs::path running = folder / (".preferences.rsrc.tmp." + std::to_string(getpid()) + ".7");
    fs::path other = folder / ".notes.tmp.999999999.0";
    for (const fs::path& path : {killed, running, other})
        write_bytes(path, {1});
    PrefStruct prefs = DefaultPreferences();
    EXPECT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
}

TEST_F(PrefsFile, WithoutAPreferencesFolderTheRecordStaysInMemory)
{
    // Both variables are overridden, because by the XDG convention the configuration folder is
    // looked for under HOME when XDG_CONFIG_HOME is not set.
    const Scoped_environment no_config("XDG_CONFIG_HOME", std::nullopt), no_home("HOME", "");
    PrefStruct prefs = marked_preferences();
    EXPECT_EQ(DoGetPreferences(&prefs), -1);
    DoPutPreferences(&prefs);
    EXPECT_EQ(image_of(prefs), image_of(marked_preferences()));
    EXPECT_EQ(gIsFirstTime, 1);
}

TEST_F(PrefsFile, AFailedWriteKeepsTheOldFile)
{
    PrefStruct prefs = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    std::vector<UInt8> before = file_bytes();

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; an unprivileged process may raise that again up to the hard
    // limit, which the restore below depends on.
    small.rlim_cur = 256;  // far less than the file
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error instead. It has to be ignored before the limit drops, and the
    // old handler returns only after the limit is lifted.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    PrefStruct changed = marked_preferences();
    DoPutPreferences(&changed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(file_bytes(), before);
    // A single entry in the folder means that the failed write left no temporary file beside the
    // old preferences.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}
