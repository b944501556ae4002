// The preferences file: created with the defaults on the first run, read back, left alone when
// nothing changed, upgraded from version 4, other records ignored, and a failed write that
// keeps the old file.
#include "MacSrc/PREFS_FILE.h"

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
// the file's name, and the flags as they are at start.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vantrel-prefs-XXXXXX";
        config_ = mkdtemp(pattern);
        config_home_.emplace("XDG_CONFIG_HOME", config_.string());
        program_ = OpenProgramResFile(VANTREL_BINARY_DIR);
        ASSERT_NE(program_, -1);
        gPrefsChanged = 0;
        gIsFirstTime = 1;
    }
    void TearDown() override
    {
        CloseResFile(program_);
        config_home_.reset();
        fs::remove_all(config_);
        gPrefsChanged = 0;
        gIsFirstTime = 1;
    }

    fs::path file() const { return config_ / "vantrel" / "preferences.rsrc"; }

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
    void write_file(const std::vector<UInt8>& record) const
    {
        ResourceRecord pref{kPrefResType, kPrefResID, 0, "VTPref", record};
        std::vector<UInt8> image;
        ASSERT_TRUE(EncodeResourceFile(std::span(&pref, 1), image));
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary).write(reinterpret_cast<const char*>(image.data()), long(image.size()));
    }

    static long inode(const fs::path& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? long(info.st_ino) : -1;
    }

    fs::path config_;
    std::optional<Scoped_environment> config_home_;
    short program_ = -1;
};

UInt16 u16_at(const std::vector<UInt8>& bytes, size_t offset)
{
    return UInt16(bytes[offset] << 8 | bytes[offset + 1]);
}

std::vector<UInt8> image_of(const PrefStruct& prefs)
{
    Pref_image image = EncodePreferences(prefs);
    return std::vector<UInt8>(image.begin(), image.end());
}

// A record unlike the defaults, to see whether a read replaced it.
PrefStruct marked_preferences()
{
    PrefStruct prefs = DefaultPreferences();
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
    ASSERT_EQ(bytes.size(), 1580u);
    struct Expected {
        size_t offset;
        UInt16 value;
    };
    for (Expected e : {
             Expected{0x000, 5},
             {0x002, 0},
             {0x004, 0x2020},
             {0x006, 0x2020},  // version, blanks
             {0x008 + 8 * 1, 0},
             {0x32C, 0},  // rectangles, browser
             {0x36C + 4, 24},
             {0x36C + 12, 24},
             {0x36C + 18, 0xFFFF},
             {0x36C + 6 * 20 + 8, 4},
             {0x36C + 6 * 20 + 12, 9},  // text styles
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
    long created_inode = inode(file());

    ASSERT_EQ(DoGetPreferences(&prefs), 0);
    EXPECT_EQ(file_bytes(), created);
    EXPECT_EQ(inode(file()), created_inode);

    PrefStruct changed = marked_preferences();
    DoPutPreferences(&changed);
    EXPECT_EQ(stored_record().name, "VantrelOpsPref");
    PrefStruct read = DefaultPreferences();
    ASSERT_EQ(DoGetPreferences(&read), 0);
    EXPECT_EQ(image_of(read), image_of(changed));
}

TEST_F(PrefsFile, AVersionFourRecordIsUpgraded)
{
    PrefStruct old = marked_preferences();
    std::vector<UInt8> record = image_of(old);
    record.resize(1552);
    record[1] = 4;
    write_file(record);
    ScratchResources tables;  // colour table 200 with 88 entries, entry n (n, 2n, 3n)
    std::string clut = std::string("\0\0\0\0\0\0\0\x57", 8);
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
    const RGBColor& first = prefs.colors[(0x610 - 0x40C) / 6];
    const RGBColor& second = prefs.colors[(0x616 - 0x40C) / 6];
    EXPECT_EQ(first.red, 86);
    EXPECT_EQ(first.blue, 258);
    EXPECT_EQ(second.green, 174);
    EXPECT_EQ(prefs.colors[(0x61C - 0x40C) / 6].red, DefaultPreferences().colors[(0x61C - 0x40C) / 6].red);
    EXPECT_EQ(gPrefsChanged, 1);
}

TEST_F(PrefsFile, RecordsOfAnotherSizeOrVersionAreIgnored)
{
    struct Case {
        size_t size;
        UInt8 version;
    };
    for (Case c : {Case{1000, 5}, Case{1579, 5}, Case{1581, 5}, Case{1580, 3}, Case{1580, 6}, Case{1, 4}}) {
        std::vector<UInt8> record = image_of(DefaultPreferences());
        record[1] = c.version;
        record.resize(c.size);
        write_file(record);
        PrefStruct prefs = marked_preferences();
        EXPECT_EQ(DoGetPreferences(&prefs), 0);
        EXPECT_EQ(image_of(prefs), image_of(marked_preferences())) << c.size << " bytes, version " << int(c.version);
        EXPECT_EQ(gPrefsChanged, 0);
    }
}

TEST_F(PrefsFile, WithoutAPreferencesFolderTheRecordStaysInMemory)
{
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
    small.rlim_cur = 256;  // far less than the file
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    PrefStruct changed = marked_preferences();
    DoPutPreferences(&changed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(file_bytes(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator()), 1);
}
