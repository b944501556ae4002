// The ray-traced view (see SW_VIEW.h).  An aborted or failed frame leaves the ray-traced mode,
// so the sky shows the globes again instead of starting the same frame at every redraw; a
// failure's message (which names the missing file) is shown once.

#include "PlanetRendering/SW_VIEW.h"

#include "Astronomy/Frames.h"
#include "Catalogues/STATE.h"
#include "PlanetRendering/PLTRNDR1.h"
#include "PlanetRendering/P_MOONS.h"
#include "PlanetRendering/SW_DISPLAY.h"
#include "PlanetRendering/SW_RENDER.h"
#include "SkyDisplay/STARWIN.h"
#include "WindowSystem/COLORX.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_MEMORY.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/MISC_UTL.h"
#include "WindowSystem/NEWMENUS_STATE.h"

#include <cstdio>
#include <string>

namespace {

constexpr double Obliquity = 0.4091386;
constexpr double Degrees = 57.29577951;
constexpr double Units_per_au = 4647781.5;
constexpr double Half_turn = 3.141592653589793;
constexpr double Quarter_turn = 1.5707963267948966;
constexpr short Moon_id = 2;
constexpr Flag_bit Show_clouds{7, 0x0001};

// The Moon's pole circles the ecliptic's: its record follows it, as the globes do.
void follow_pole(PlanetType* p, const Planet_3d_str& record)
{
    p->pole_z_angle = static_cast<float>(record.pole_ra - Half_turn);
    p->pole_y_angle = static_cast<float>(Quarter_turn - record.pole_dec);
}

void set_map(char (&field)[30], const char* path)
{
    std::snprintf(field, sizeof field, "%s", path);
}

// Venus under its clouds or without them; the Earth with its cloud map or none.
void choose_clouds(const State_str* state)
{
    const bool clouds = flag_on(state->flags, Show_clouds);
    if (Venus_sw)
        set_map(Venus_sw->surface_map, clouds ? ":data3:textmaps:venuss" : ":data3:textmaps:venus_nc");
    if (Earth) {
        set_map(Earth->cloud_map, clouds ? ":data3:textmaps:earthc" : "");
        Earth->cloud_amount = clouds ? 1.0f : 0.0f;
    }
}

void place_camera(const State_str* state, Options* opt, long width, long height)
{
    std::int32_t x = 0, y = 0, z = 0;
    convert_hcoords_to_rect(-state->vp_l, state->vp_b, static_cast<std::int32_t>(state->vp_r * Units_per_au), &x, &y,
                            &z);
    const double eye[3] = {double(x), -double(y), double(z)};
    const Long_point_str up_in{0, 0, 50000};
    Long_point_str up{};
    transform_3d_point(&up_in, &up, Om);
    const double up_step[3] = {double(up.x), double(up.y), double(up.z)};

    opt->half_fov_x = static_cast<float>(state->field_of_view * Degrees * 0.5);
    opt->half_fov_y = opt->half_fov_x * height / width / 0.95;

    double m[3][3];
    Long_point_str look{100000, 0, 0}, turned{};
    calc_rot_matrix(m, 0, state->center_dec, 0);
    transform_3d_point(&look, &turned, m);
    calc_rot_matrix(m, 0, 0, state->center_ra);
    transform_3d_point(&turned, &look, m);
    calc_rot_matrix(m, -Obliquity, 0, 0);
    transform_3d_point(&look, &turned, m);
    const double d[3] = {double(turned.x), -double(turned.y), double(turned.z)};
    for (int k = 0; k < 3; ++k) {
        opt->eye[k] = eye[k];
        opt->up_point[k] = eye[k] + up_step[k];
        opt->look_at[k] = eye[k] + d[k];
    }
}

// A failure is told once: the same message again (the next frame of a movie, say) says nothing.
void tell_failure(State_str* state, const char* message)
{
    static std::string last_told;
    if (!message || !*message || last_told == message)
        return;
    last_told = message;
    error_requesterX(state, message, nullptr, kRequesterOkOnly, win::sky);
}

// The globes in the picture's place, and the ray-traced mode left.
void back_to_globes(State_str* state)
{
    clear_flag(state->flags, flag::sw_planets_pending);
    weave_3d_planets(state, state->display.draw_win);
    consistify_menusX(state);
}

void take_outcome(State_str* state, Options* opt, long window)
{
    switch (opt->status) {
    case Sw_frame_done:
        opt->status = Sw_outcome_taken;
        sw_DisplayImage(nullptr, nullptr, opt, window, 0, 0);
        if (win_open(win::progress))
            close_windowX(state, win::progress, 1);
        break;
    case Sw_error:
        opt->status = Sw_outcome_taken;
        if (win_open(win::progress))
            close_windowX(state, win::progress, 1);
        tell_failure(state, opt->message);
        back_to_globes(state);
        break;
    case Sw_rendering:
        opt->status = Sw_outcome_taken;
        back_to_globes(state);
        break;
    default: break;
    }
}

}  // namespace

void render_sw_planets(State_str* state, long win, long extra)
{
    zz(1);
    render_24(state, win, extra);
    ColorPalette_reinitialized = 1;
    zz(0);
}

void render_24(State_str* state, long window, long)
{
    static long old_w = -1, old_h = -1;
    if (is_window_an_icon(win::sky))
        return;
    clear_flag(state->flags, flag::planets_3d);
    set_flag(state->flags, flag::sw_planets_pending);
    Win_specs specs{};
    get_window_specsX(&specs, window, 2);
    if (specs.width != old_w || specs.height != old_h)
        init_sw_render(specs.width, specs.height);
    Options* opt = SolarOptions;
    if (!opt)
        return;
    choose_clouds(state);
    opt->status = Sw_ready;
    place_camera(state, opt, specs.width, specs.height);
    init_sw_planet_locations(state);
    CGrafPtr surface = get_drawsurfX(window);
    sw_Render(surface, surface, opt, SolarSystem, 0);
    take_outcome(state, opt, window);
    set_flag(state->flags, flag::planets_3d);
    opt->status = Sw_idle;
    old_w = specs.width;
    old_h = specs.height;
}

void init_sw_render(long width, long height)
{
    static bool firsttime = true;
    long flags = Sw_init_bodies;
    if (!SolarOptions) {
        SolarOptions = static_cast<Options*>(mallocX(static_cast<long>(sizeof(Options)), "so", 1));
        if (!SolarOptions)
            return;
        flags |= Sw_init_options;
    }
    sw_SolarInit(width, height, SolarOptions, flags);
    if (firsttime) {
        for (auto& row : Om)
            for (double& v : row)
                v = 0;
        calc_rot_matrix(Om, Obliquity, 0, 0);
        firsttime = false;
    }
}

void init_sw_planet_locations(State_str* state)
{
    for (ObjectType* node = SolarSystem; node; node = node->next) {
        if (node->type != 1 || node->id <= 0)
            continue;
        PlanetType* p = node->planet;
        const Planet_3d_str* record = get_3d_attrs(node->id, nullptr);
        set_planet_rotation(state, -node->id);
        Long_point_str at{};
        get_planet_xyz(node->id, &at);
        if (node->id == Moon_id && record)
            follow_pole(p, *record);
        IdentityMatrix(p->matrix);
        OffsetMatrix(p->matrix, -double(at.x), double(at.y), -double(at.z));
        RotateMatrixX(p->matrix, -Obliquity);
        RotateMatrixZ(p->matrix, p->pole_z_angle);
        RotateMatrixY(p->matrix, p->pole_y_angle);
        // The pole angles leave the body's x axis a quarter turn east of the node of its equator;
        // the globes' spin counts from a quarter turn west of it, so the maps, whose first column
        // is the prime meridian, need the spin less half a turn.
        const float spin = record ? static_cast<float>((record->spin - Half_turn) * Degrees) : 0.0f;
        RotateMatrixZ(p->matrix, spin / Degrees);
    }
}

void build_sw_prefs_window(State_str*, long) {}

void init_sw_prefs_window(State_str*, long) {}

long process_sw_prefs_window(State_str*, Message_str*, long)
{
    return 0;
}
