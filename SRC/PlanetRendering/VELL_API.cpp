/*
 * Keeps the texture maps of the globes and their rings in memory, along with an 8-bit offscreen
 * buffer and the vertices of textured polygons. init_vell_structures must run first, since the
 * loaders work on the slots it allocates. After that load_vell_textures_if_needed compares the map
 * each visible globe wants with the one its slot holds, and replaces it through release and
 * load_vell_texmap. Pixels belong to their slot, and a slot without pixels means that no map is
 * available.
 */
#include "PlanetRendering/VELL_API.h"

#include "Catalogues/DamagedFiles.h"
#include "Catalogues/STATE.h"
#include "MacSrc/GRAPHICS.h"
#include "MacSrc/MYUTILS_WRAPPERS.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/VELL_PCX.h"
#include "PlanetRendering/VELL_POLY.h"
#include "ToolWindows/PI_STAR.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_FILES.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/GUICOREX.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

std::array<VELL_POLYGON*, Vell_slots> Vell_planets{};
const std::array<const char*, 12> texstubs = {"merc", "ven",  "erth", "mars", "jup",  "sat",
                                              "ura",  "nept", "plut", "sun",  "moon", "satring"};
GWorldPtr DIB_bmi = nullptr;
std::uint8_t* DIB_buff = nullptr;
long DIB_RowBytes = 0;

namespace {

// The map's file in the texture folder; none before the folders are known.
std::string texture_path(const char* name)
{
    return Dirs ? std::string(Dirs[kDirTextureMaps]) + name + ".pcx" : std::string();
}

bool map_exists(const char* name)
{
    return file_existsX(nullptr, nullptr, texture_path(name).c_str()) != 0;
}

// A map that cannot be used is said once (not on every pass that retries it); the globe is drawn
// without it.
void report_refused(const char* path, int result)
{
    const File_problem problem = result == Pcx_cannot_open  ? File_problem::missing
                                 : result == Pcx_wrong_kind ? File_problem::wrong_kind
                                                            : File_problem::damaged;
    report_unusable_data_file(path, problem, File_outcome::goes_on_without);
}

// The pointers are cleared, so a second call does nothing. The loaded name is kept, which is why
// the reload test also looks at the pixels.
void release(VELL_POLYGON* slot)
{
    if (!slot || !slot->pixels_handle)
        return;
    GlobalUnlock(slot->pixels_handle);
    GlobalFree(slot->pixels_handle);
    slot->pixels_handle = nullptr;
    slot->pixels = nullptr;
}

void load_ring_map(const Planet_3d_str* p)
{
    // Slot 0 stands for no ring, so a ring map can never be kept there.
    if (p->ring_texture_slot == 0)
        return;
    VELL_POLYGON* ring = Vell_planets[p->ring_texture_slot];
    if (!ring)
        return;
    release(ring);
    load_vell_texmap(ring, texture_path(ring->stub).c_str(), "");
}

}  // namespace

void init_vell_structures()
{
    for (int i = 0; i < Vell_slots; ++i) {
        if (Vell_planets[i])
            continue;
        void* block = mallocX(long(sizeof(VELL_POLYGON)), "vell", 0);
        if (!block)
            continue;
        // The block is raw memory, so the object is constructed in place to give its members their
        // initial values. Slots already filled are skipped, which lets a later call retry those
        // that failed.
        Vell_planets[i] = new (block) VELL_POLYGON{};
        Vell_planets[i]->stub = i < int(texstubs.size()) ? texstubs[i] : nullptr;
    }
}

// Builds stub, cloud digit and detail level, falling back to the cloudless level 2 map when no
// such file exists. A cloudy Earth of apparent size 200 asks for erth_1_2, then erth_0_2. Sizes of
// exactly 300 and 127 take the lower level. The body and slot at index must both exist, as the
// loader checks beforehand.
void vell_map_name(long index, char* name, std::size_t size)
{
    const Planet_3d_str* p = Planet_3d[index];
    const char* stub = Vell_planets[index]->stub;
    if (index == Globe_mercury && Ee == 7) {
        std::snprintf(name, size, "ee_0_3");
        return;
    }
    const int clouds = flag_on(State->flags, globe_flag::show_clouds) && (p->body_flags & Body_has_clouds) ? 1 : 0;
    const int level = p->apparent_size > 300 ? 3 : p->apparent_size > 127 ? 2 : 1;
    std::snprintf(name, size, "%s_%1d_%1d", stub, clouds, level);
    if (!map_exists(name))
        std::snprintf(name, size, "%s_0_2", stub);
}

void load_vell_textures_if_needed()
{
    for (int i = 0; i < Globe_bodies; ++i) {
        VELL_POLYGON* slot = Vell_planets[i];
        const Planet_3d_str* p = Planet_3d[i];
        if (!slot || !p)
            continue;
        if (!(p->body_flags & Body_visible)) {
            release(slot);
            if (p->ring_texture_slot != 0)
                release(Vell_planets[p->ring_texture_slot]);
            continue;
        }
        char name[40];
        vell_map_name(i, name, sizeof name);
        // The name holds the cloud digit and the level, so a change of either forces a reload. A
        // failed load leaves no pixels and is therefore tried again on the next pass.
        if (slot->pixels && std::strcmp(slot->loaded_name, name) == 0)
            continue;
        release(slot);
        load_vell_texmap(slot, texture_path(name).c_str(), "");
        std::snprintf(slot->loaded_name, sizeof slot->loaded_name, "%s", name);
        load_ring_map(p);
    }
}

// Returns 0 on success and failure alike; the slot's pixels tell which it was. The bare path is
// tried first, then the one with the volume in front.
int load_vell_texmap(VELL_POLYGON* slot, const char* path, const char* volume)
{
    set_dsurfX(win::sky);
    const std::string second = std::string(volume ? volume : "") + path;
    PCX_HEADER header;
    VGA_PAL palette;
    const char* from = path;
    int result = load_pcx_header(path, &header, &palette);
    if (result != Pcx_ok) {
        from = second.c_str();
        result = load_pcx_header(from, &header, &palette);
    }
    if (result != Pcx_ok) {
        report_refused(path, result);
        return 0;
    }
    slot->tex_width = std::int32_t(pcx_width(header));
    slot->tex_height = std::int32_t(pcx_height(header));
    // A map still held is not replaced, so callers that want a new one release the slot first.
    if (slot->pixels)
        return 0;
    Handle block = GlobalAlloc(0, long(slot->tex_width) * slot->tex_height);
    if (!block)
        return 0;
    slot->pixels_handle = block;
    slot->pixels = reinterpret_cast<std::uint8_t*>(GlobalLock(block));
    result = load_pcx(from, slot->tex_width, slot->tex_height, slot->pixels, &palette);
    if (result != Pcx_ok) {
        report_refused(path, result);
        // A partly read map is dropped, so the slot ends up empty and not with damaged pixels.
        release(slot);
    }
    return 0;
}

void free_textmap(short index)
{
    if (index >= 0 && index < Vell_slots)
        release(Vell_planets[index]);
}

void free_textmap_stuff(long flag)
{
    free_bufs();
    if (DIB_bmi)
        MyDisposeGWorld(&DIB_bmi, __FILE__, __LINE__);
    // This pointer leads into the offscreen world's own pixels, so it must go when that world
    // does.
    DIB_buff = nullptr;
    DIB_RowBytes = 0;
    if (flag & 1)
        for (VELL_POLYGON* slot : Vell_planets)
            release(slot);
}

void create_dibDC(long width, long height)
{
    const Rect bounds{0, 0, short(height), short(width)};
    if (MyNewGWorld(&DIB_bmi, 8, &bounds, gOffColors, nullptr, 0, 3, __FILE__, __LINE__) != 0 || !DIB_bmi)
        return;
    PixMapHandle pixels = GetGWorldPixMap(DIB_bmi);
    // The pixels stay locked, since DIB_buff keeps their address for later use.
    LockPixels(pixels);
    DIB_buff = reinterpret_cast<std::uint8_t*>(GetPixBaseAddr(pixels));
    // The top two bits of a pixel map's row bytes are flags, so they are masked off.
    DIB_RowBytes = GetPixRowBytes(pixels) & 0x3FFF;
}

long init_texture_polygon(VELL_POLYGON* slot, long count, long depth, const char* name)
{
    slot->vertex_count = std::int32_t(count);
    slot->depth = double(depth);
    if (!name)
        return 1;
    return load_vell_texmap(slot, texture_path(name).c_str(), "");
}

void set_texture_polygon_vertex(VELL_POLYGON* slot, long k, long x, long y, long tu, long tv, long shade, long height)
{
    if (k < 0 || k >= Vell_max_vertices)
        return;
    Vell_vertex& v = slot->vertices[k];
    v.x = double(x);
    v.z = 400.0;
    // Flips the axis, so y grows upwards from the bottom edge.
    v.y = double(height - y);
    v.shade = std::int32_t(shade * 4096);
    // Texture coordinates are fixed point with 4096 to the texel. Taking 1 off keeps the far edge
    // inside the map: 256 in a map 256 wide gives 1048575, which is still texel 255. The slot's
    // map size must be set before this call.
    v.u = std::int32_t(std::clamp<long>(tu, 0, slot->tex_width) * 4096 - 1);
    v.v = std::int32_t(std::clamp<long>(tv, 0, slot->tex_height) * 4096 - 1);
}
