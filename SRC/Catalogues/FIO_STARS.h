// The star catalogue: stars as integer vectors on the star sphere sorted into a 10 x 10 x 10
// grid of cells (Ic_stars), and the table of the brightest stars (Bright_stars), loaded from
// ic_stars.bin.  Owns Ic_stars and Bright_stars.  Read by the star layers, the all-sky chart,
// the sky-tonight panorama and precession.
#pragma once

#include <cstdint>

constexpr int kStarCells = 1000;
constexpr int kBrightStars = 135;
constexpr uint32_t kFirstStarId = 100000;
constexpr uint8_t kBrightStarCode = 64;  // cell copy of a star drawn from Bright_stars

struct Ic_star_str {
    int16_t x, y, z;
    int16_t aux;  // as the file gives it
    uint8_t mag_code;
    int16_t screen_y;
    uint32_t id;
    int16_t panorama_x, panorama_y;  // the sky-tonight panorama's place of the star
};

struct Ic_cell_str {
    int16_t count;
    int16_t stored;
    Ic_star_str* stars;
    // The least and greatest x, y and z of the stars as they lie now (bound_ic_cells): precession
    // turns them in place, out of the cell their first place filed them in.  A cell not bounded
    // may hold stars anywhere.
    int16_t low[3] = {-32768, -32768, -32768};
    int16_t high[3] = {32767, 32767, 32767};
};

extern Ic_cell_str** Ic_stars;
extern Ic_star_str Bright_stars[kBrightStars];

// The cell of a star-sphere vector: each component / 5120 + 4, truncated toward zero.
int ic_star_cell(int x, int y, int z);
// Bounds each cell of the index (kStarCells entries, null for an empty cell) by its stars.
void bound_ic_cells(Ic_cell_str** cells);
// Loads the catalogue; the number of stars, 0 when the file is missing, of another kind, holds
// no stars, ends before the stars its cell table counts or breaks its format (each reported by
// the file's path; then nothing stays loaded).
long load_ic_stars(const char* path);
