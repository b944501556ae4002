// The help on a headless desktop: the window table with the program's resources (the help
// dialogs, styles and spacers), folders of the test's own with help files it writes, and the
// help's globals put back afterwards.  Help files are made page by page from pieces of text,
// a piece underlined when it is a link.
#pragma once

#include "Help/HELP.h"
#include "Help/HELP_EDIT.h"
#include "Help/HELP_LAYOUT.h"
#include "Help/HELP_LINKS.h"
#include "Help/HELP_PAGE.h"
#include "Help/HELP_WINDOWS.h"
#include "MacSrc/APPUTILS.h"
#include "MacSrc/STUBS_ITEMS.h"
#include "MacSrc/STUBS_WINDOWS.h"
#include "Support/ImageFiles.h"
#include "Support/WindowTable.h"
#include "Toolbox/Files.h"
#include "Toolbox/ResourceFile.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/IMAGEX.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A piece of a fixture page: text in the body style, or a link, or in the title style.
struct Piece {
    std::string text;
    bool link = false;
    short size = 12;
};

struct Fixture_page {
    short number = 0;
    std::string title;
    std::vector<Piece> pieces;
    std::vector<HyperLinkRec> links;
};

inline Fixture_page page(short number, std::string title, std::vector<Piece> pieces,
                         std::vector<HyperLinkRec> links = {})
{
    return Fixture_page{number, std::move(title), std::move(pieces), std::move(links)};
}

inline HyperLinkRec page_link(short file, short page)
{
    HyperLinkRec link{};
    link.start = -1;
    link.action = 1;
    link.file = file;
    link.page = short(page + kPageIdOffset);
    return link;
}

class HelpTest : public WindowTable {
protected:
    void SetUp() override
    {
        WindowTable::SetUp();
        char pattern[] = "/tmp/vantrel-help-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ / "program" / "docs" / "images");
        std::filesystem::create_directories(root_ / "user");
        SetDefaultFolder(root_ / "program");
        set_user_folderX((root_ / "user").c_str());
        init_dirsX(nullptr);
        bind_window_procs();
        InitModelessDialogs();
        init_custom_itemsX();
        for (Handle* styles : {&gDefaultTextColors, &gReplaceTextColors}) {
            *styles = GetResource(FourCC("styl"), styles == &gDefaultTextColors ? 5002 : 5003);
            if (*styles)
                DetachResource(*styles);
        }
        gHelpCheckEnabled = 0;
        // Help files of no pages, which tests that show pages write anew.
        for (const char* name : {"orvel.hlp", "almanac.hlp", "colours.hlp"})
            write_help_file(name, {});
    }

    void TearDown() override
    {
        close_windowX(State, win::edit_help, 0);
        close_help_windows();
        free_help_histories();
        forget_edit_help_table();
        for (Handle* styles : {&gDefaultTextColors, &gReplaceTextColors}) {
            if (*styles)
                DisposeHandle(*styles);
            *styles = nullptr;
        }
        gHelpCheckEnabled = 0;
        gShowingReturnToHelpMessage = 0;
        free_dirsX();
        SetDefaultFolder({});
        set_user_folderX(nullptr);
        std::filesystem::remove_all(root_);
        WindowTable::TearDown();
    }

    std::filesystem::path program(const std::string& relative) const { return root_ / "program" / relative; }
    std::filesystem::path user(const std::string& relative) const { return root_ / "user" / relative; }

    // Writes help file `name` (orvel.hlp is file 1, almanac.hlp file 2) into the documents folder.
    void write_help_file(const std::string& name, const std::vector<Fixture_page>& pages,
                         const std::filesystem::path& folder = {})
    {
        std::vector<ResourceRecord> records;
        for (const Fixture_page& page : pages) {
            const short id = short(page.number + kPageIdOffset);
            std::string text;
            std::vector<ScrpSTElement> runs;
            for (const Piece& piece : page.pieces) {
                ScrpSTElement run{};
                run.scrpStartChar = SInt32(text.size());
                run.scrpFont = 21;
                run.scrpSize = piece.size;
                run.scrpFace = piece.link ? underline : 0;
                run.scrpColor = piece.link ? RGBColor{0x1A1A, 0x5F5F, 0xB4B4} : RGBColor{0, 0, 0};
                runs.push_back(run);
                text += piece.text;
            }
            StScrpHandle scrap = NewStyleScrap(runs);
            std::span<const UInt8> style_bytes = HandleBytes(scrap);
            records.push_back({FourCC("TEXT"), id, 0, page.title, std::vector<UInt8>(text.begin(), text.end())});
            records.push_back({FourCC("styl"), id, 0, "", std::vector<UInt8>(style_bytes.begin(), style_bytes.end())});
            DisposeHandle(scrap);
            if (!page.links.empty()) {
                std::vector<UInt8> links(page.links.size() * kHyperLinkSize);
                for (size_t k = 0; k < page.links.size(); ++k)
                    encode_hyperlink(page.links[k], std::span<UInt8, kHyperLinkSize>(links.data() + k * kHyperLinkSize,
                                                                                     kHyperLinkSize));
                records.push_back({FourCC("HypL"), id, 0, "", links});
            }
        }
        std::vector<UInt8> image;
        ASSERT_TRUE(EncodeResourceFile(records, image));
        std::filesystem::path path = (folder.empty() ? program("docs") : folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), long(image.size()));
    }

    // A picture file of the help's images folder: a solid picture of the size.
    void write_picture(const std::string& name, int width, int height)
    {
        std::vector<std::uint8_t> bytes(512, 0);
        std::vector<std::uint8_t> picture =
            PictureBytes(width, height, PngFile(width, height, [](int, int) { return 0x336699u; }));
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        std::ofstream(program("docs/images/" + name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }

    static std::string shown_text(TEHandle te)
    {
        return te ? std::string(*(**te).hText, size_t((**te).teLength)) : std::string();
    }

    static HyperLinkRec link_of(Handle table, long index)
    {
        HyperLinkRec link{};
        EXPECT_TRUE(get_hyperlink(table, index, &link)) << "link " << index;
        return link;
    }

    // The point of an offset of window 12's page, in window coordinates: at its character's left
    // edge, `dh` pixels in, half a line up.
    static Point point_in(long offset, short dh)
    {
        Point at = TEGetPoint(short(offset), HelpTEHandle);
        return Point{short(at.v - 6), short(at.h + dh)};
    }

    static short char_width(long offset)
    {
        return short(TEGetPoint(short(offset + 1), HelpTEHandle).h - TEGetPoint(short(offset), HelpTEHandle).h);
    }

    std::filesystem::path root_;
};
