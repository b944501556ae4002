// The texture slots of the globes: one per body, each with the map read from its PCX file and
// room for the polygon the scan converter fills with it; the 8-bit offscreen that textured
// globes are drawn into.  Owns Vell_planets, texstubs and the offscreen DIB_bmi, DIB_buff,
// DIB_RowBytes.
#pragma once

#include "Toolbox/QDOffscreen.h"
#include "Toolbox/Types.h"

#include <array>
#include <cstdint>

struct Vell_vertex {
    double x;            // screen column
    double z;            // always 400
    double y;            // window height minus the screen row
    std::int32_t shade;  // 20.12 fixed point, as u and v
    std::int32_t u;
    std::int32_t v;
};

inline constexpr int Vell_max_vertices = 300;

struct VELL_POLYGON {
    std::int32_t vertex_count = 0;
    double depth = 0;
    const char* stub = nullptr;
    char loaded_name[40] = {};
    std::uint8_t* pixels = nullptr;  // tex_width x tex_height bytes, the picture's top row first
    Handle pixels_handle = nullptr;
    std::int32_t tex_width = 0, tex_height = 0;
    Vell_vertex vertices[Vell_max_vertices] = {};
};

inline constexpr int Vell_slots = 15;
inline constexpr int Ring_texture_slot = 11;
extern std::array<VELL_POLYGON*, Vell_slots> Vell_planets;
extern const std::array<const char*, 12> texstubs;

extern GWorldPtr DIB_bmi;
extern std::uint8_t* DIB_buff;
extern long DIB_RowBytes;

void init_vell_structures();
void load_vell_textures_if_needed();
// The name (no folder, no extension) of the map body `index` wants now.
void vell_map_name(long index, char* name, std::size_t size);
// Reads the map at `path` (else volume + path) into the slot; a map that is missing, of another
// kind or damaged is said once (DamagedFiles.h) and the slot stays without pixels.  0.
int load_vell_texmap(VELL_POLYGON* slot, const char* path, const char* volume);
void free_textmap(short index);
// Releases the scan converter's buffers and the offscreen; with flag 1 every slot's map too.
void free_textmap_stuff(long flag);
void create_dibDC(long width, long height);
long init_texture_polygon(VELL_POLYGON* slot, long count, long depth, const char* name);
void set_texture_polygon_vertex(VELL_POLYGON* slot, long k, long x, long y, long tu, long tv, long shade, long height);
