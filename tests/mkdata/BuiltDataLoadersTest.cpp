// The data folders the set-up step built (skipped when they are absent), loaded through the
// program's own loaders as start-up loads them: nothing refused, nothing dropped, every star
// of the selected input back in its cell, record n of the star and deep-sky data files
// describing object n, every listed orbit loaded as the orbit menus load it, and nothing left
// behind by the destructors.
#include "mkdata/Loaded.h"

#include "Catalogues/FIO_ORBITS.h"
#include "Catalogues/FREE.h"
#include "Catalogues/GSC.h"
#include "Catalogues/STATE.h"
#include "Catalogues/STPREFS.h"
#include "SkyDisplay/GeneralObjects.h"
#include "Support/CatalogueLists.h"
#include "ToolWindows/ExploreWindow.h"
#include "Toolbox/Files.h"
#include "Toolbox/ImageDecoding.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUIMISCX_LISTS.h"
#include "WindowSystem/IMAGEX.h"
#include "mkdata/Sources.h"
#include "mkdata/Stars.h"
#include "mkdata/TraceChecks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

fs::path program_folder()
{
    return fs::path(VANTREL_BINARY_DIR);
}

// The lines of a text file after its header line.
size_t records_after_header(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    size_t lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines > 0 ? lines - 1 : 0;
}

// Where the set-up step's fetch script keeps the public catalogues.
fs::path source_cache()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = cache && *cache ? fs::path(cache) : fs::path(home ? home : "") / ".cache";
    return base / "vantrel/sources";
}

const char* const kOrbitFolders[] = {"comets", "asteroid"};

}  // namespace

class BuiltDataLoaders : public testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(program_folder() / "data1/ic_stars/ic_stars.bin"))
            GTEST_SKIP() << "no data folders in " << program_folder() << " (run ./build.sh test)";
        char pattern[] = "/tmp/vantrel-user-XXXXXX";
        user_folder_ = mkdtemp(pattern);
        SetDefaultFolder(program_folder());
        set_user_folderX(user_folder_.c_str());
        init_dirsX(nullptr);
        state_ = std::make_unique<State_str>();
        State = state_.get();
        std::strcpy(State->user_obj_file, "user_obj.dat");

        testing::internal::CaptureStderr();
        init_catalogue_lists(State);
        trig_loaded_ = load_trig_table();
        prefs_loaded_ = load_startup_prefs(&prefs_);
        for (const char* folder : kOrbitFolders)
            for (const auto& entry : fs::directory_iterator(program_folder() / "data2/genorbs" / folder)) {
                std::string file = entry.path().filename().string();
                auto* o = static_cast<Orbit_str*>(mallocX(long(sizeof(Orbit_str)), "test orbit", 0));
                const char* dir = Dirs[std::strcmp(folder, "comets") == 0 ? kDirComets : kDirAsteroids];
                if (load_gen_orb_data(o, dir, file.c_str()))
                    orbits_[file] = o;
                else
                    free_orbit_str(o);
                ++orbit_files_;
            }
        complaints_ = testing::internal::GetCapturedStderr();
        loaded_ = true;
    }

    void TearDown() override
    {
        if (!loaded_)
            return;
        for (auto& [file, orbit] : orbits_)
            free_orbit_str(orbit);
        free_catalogue_lists();
        State = nullptr;
        free_dirsX();
        SetDefaultFolder({});
        fs::remove_all(user_folder_);
    }

    fs::path data(const std::string& relative) const { return program_folder() / relative; }

    fs::path user_folder_;
    std::unique_ptr<State_str> state_;
    bool loaded_ = false;
    long trig_loaded_ = 0, prefs_loaded_ = 0;
    Startup_prefs_str prefs_ = 0;
    std::map<std::string, Orbit_str*> orbits_;
    size_t orbit_files_ = 0;
    std::string complaints_;
};

TEST_F(BuiltDataLoaders, EveryFileLoadsWholeWithoutComplaint)
{
    EXPECT_EQ(complaints_, "");
    EXPECT_EQ(State->ic_star_count, long(read_all(data("data1/ic_stars/ic_stars.bin")).size() - 6 - 8000) / 12);
    EXPECT_EQ(trig_loaded_, 1);
    EXPECT_EQ(prefs_loaded_, 1);

    // Figures: as many nodes as the file holds figures, each with all its points.
    std::string outlines = read_all(data("data2/const/outlines.bin"));
    const dNode* figure = Vt_lists[kConstLinesSlot];
    for (size_t at = 6; at < outlines.size(); figure = figure->next) {
        ASSERT_NE(figure, nullptr);
        size_t points = uint8_t(outlines[at]), length = uint8_t(outlines[at + 1]);
        EXPECT_EQ(figure_points(figure).size(), points) << figure->name;
        EXPECT_EQ(std::string(figure->name), outlines.substr(at + 2, std::min<size_t>(length, kNodeNameLength - 1)));
        at += 2 + length + 6 * points;
    }
    EXPECT_EQ(figure, nullptr);

    const auto* borders = static_cast<const Cborders_str*>(Vt_lists[kConstBordersSlot]->data);
    // Vertex lines, the line that ends them, pair lines and the line that ends those.
    EXPECT_EQ(size_t(borders->vertex_count + borders->pair_count + 2),
              records_after_header(data("data2/const/cborders.dat")));
    for (int k = 0; k < borders->pair_count; ++k)
        for (int16_t v : borders->pairs[k]) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, borders->vertex_count);
        }

    EXPECT_EQ(text_records(Vt_lists[kConstNamesSlot]).size(), records_after_header(data("data2/const/cnames.dat")));
    EXPECT_EQ(text_records(Vt_lists[kConstNamesSlot]).size(), 89u);
    EXPECT_EQ(text_records(Vt_lists[kStarNamesSlot]).size(), records_after_header(data("data2/misc/starnmes.dat")));
    EXPECT_TRUE(text_records(Vt_lists[kUserObjectsSlot]).empty());
    EXPECT_TRUE(search_records(Vt_lists[kUserSearchSlot]).empty());
    EXPECT_EQ(search_records(Vt_lists[kGalaxySearchSlot]).size(), records_after_header(data("data2/dso/galsrch.dat")));
    for (const auto& [id, file] : {std::pair{4, "na_loc"},
                                   {5, "sa_loc"},
                                   {8, "eu_loc"},
                                   {6, "as_loc"},
                                   {7, "af_loc"},
                                   {9, "pa_loc"},
                                   {10, "obs_loc"}}) {
        ASSERT_NE(city_list(id), nullptr) << file;
        size_t lines = records_after_header(data(std::string("data2/user/") + file + ".dat"));
        EXPECT_EQ(city_records(city_list(id)).size(), lines) << file;
    }

    size_t bodies = 0;
    for (const dNode* n = Vt_lists[kPlanetsSlot]->next; n; n = n->next)
        EXPECT_EQ(static_cast<const Orbit_str*>(n)->full_id, 101 + int(bodies++));
    EXPECT_EQ(bodies, 9u);
    for (auto& row : Oet)
        for (Orb_el_tab_str* element : row)
            EXPECT_NE(element, nullptr);
    EXPECT_NEAR(Oet[4][1]->c0, 5.2026, 1e-4);  // Jupiter's axis

    EXPECT_EQ(orbits_.size(), orbit_files_);
    EXPECT_TRUE(orbits_.count("comethya.orb") && orbits_.count("halebopp.orb"));

    const auto* profile = static_cast<const Landscape_point_str*>(Vt_lists[kLandscapeSlot]->next->data);
    EXPECT_EQ(records_after_header(data("data2/lscape/ls_defau.dat")), size_t(kLandscapePoints));
    EXPECT_NE(profile[kLandscapePoints - 1].azimuth_mrad, kLandscapeEnd);

    // The location file, one line without a line end, in the form its reader takes.
    float latitude = 0, longitude = 0;
    double zone = 0;
    int dst = 0;
    EXPECT_EQ(std::sscanf(read_all(data("data2/user/location.dat")).c_str(), "%f %f %lf %d", &latitude, &longitude,
                          &zone, &dst),
              4);
}

TEST_F(BuiltDataLoaders, EveryStarOfTheSelectedInputIsInItsCellAndRecordNDescribesStarN)
{
    if (!fs::exists(source_cache()))
        GTEST_SKIP() << "no source cache in " << source_cache();
    DataTree tree;
    Report report;
    register_sources(tree, source_cache().string());
    std::vector<StarInput> candidates;
    ASSERT_TRUE(read_star_candidates(tree, &candidates, report)) << report.errors.front();
    std::vector<StarInput> selected;
    for (const CatalogueStar& s : select_stars(candidates, kMaxCatalogueStars))
        selected.push_back(s.input);
    ASSERT_EQ(long(selected.size()), State->ic_star_count);
    expect_star_round_trip(loaded_stars(selected.size()), selected, read_all(data("data1/ic_stars/ic_stars.txt")));
}

TEST_F(BuiltDataLoaders, StarNamesLieOnTheStarsOfTheirHdNumbers)
{
    std::string records = read_all(data("data1/ic_stars/ic_stars.txt"));
    size_t count = size_t(State->ic_star_count);
    std::map<int32_t, size_t> star_of_hd;  // the brightest star of each number
    for (size_t n = count; n-- > 0;)
        if (int32_t hd = le32(records, 6 + 68 * n); hd > 0)
            star_of_hd[hd] = n;
    std::vector<Loaded_star> stars = loaded_stars(count);
    std::vector<Sky_text_str> names = text_records(Vt_lists[kStarNamesSlot]);
    ASSERT_GT(names.size(), 100u);
    for (const Sky_text_str& name : names) {
        ASSERT_TRUE(star_of_hd.count(name.id)) << name.text;
        const Ic_star_str& s = stars[star_of_hd[name.id]].star;
        // The name's place goes through HHMM.mm and the loader's truncation.
        EXPECT_LT(std::hypot(name.x - s.x, name.y - s.y, name.z - s.z), 3.0) << name.text;
    }
}

TEST_F(BuiltDataLoaders, DeepSkyRecordNDescribesObjectN)
{
    std::map<int, int> messier_numbers;
    for (int slot : {kMessierSlot, kNgcSlot}) {
        long id = slot == kMessierSlot ? kFirstMessierId : kFirstNgcId;
        const dNode* node = Vt_lists[slot]->next;
        for (const char* part : {"pneb", "gala", "sclu", "bneb"}) {
            ASSERT_NE(node, nullptr);
            std::string prefix = slot == kMessierSlot ? "mess" : "dso_";
            std::string records = read_all(data("data2/dso/" + prefix + part + ".txt"));
            std::vector<Dso_str> objects = dso_records(node);
            ASSERT_EQ(records.size(), 6 + 28 * objects.size()) << prefix << part;
            for (size_t k = 0; k < objects.size(); ++k) {
                const Dso_str& d = objects[k];
                ASSERT_EQ(d.id, id++);
                size_t at = 6 + 28 * k;
                EXPECT_EQ(be16(records, at), d.number);
                EXPECT_EQ(records[at + 10], d.catalog);
                EXPECT_LT(angle_to_place(uint16_t(be16(records, at + 2)) / 2000.0, be16(records, at + 4) / 5000.0, d.x,
                                         d.y, d.z),
                          1.0 / 2000)
                    << Catalogs[d.catalog] << d.number;
                if (slot == kMessierSlot)
                    ++messier_numbers[d.catalog == 6 ? d.number : 0];
            }
            node = node->next;
        }
        EXPECT_EQ(id, slot == kMessierSlot ? kFirstMessierId + 109 : kFirstNgcId + 1976);
    }
    // 109 distinct objects of M1 to M110: the doubtful M102 is not among them.
    ASSERT_EQ(messier_numbers.size(), 109u);
    EXPECT_EQ(messier_numbers.begin()->first, 1);
    EXPECT_EQ(messier_numbers.rbegin()->first, 110);
    for (const auto& [number, times] : messier_numbers)
        EXPECT_EQ(times, 1) << "M" << number;
}

TEST_F(BuiltDataLoaders, CitiesWithinADegreeSouthOfTheEquatorAreListed)
{
    std::vector<City_str> south_america = city_records(city_list(5));
    const City_str* quito = nullptr;
    for (const City_str& c : south_america)
        if (std::strcmp(c.name, "Quito") == 0)
            quito = &c;
    ASSERT_NE(quito, nullptr);
    // Published 0°13' S; the city database places it at 0°08' S.
    EXPECT_LT(quito->latitude, 0.0);
    EXPECT_NEAR(quito->latitude * ERFA_DR2D, -(13.0 / 60), 0.1);
    EXPECT_NEAR(quito->longitude * ERFA_DR2D, 78.5, 0.1);  // west
    EXPECT_EQ(quito->time_zone, 5);
    size_t near_equator = 0;
    for (int id : {4, 5, 8, 6, 7, 9, 10})
        for (const City_str& c : city_records(city_list(id)))
            near_equator += c.latitude < 0 && c.latitude > -1 * ERFA_DD2R;
    EXPECT_GE(near_equator, 5u);
}

TEST_F(BuiltDataLoaders, PlanetTracesLieOnTheBuiltEllipses)
{
    expect_traces_load_and_follow(read_all(data("data2/pltorbel/plt_orbs.dat")));
}

TEST_F(BuiltDataLoaders, EveryGuideStarRegionLiesAtItsOffsetAndEveryCatalogueStarIsAGuideStar)
{
    testing::internal::CaptureStderr();
    ASSERT_EQ(load_gsc_index(), 1);
    ASSERT_EQ(load_filemap(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The stars of every region, each as its vector and magnitude code in one number.
    auto packed = [](int x, int y, int z, int code) {
        return std::uint64_t(std::uint16_t(x)) << 40 | std::uint64_t(std::uint16_t(y)) << 24 |
               std::uint64_t(std::uint16_t(z)) << 8 | std::uint8_t(code);
    };
    std::vector<std::vector<std::uint64_t>> regions(kGscRegions + 1);
    size_t stars = 0;
    for (int band = 0; band < kGscBands; ++band) {
        char name[16];
        gsc_band_file_name(band, name);
        const std::string file = read_all(data(std::string("data3/GSC/") + name));
        ASSERT_EQ(be16(file, 0), 15) << name;
        const Lrg_reg_str& large = Lrg_reg[band];
        const Sm_reg_str& last = Sm_reg[large.start + large.count - 2];
        size_t at = 6;  // the regions follow one another from the header to the end of the file
        for (std::int32_t r = Sm_reg[large.start - 1].first; r < last.first + last.n * last.n; ++r) {
            ASSERT_EQ(Filemap[r - 1], at) << name << " region " << r;
            ASSERT_EQ(be16(file, at), r);
            const size_t count = size_t(be16(file, at + 2));
            at += 4;
            for (size_t k = 0; k < count; ++k, at += 7)
                regions[size_t(r)].push_back(
                    packed(be16(file, at), be16(file, at + 2), be16(file, at + 4), file[at + 6]));
            stars += count;
        }
        EXPECT_EQ(at, file.size()) << name;
    }
    EXPECT_GT(stars, 1800000u);
    // Each catalogue star stands among the guide stars at its own place and magnitude (the
    // other component of a close double may round to the same place: the index has both).
    auto is_guide_star = [&](const Ic_star_str& s, std::uint8_t code) {
        const double x = s.x, y = s.y, z = s.z;
        const std::int32_t r = find_gsc_segment(std::atan2(y, x), std::atan2(z, std::hypot(x, y)));
        const std::vector<std::uint64_t>& in_region = regions[size_t(r)];
        return std::find(in_region.begin(), in_region.end(), packed(s.x, s.y, s.z, code)) != in_region.end();
    };
    for (const Ic_star_str& s : Bright_stars) {
        if (s.mag_code != 0) {  // a slot the catalogue left empty
            EXPECT_TRUE(is_guide_star(s, s.mag_code)) << s.id;
        }
    }
    for (const Ic_cell_str* const* cell = Ic_stars; cell < Ic_stars + kStarCells; ++cell)
        for (int k = 0; *cell && k < (*cell)->count; ++k) {
            const Ic_star_str& s = (*cell)->stars[k];
            if (s.mag_code != kBrightStarCode) {  // the bright ones are checked above
                EXPECT_TRUE(is_guide_star(s, s.mag_code)) << s.id;
            }
        }
    free_gsc();
}

namespace {

// The share of a loaded picture's pixels that are not black, decoded as DrawPicture decodes it.
double lit_share(const Image_str& image)
{
    const std::span<const UInt8> bytes = HandleBytes(reinterpret_cast<Handle>(image.picture));
    DecodedImage decoded;
    if (bytes.size() <= size_t(kPictureHeaderSize) || !DecodeImage(bytes.subspan(kPictureHeaderSize), &decoded) ||
        decoded.pixels.empty())
        return 0;
    const auto lit = std::count_if(decoded.pixels.begin(), decoded.pixels.end(), [](UInt32 p) {
        return std::max({p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF}) > 40;
    });
    return double(lit) / double(decoded.pixels.size());
}

}  // namespace

// The deep-sky window's pictures load through the program's picture loader at the size of its
// frame, one for every Messier object and the fallback; every page of every explore packet (the
// bodies' and the surface features') has its text and a small picture that loads as the window
// loads it, fits the 140-pixel box the window frames and shows more than a black pane; the notes
// and moon files are where the windows look for them.
TEST_F(BuiltDataLoaders, TheInformationWindowsPicturesNotesAndMoonTextsAreWhereTheWindowsLook)
{
    size_t messier = 0;
    for (const auto& entry : fs::directory_iterator(data("data3/sm_imgs/dso"))) {
        Image_str* image = load_imageX(entry.path().c_str(), 0);
        ASSERT_NE(image, nullptr) << entry.path();
        EXPECT_EQ(image->width, 160) << entry.path();
        EXPECT_EQ(image->height, 160) << entry.path();
        free_imageX(image);
        messier += entry.path().filename().string()[0] == 'M';
    }
    EXPECT_EQ(messier, 109u);
    EXPECT_TRUE(fs::exists(data("data3/sm_imgs/dso/no_img.SPI")));

    constexpr short kExploreBox = 140;
    size_t packets = 0;
    for (const auto& entry : fs::directory_iterator(data("data3/info/inf"))) {
        const std::string name = entry.path().stem().string();
        ASSERT_EQ(load_info_packet(name.c_str()), 1) << name;
        ++packets;
        for (long page = 1; page < Info_entries; ++page) {
            const std::string word = get_IM_stub(page);
            SCOPED_TRACE(word);
            EXPECT_EQ(file_existsX(nullptr, nullptr, (word + ".txt").c_str()), 1);
            Image_str* image = load_imageX((word + ".SPI").c_str(), 0);
            ASSERT_NE(image, nullptr);
            EXPECT_LE(image->width, kExploreBox);
            EXPECT_LE(image->height, kExploreBox);
            EXPECT_GT(lit_share(*image), 0.1);
            free_imageX(image);
        }
    }
    free_im_stuff();
    Info_entries = Info_index = 0;
    EXPECT_GE(packets, 11u) << "the Sun, the Moon and the planets at least";
    EXPECT_TRUE(fs::exists(data("data3/comment/dso/M31.cmt")));
    EXPECT_TRUE(fs::exists(data("data3/comment/dso/NGC869.cmt")));
    std::ifstream io(data("data2/pmoons/200.txt"));
    std::string title;
    std::getline(io, title);
    EXPECT_EQ(title, "Io");
}

// Every comet and asteroid of the orbit lists loads as File > Load Orbits loads it, under the
// list's title (which the view then centres on), and choosing it again gives the object already
// loaded; every spacecraft file loads as a craft.
TEST_F(BuiltDataLoaders, EveryListedOrbitLoadsUnderItsTitleAndAgainAsTheSameObject)
{
    struct Orbit_list {
        const char* list;
        int folder;
    } const lists[] = {{"data2/genorbs/cometxr.txt", kDirComets}, {"data2/genorbs/astxr.txt", kDirAsteroids}};
    size_t listed = 0;
    for (const Orbit_list& l : lists) {
        std::ifstream in(data(l.list));
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            const size_t blank = line.find(' ');
            ASSERT_NE(blank, std::string::npos) << line;
            const std::string file = line.substr(0, blank) + ".orb", title = line.substr(blank + 1);
            const Orbit_str* first = load_or_find_ss_object(State, Dirs[l.folder], file.c_str());
            ASSERT_NE(first, nullptr) << file << " could not be loaded";
            EXPECT_STREQ(first->label, title.c_str()) << file;
            EXPECT_EQ(load_or_find_ss_object(State, Dirs[l.folder], file.c_str()), first) << file;
            ++listed;
        }
    }
    EXPECT_EQ(listed, orbit_files_) << "every built comet and asteroid is listed";
    EXPECT_EQ(State->gen_object_count, long(listed));
    size_t crafts = 0;
    State->gmt_date.jd100 = 246031000;  // 2024: after every craft's first elements, so no box asks to go back
    for (const auto& entry : fs::directory_iterator(data("data2/genorbs/spccrft"))) {
        const std::string file = entry.path().filename().string();
        EXPECT_NE(load_new_ss_object(State, Dirs[kDirSpacecraft], file.c_str()), nullptr) << file;
        ++crafts;
    }
    EXPECT_GT(crafts, 0u);

    unload_all_gen_ss_objects(State, kGenObjectsSlot);
    unload_all_gen_ss_objects(State, kSpacecraftSlot);
    for (int slot : {kPlanetTracesSlot, kGenTracesSlot, kSecondTracesSlot, kSecondObjectsSlot})
        free_dso_list(slot);
    free_node_chain(kGenObjectsSlot);
    for (long list = 0; list < kListViews; ++list)
        free_lv_listX(0, list, 0);
}
