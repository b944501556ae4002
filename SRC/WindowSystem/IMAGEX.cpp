// Images: pictures found by name, as image files (the picture finder) or in their folder
// forms read after the file's 512-byte header, drawn into rectangles of a surface.  No globals.
#include "WindowSystem/IMAGEX.h"

#include "MacSrc/MYUTILS.h"
#include "ToolWindows/FSI.h"
#include "Toolbox/Memory.h"
#include "Toolbox/Resources.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a name into a picture handle and draws it. load_imageX asks the picture finder, then looks
// for a file on disk, then takes the fallback resource if allowed, and wraps the result in a
// record that free_imageX releases. load_and_show_image_rectX does the whole round in one call:
// load, clip, draw according to the flags, free. The bitmap-style drawing calls all end in
// dib_NoPalBlt, which draws into the current port, so the surface has to be selected beforehand.
// The palette functions read a bitmap header byte by byte.
constexpr long kPictureFileHeader = 512;
constexpr short kFallbackPicture = 197;
constexpr int kVolumePrefix = 8;
constexpr long kBitmapInfoSize = 40;
constexpr long kLogicalPaletteVersion = 768;

// The name with its bitmap suffix swapped (.BMP and .SBM, either case); empty when it has none.
std::string alternative_name(const std::string& name)
{
    // The two tables pair by index and keep the case: "moon.BMP" gives "moon.SBM". The suffix is
    // matched anywhere in the name, not just at its end.
    static const char* const kFrom[] = {".BMP", ".bmp", ".SBM", ".sbm"};
    static const char* const kTo[] = {".SBM", ".sbm", ".BMP", ".bmp"};
    for (int i = 0; i < 4; ++i)
        if (size_t at = name.find(kFrom[i]); at != std::string::npos)
            return std::string(name).replace(at, 4, kTo[i]);
    return {};
}

std::string device(int n)
{
    // Before Devs exists the prefix is empty, so names are tried without a volume.
    return Devs ? std::string(Devs[n]) : std::string();
}

// The first of the name's folder forms that exists, opened: the name, ":" + name (unless it
// starts at the program folder already) and the volume prefix + name, then the same for the
// alternative name.
FILE* open_picture_file(const char* name)
{
    if (FILE* file = fopenX(name, "rb"))
        return file;
    std::string plain(name);
    const bool from_program_folder = plain.starts_with(":");
    // With the prefix "Vol", the name "moon.BMP" gives the forms "moon.BMP", ":moon.BMP" and
    // "Vol:moon.BMP", then the same three with .SBM. The name ":moon.BMP" already has its colon
    // and gives two forms for each suffix.
    const std::string prefix = device(kVolumePrefix) + (from_program_folder ? "" : ":");
    std::vector<std::string> forms;
    for (const std::string& form : {plain, alternative_name(plain)}) {
        if (form.empty())
            continue;
        forms.push_back(form);
        if (!from_program_folder)
            forms.push_back(":" + form);
        // With an empty prefix and a leading colon this form would equal the first, so it is left
        // out.
        if (prefix + form != form)
            forms.push_back(prefix + form);
    }
    for (const std::string& form : forms) {
        // The first form that exists decides the search: if none of its three paths opens, the
        // result is null and later forms are not tried.
        if (!file_existsX(nullptr, nullptr, form.c_str()))
            continue;
        for (const std::string& tried : {form, device(0) + form, device(kVolumePrefix) + form})
            if (FILE* file = fopenX(tried.c_str(), "rb"))
                return file;
        return nullptr;
    }
    return nullptr;
}

// The picture after the file's 512-byte header, or null for a file of 512 bytes or less or a
// short read.
PicHandle read_picture(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return nullptr;
    long length = std::ftell(file);
    // A failed ftell gives -1, which this length test also rejects. A file of 10512 bytes leaves
    // 10000 for the picture.
    if (length <= kPictureFileHeader || std::fseek(file, kPictureFileHeader, SEEK_SET) != 0)
        return nullptr;
    Handle data = NewHandle(length - kPictureFileHeader);
    if (!data)
        return nullptr;
    size_t wanted = size_t(length - kPictureFileHeader);
    if (std::fread(*data, 1, wanted, file) != wanted) {
        DisposeHandle(data);
        return nullptr;
    }
    return reinterpret_cast<PicHandle>(data);
}

PicHandle fallback_picture()
{
    PicHandle picture = GetPicture(kFallbackPicture);
    // A resource picture belongs to the Resource Manager; detaching it makes it an ordinary handle
    // that free_imageX can dispose of.
    if (picture)
        DetachResource(reinterpret_cast<Handle>(picture));
    return picture;
}

UInt32 le32(const UInt8* at)
{
    // Building the value from single bytes gives the same result on any host byte order and needs
    // no alignment.
    return UInt32(at[0]) | (UInt32(at[1]) << 8) | (UInt32(at[2]) << 16) | (UInt32(at[3]) << 24);
}

long palette_color_count(UInt32 used, int bits)
{
    // A count in the header wins; zero means the full table for the depth. Depths such as 24 have
    // no table and give 0.
    if (used)
        return long(used);
    switch (bits) {
    case 4: return 16;
    case 8: return 256;
    case 1: return 2;
    default: return 0;
    }
}

}  // namespace

Image_str* load_imageX(const char* name, long fallback)
{
    PicHandle picture = nullptr;
    if (name && name[0]) {
        Str255 pascal_name{};
        Copy2Pstr(name, pascal_name);
        picture = GetThePicture(pascal_name, nullptr, Devs ? Devs[kVolumePrefix] : nullptr, nullptr);
    }
    // The disk is searched only when the finder has nothing; a null or empty name goes straight to
    // the fallback.
    if (!picture && name && name[0]) {
        if (FILE* file = open_picture_file(name)) {
            picture = read_picture(file);
            std::fclose(file);
        }
    }
    if (!picture && fallback)
        picture = fallback_picture();
    if (!picture)
        return nullptr;
    auto* image = static_cast<Image_str*>(mallocX(sizeof(Image_str), "image struct", 0));
    if (!image) {
        // No record owns the picture yet, so it must be released here.
        KillPicture(picture);
        return nullptr;
    }
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    image->picture = picture;
    image->width = short(frame.right - frame.left);
    image->height = short(frame.bottom - frame.top);
    image->x_scale = 1.0;
    image->y_scale = 1.0;
    return image;
}

void free_imageX(Image_str* image)
{
    if (!image)
        return;
    KillPicture(image->picture);
    free_X(image);
}

long load_and_show_image_rectX(long surface, const char* name, Rect* rect, long flags)
{
    set_dsurfX(surface);
    // The size is taken before centring changes rect, and the clip below also uses the original
    // rectangle.
    long w = rect->right - rect->left, h = rect->bottom - rect->top;
    // The frame is drawn before loading, so it appears even when the picture cannot be loaded.
    if (flags & 4) {
        Beveled_box_attrs_str frame;
        init_bbox_attrs(&frame, 15, 19, 64, 64, -2, 3);
        draw_beveled_box(surface, rect->left, rect->top, w, h, &frame);
    }
    Image_str* image = load_imageX(name, 0);
    if (!image)
        return 0;
    set_window_cliprectX(surface, rect->left, rect->top, w, h);
    // A picture 300 high in a rectangle 200 high gives a skip of 100: it is drawn 100 pixels
    // higher and the clip hides its first 100 rows.
    long skip = image->height > h ? image->height - h : 0;
    // Centring moves the origin and keeps the rectangle's size: left 10, width 200 and a picture
    // 100 wide give left 60 and right 260. A larger picture gets a negative offset and is cut on
    // both sides by the clip, so no rows need skipping.
    if (flags & 16) {
        rect->left = short(rect->left + (w - image->width) / 2);
        rect->right = short(rect->left + w);
        rect->top = short(rect->top + (h - image->height) / 2);
        rect->bottom = short(rect->top + h);
        skip = 0;
    }
    PicHandle picture = image->picture;
    // Stretching wins when flags 2 and 1 are both set; with neither, nothing is drawn but the
    // result is still 1.
    if (flags & 2) {
        if (flags & 8)
            StretchDibBlt(nullptr, rect->left, rect->top, w, h, picture, 0, 0);
        else
            dib_NoPalStretchBlt(nullptr, rect->left, rect->top, w, h, picture, 0, 0);
    } else if (flags & 1) {
        // A picture taller than the rectangle shows its bottom rows: its top rows are skipped.
        long top = rect->top - skip;
        if (flags & 8)
            DibBltOV(surface, rect->left, top, image->width, image->height, picture, 0, skip, 0, 8);
        else
            dib_NoPalBlt(nullptr, rect->left, top, image->width, image->height, picture, 0, skip);
    }
    free_imageX(image);
    unset_window_cliprectX(surface);
    return 1;
}

long dib_NoPalBlt(HDC, long x, long y, long w, long h, PicHandle picture, long, long)
{
    // A Rect lists top, left, bottom, right, so y comes before x. DrawPicture scales the picture's
    // frame to fit it.
    Rect into{short(y), short(x), short(y + h), short(x + w)};
    DrawPicture(picture, &into);
    return 1;
}

long dib_NoPalStretchBlt(HDC dc, long x, long y, long w, long h, PicHandle picture, long sx, long sy)
{
    return dib_NoPalBlt(dc, x, y, w, h, picture, sx, sy);
}

long StretchDibBlt(HDC dc, long x, long y, long w, long h, PicHandle picture, long sx, long sy)
{
    dib_CreatePalette(reinterpret_cast<Handle>(picture));
    return dib_NoPalStretchBlt(dc, x, y, w, h, picture, sx, sy);
}

long DibBltOV(long surface, long x, long y, long w, long h, PicHandle picture, long sx, long sy, long, long flags)
{
    set_dsurfX(surface);
    if (flags & 8) {
        dib_CreatePalette(reinterpret_cast<Handle>(picture));
        set_dsurfX(surface);
    }
    return dib_NoPalBlt(nullptr, x, y, w, h, picture, sx, sy);
}

HPALETTE dib_CreatePalette(Handle bitmap)
{
    if (!bitmap || !*bitmap)
        return 0;
    // The span points into the handle's block and MakePalette allocates memory, so the block is
    // locked to keep it from moving meanwhile.
    HLock(bitmap);
    std::span<const UInt8> bytes = HandleBytes(bitmap);
    HPALETTE palette = MakePalette(bytes.data(), long(bytes.size()));
    HUnlock(bitmap);
    return palette;
}

HPALETTE MakePalette(const UInt8* header, long size)
{
    // The size test comes first because the fields read below reach up to byte 35 of the header.
    if (!header || size < kBitmapInfoSize || le32(header) != UInt32(kBitmapInfoSize))
        return 0;
    int bits = header[14] | (header[15] << 8);
    long count = palette_color_count(le32(header + 32), bits);
    // More than 256 colours are refused, and the table must lie within the data: 256 colours need
    // 40 + 1024 = 1064 bytes. A missing table is accepted only at 24 bits.
    if (count > 256 || (count > 0 && kBitmapInfoSize + count * 4 > size) || (count == 0 && bits != 24))
        return 0;
    auto* palette = static_cast<LOGPALETTE*>(mallocX(sizeof(LOGPALETTE), "palette", 0));
    if (!palette)
        return 0;
    palette->palVersion = kLogicalPaletteVersion;
    palette->palNumEntries = UInt16(count ? count : 256);
    for (long i = 0; i < palette->palNumEntries; ++i) {
        PALETTEENTRY& entry = palette->palPalEntry[i];
        if (count) {
            // Table entries are stored blue, green, red, so the bytes are taken in reverse.
            const UInt8* quad = header + kBitmapInfoSize + 4 * i;
            entry = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
        } else {
            // Without a table a fixed colour cube is made, with 8 reds, 8 greens and 4 blues.
            // Entry 100 is (128, 128, 64) and entry 255 is (224, 224, 192).
            entry = PALETTEENTRY{UInt8((i % 8) * 32), UInt8(((i / 8) % 8) * 32), UInt8((i / 64) * 64), 0};
        }
    }
    HPALETTE made = CreatePalette(palette);
    free_X(palette);
    return made;
}
