// The body renderer of the ray tracer.  The sample rows are shared out in bands among worker
// threads; the calling thread is one of them and alone polls the Escape key and a resize of the
// sky window, before each of its rows, whether or not the progress window is open (the progress
// bar is updated only while it is).

#include "PlanetRendering/SW_PLANET.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_BODY.h"
#include "PlanetRendering/SW_CAMERA.h"
#include "PlanetRendering/SW_GAS.h"
#include "PlanetRendering/SW_MAPS.h"
#include "PlanetRendering/SW_RING.h"
#include "PlanetRendering/SW_VECTOR.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "Toolbox/QDOffscreen.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/COMPLIBX_TEXT.h"
#include "WindowSystem/COMPLIBX_TIME.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>
#include <vector>

// Renders one body with its ring and atmosphere into the frame's image planes. RenderPlanet moves
// the camera into the body, ring and gas frames, finds the part of the screen they cover, takes
// buffers and files, and lets the workers run. Each worker samples rows of grid corners and builds
// a pixel row from every two neighbouring ones. Workers share read-only inputs and a few atomics,
// and each has its own pair of sample rows. XRES, YRES and the output planes must be ready before
// the call, and the resources are given back only after all workers have joined.
long XRES = 0;
long YRES = 0;
Handle hRed = nullptr, hGreen = nullptr, hBlue = nullptr;

namespace {

constexpr int Progress_message = 287;

// A work buffer from the host allocator: two rows of XRES + 3 records for each band worker.
template <typename Sample>
struct Row_block {
    Handle handle = nullptr;
    Sample* base = nullptr;

    bool allocate(long columns, long workers)
    {
        // Each worker owns two neighbouring rows in this one block, so no locking is needed while
        // sampling.
        handle = GlobalAlloc(0, static_cast<long>(2 * workers * columns * sizeof(Sample)));
        return handle != nullptr;
    }
    bool lock()
    {
        base = reinterpret_cast<Sample*>(GlobalLock(handle));
        return base != nullptr;
    }
    // unlock_all calls this for blocks that were never allocated too, with the handle still null.
    void release() { sw_release_handle(handle); }
};

// The previous and the current sample row of one worker; they swap roles after every row.
template <typename Sample>
struct Two_rows {
    Sample* previous = nullptr;
    Sample* current = nullptr;

    // Worker 2 gets rows 4 and 5 of the block. A block that was not allocated, as for a body
    // without a ring, gives null rows, which are not touched because has_ring and has_gas guard
    // their use.
    void take(const Row_block<Sample>& block, long columns, long worker)
    {
        previous = block.base ? block.base + 2 * worker * columns : nullptr;
        current = previous ? previous + columns : nullptr;
    }
    void swap() { std::swap(previous, current); }
};

void mark_no_hit(Body_sample* row, long n)
{
    for (long c = 0; c < n; ++c)
        row[c] = Body_sample{Sample_none, {0, 0, 0}, {0, 0, 0}, 0, 1, {0, 0, 0}};
}

void mark_no_hit(Ring_sample* row, long n)
{
    for (long c = 0; c < n; ++c)
        row[c] = Ring_sample{0, -1, 0, 0, 0, 0};
}

void mark_no_hit(Gas_sample* row, long n)
{
    for (long c = 0; c < n; ++c)
        row[c] = Gas_sample{-1, -1, {0, 0, 0}, {0, 0, 0}};
}

// The ray model of a frame from the body-frame camera, look-at and up points.
Ray_model frame_ray(const double camera[3], const double look_at[3], const double up_point[3], const Options* opt)
{
    Ray_model r{};
    // CameraModel gets up as a direction, while the callers carry a point. Subtracting the camera
    // after the transformation removes the translation of the frame.
    const double up[3] = {up_point[0] - camera[0], up_point[1] - camera[1], up_point[2] - camera[2]};
    CameraModel(camera, look_at, up, opt->half_fov_x, opt->half_fov_y, r.D, r.H, r.V);
    for (int k = 0; k < 3; ++k)
        r.P[k] = camera[k];
    return r;
}

// Transforms the three points and builds the model anew in the target frame. Depths from the body,
// ring and gas models are compared directly when compositing, so the three must measure depth
// alike.
Ray_model ray_in(const Matrix34 m, const double camera[3], const double look_at[3], const double up_point[3],
                 const Options* opt)
{
    double c[3], l[3], u[3];
    transform_point34(m, camera, c);
    transform_point34(m, look_at, l);
    transform_point34(m, up_point, u);
    return frame_ray(c, l, u, opt);
}

struct Locked_planes {
    Handle handles[3];
    Image_planes planes{};
};

// 0 when the three output planes are locked; else the failure has been reported.
long lock_output(Options* opt, Locked_planes& out)
{
    const bool floats = opt->float_planes == 1;
    static const char* const float_errors[3] = {"Cannot Lock Redf", "Cannot Lock Greenf", "Cannot Lock Bluef"};
    static const char* const byte_errors[3] = {"Cannot Lock Redb", "Cannot Lock Greenb", "Cannot Lock Blueb"};
    const Handle handles[3] = {floats ? hRed : opt->red_plane, floats ? hGreen : opt->green_plane,
                               floats ? hBlue : opt->blue_plane};
    out.planes.floats = floats;
    for (int c = 0; c < 3; ++c) {
        Ptr p = GlobalLock(handles[c]);
        if (!p) {
            // Unlocks only the planes already locked, then clears the handles so that unlock_all
            // does not unlock them a second time.
            for (int k = 0; k < c; ++k)
                GlobalUnlock(out.handles[k]);
            out.handles[0] = out.handles[1] = out.handles[2] = nullptr;
            opt->message = floats ? float_errors[c] : byte_errors[c];
            opt->status = Sw_error;
            return 1;
        }
        out.handles[c] = handles[c];
        if (floats)
            out.planes.f[c] = reinterpret_cast<float*>(p);
        else
            out.planes.b[c] = reinterpret_cast<unsigned char*>(p);
    }
    return 0;
}

// Everything one call of RenderPlanet holds. The pointers start as null and are set when their
// resource is locked; unlock_all relies on that to undo a pass that stopped halfway.
struct Pass {
    PlanetType* planet = nullptr;
    Options* opt = nullptr;
    bool has_ring = false, has_gas = false;
    long workers = 1;
    Ray_model body_ray{}, ring_ray{}, gas_ray{};
    Screen_box body{}, ring{}, gas{};
    Row_chords body_chords{}, gas_chords{};
    Row_block<Body_sample> data1;
    Row_block<Ring_sample> rdata1;
    Row_block<Gas_sample> gdata1;
    unsigned char *sRed = nullptr, *sGreen = nullptr, *sBlue = nullptr, *cRed = nullptr, *cGreen = nullptr,
                  *cBlue = nullptr, *bump = nullptr;
    float* ring_table = nullptr;
    Locked_planes output{};
};

long fail(Options* opt, const char* text)
{
    opt->message = text;
    opt->status = Sw_error;
    return 1;
}

template <typename Sample>
long allocate_rows(Options* opt, Row_block<Sample>& rows, long columns, long workers, const char* no_memory,
                   const char* no_lock)
{
    if (!rows.allocate(columns, workers))
        return fail(opt, no_memory);
    if (!rows.lock())
        return fail(opt, no_lock);
    // Marks both rows of every worker, so a column that is never sampled reads as a miss rather
    // than as raw memory.
    mark_no_hit(rows.base, 2 * workers * columns);
    return 0;
}

// Stops at the first failure without undoing anything; RenderPlanet calls unlock_all on success
// and failure alike. A row needs at least XRES + 1 records, since pixel x also reads corner x + 1.
long take_resources(Pass& p)
{
    const long columns = XRES + 3;
    if (allocate_rows(p.opt, p.data1, columns, p.workers, "Cannot allocate planet memory",
                      "Cannot lock planet memory!"))
        return 1;
    if (p.has_ring &&
        allocate_rows(p.opt, p.rdata1, columns, p.workers, "Cannot allocate ring memory", "Cannot lock ring memory!"))
        return 1;
    if (p.has_gas &&
        allocate_rows(p.opt, p.gdata1, columns, p.workers, "Cannot allocate gas memory", "Cannot lock gas memory!"))
        return 1;
    if (LoadImages(p.planet, p.opt, &p.sRed, &p.sGreen, &p.sBlue, &p.cRed, &p.cGreen, &p.cBlue, &p.bump))
        return 1;
    if (lock_output(p.opt, p.output))
        return 1;
    if (p.has_ring && LoadRing(p.planet, p.opt, &p.ring_table))
        return 1;
    return 0;
}

// Called once per pass, also when nothing was taken. Maps and ring table are unlocked only if
// their pointer was set, and the body is handed to sw_free_planet last, after its planes are
// unlocked.
void unlock_all(Pass& p)
{
    PlanetType* planet = p.planet;
    if (p.ring_table)
        GlobalUnlock(planet->ring_profile);
    if (p.sRed)
        for (Handle h : planet->surface_planes)
            GlobalUnlock(h);
    if (p.cRed)
        for (Handle h : planet->cloud_planes)
            GlobalUnlock(h);
    if (p.bump)
        GlobalUnlock(planet->bump_plane);
    for (Handle h : p.output.handles)
        GlobalUnlock(h);
    p.data1.release();
    p.rdata1.release();
    p.gdata1.release();
    sw_free_planet(planet);
}

// The progress bar and the two ways out of a pass: 0 go on, 1 Escape, 2 the sky window was
// resized.
long poll_row(const ObjectType* object, long done, long rows)
{
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    GetGWorld(&port, &device);
    // A pass of a single sample row has a row difference of 0, hence the divisor of 1.
    const long percent = done / (rows > 0 ? rows : 1);
    const bool shown = win_open(win::progress);
    if (shown) {
        char text[256];
        std::snprintf(text, sizeof text, "%s %s", message_line(Progress_message), localize_name(object->name));
        set_progress_itemX(win::progress, 2, percent, text);
    }
    long outcome = 0;
    // Escape is tested before the resize, so it wins when both happen. Other events are let
    // through only when the pass goes on.
    if (is_key_pressedX(27)) {
        if (shown) {
            set_progress_itemX(win::progress, 2, percent, "aborting");
            sleepX(2);
        }
        outcome = 1;
    } else if (star_window_resized()) {
        outcome = 2;
    } else {
        yieldX();
    }
    SetGWorld(port, device);
    gGWorldIsNull = device == nullptr;
    return outcome;
}

// What every worker of a pass shares: the samplers' inputs, the rows to do and the way to stop.
struct Row_work {
    Pass* pass;
    Body_pass body;
    Ring_pass ring;
    long first_row, last_row;
    int ring_first, ring_last;
    long band_rows;  // all the rows in one band when a single thread does them
    std::atomic<long> next_band;
    std::atomic<long> rows_done{0};
    std::atomic<bool> stop{false};
};

// The sample rows of one worker.
struct Worker_rows {
    Two_rows<Body_sample> body;
    Two_rows<Ring_sample> ring;
    Two_rows<Gas_sample> gas;

    void swap()
    {
        body.swap();
        ring.swap();
        gas.swap();
    }
};

// The current row was the previous one before the swap and still holds old hits. The samplers fill
// only the columns or rows their shape covers, so the rest must be reset to misses.
void mark_current_row(const Pass& p, Worker_rows& w)
{
    mark_no_hit(w.body.current, XRES + 1);
    if (p.has_ring)
        mark_no_hit(w.ring.current, XRES + 1);
    if (p.has_gas)
        mark_no_hit(w.gas.current, XRES + 1);
}

void sample_row(const Row_work& work, Worker_rows& w, long r)
{
    const Pass& p = *work.pass;
    // Sample rows lie on pixel edges: row 0 is v = -1 and row YRES is v = 1, so with YRES 400 row
    // 100 is -0.5. Body and gas narrow their columns for each row, while the ring uses one range
    // for the whole pass.
    const double v = 2.0 * r / YRES - 1;
    mark_current_row(p, w);
    if (p.body.vmin <= v && v <= p.body.vmax)
        sample_body_row(work.body, v, row_columns(p.body_chords, v, static_cast<int>(XRES), false), w.body.current);
    if (p.has_ring && p.ring.vmin <= v && v <= p.ring.vmax)
        sample_ring_row(work.ring, v, work.ring_first, work.ring_last, w.ring.current);
    if (p.has_gas && p.gas.vmin <= v && v <= p.gas.vmax)
        sample_gas_row(p.gas_ray, p.planet->gas.radius, v, row_columns(p.gas_chords, v, static_cast<int>(XRES), true),
                       static_cast<int>(XRES), w.gas.current);
}

void build_output_row(const Row_work& work, const Worker_rows& w, long row)
{
    const Pass& p = *work.pass;
    const double limit = p.opt->blend_limit;
    for (long x = 0; x < XRES; ++x) {
        // Pixel x lies between corners x and x + 1 of the two sample rows. The order is previous
        // then current at x, followed by the same two at x + 1.
        const Body_sample* bc[4] = {&w.body.previous[x], &w.body.current[x], &w.body.previous[x + 1],
                                    &w.body.current[x + 1]};
        // The ring starts with depth -1, which compositing takes as no ring.
        Pixel_layers layers{body_pixel(work.body, bc), {-1, 0, 0, {0, 0, 0}}, p.has_ring};
        if (p.has_ring) {
            const Ring_sample* rc[4] = {&w.ring.previous[x], &w.ring.current[x], &w.ring.previous[x + 1],
                                        &w.ring.current[x + 1]};
            layers.ring = ring_pixel(work.ring, rc);
        }
        const long index = x + XRES * row;
        if (p.has_gas) {
            const Gas_sample* gc[4] = {&w.gas.previous[x], &w.gas.current[x], &w.gas.previous[x + 1],
                                       &w.gas.current[x + 1]};
            composite_with_gas(p.output.planes, index, layers, gc, *p.planet, limit);
        } else {
            composite_plain(p.output.planes, index, layers, limit);
        }
    }
}

// A band of sample rows [first, last] builds output rows first - 1 .. last - 1.  A band that
// does not start the pass first samples the row above it again, so every output row is built
// from the same two sample rows whichever band or worker builds it: the picture does not depend
// on the number of workers.
void run_band(Row_work& work, Worker_rows& w, long first, long last, bool polls, const ObjectType* object,
              long& outcome)
{
    const Pass& p = *work.pass;
    // The first row of the pass has no sampled row above it, so its upper neighbour counts as a
    // miss. Later bands replace this by sampling the row above: band 16 to 31 samples row 15 again
    // and builds output rows 15 to 30.
    mark_no_hit(w.body.previous, XRES + 1);
    if (p.has_ring)
        mark_no_hit(w.ring.previous, XRES + 1);
    if (p.has_gas)
        mark_no_hit(w.gas.previous, XRES + 1);
    if (first > work.first_row) {
        sample_row(work, w, first - 1);
        w.swap();
    }
    for (long r = first; r <= last; ++r) {
        // Stop is looked at once per row, so the other workers finish the row they are on before
        // leaving.
        if (work.stop.load(std::memory_order_relaxed))
            return;
        if (polls) {
            outcome = poll_row(object, 100 * work.rows_done.load(), work.last_row - work.first_row);
            if (outcome) {
                work.stop = true;
                return;
            }
        }
        sample_row(work, w, r);
        // Sample row 0 is the top edge of the picture and has no pixel row above it. It is still
        // swapped in as the upper corners of output row 0.
        if (r > 0)
            build_output_row(work, w, r - 1);
        w.swap();
        ++work.rows_done;
    }
}

constexpr long Band_rows = 16;

// Takes bands until none is left or the pass is stopped; the worker that polls is the caller's.
void run_worker(Row_work& work, long worker, bool polls, const ObjectType* object, long& outcome)
{
    const Pass& p = *work.pass;
    const long columns = XRES + 3;
    Worker_rows w;
    w.body.take(p.data1, columns, worker);
    w.ring.take(p.rdata1, columns, worker);
    w.gas.take(p.gdata1, columns, worker);
    while (!work.stop.load(std::memory_order_relaxed)) {
        // The atomic add gives a band to exactly one worker, and no two bands build the same
        // output row, so pixels are written without locks.
        const long first = work.next_band.fetch_add(work.band_rows);
        if (first > work.last_row)
            return;
        run_band(work, w, first, std::min(first + work.band_rows - 1, work.last_row), polls, object, outcome);
    }
}

long run_rows(Pass& p, ObjectType* object, const Screen_box& rect)
{
    PlanetType* planet = p.planet;
    // Maps the box from -1..1 to sample rows. With YRES 400, vmin -0.5 gives row 100 and vmin -1.2
    // gives -40, held to 0. The upper bound is YRES itself, because YRES pixel rows have YRES + 1
    // edges.
    const long first_row = std::max(static_cast<long>(std::trunc((rect.vmin + 1) / 2 * YRES)), 0L);
    const long last_row = std::min(static_cast<long>(std::trunc((rect.vmax + 1) / 2 * YRES)), YRES);
    // Columns are rounded outwards so the ring's edge is not cut. The range comes from the union
    // of all boxes and may be wider than the ring.
    const int ring_first = std::max(static_cast<int>(std::floor((rect.umin + 1) / 2 * XRES)), 0);
    const int ring_last = std::min(static_cast<int>(std::ceil((rect.umax + 1) / 2 * XRES)), static_cast<int>(XRES));

    const double origin[3] = {0, 0, 0};
    double sun_point[3], sun[3];
    // The Sun is the origin of the outer coordinates, brought here into the body frame. A body
    // exactly at the origin gets a zero direction instead of a division by zero.
    transform_point34(planet->matrix, origin, sun_point);
    const double length = std::sqrt(dot3(sun_point, sun_point));
    for (int k = 0; k < 3; ++k)
        sun[k] = length > 0 ? sun_point[k] / length : 0;
    Body_pass body{planet, p.opt, p.body_ray, {sun[0], sun[1], sun[2]}, {}, {}, static_cast<int>(XRES)};
    ring_sun_direction(planet, sun_point, body.ring_sun);
    body.maps = {p.sRed, p.sGreen, p.sBlue, p.cRed, p.bump, p.ring_table};
    Ring_pass ring{planet,       p.opt,
                   &p.ring_ray,  {body.ring_sun[0], body.ring_sun[1], body.ring_sun[2]},
                   p.ring_table, static_cast<int>(XRES)};

    // A single worker takes the whole range as one band, which avoids sampling any row twice.
    const long band_rows = p.workers > 1 ? Band_rows : last_row - first_row + 1;
    Row_work work{&p, body, ring, first_row, last_row, ring_first, ring_last, band_rows, first_row};
    long outcome = 0;
    std::vector<std::thread> helpers;
    // run_worker needs somewhere to put an outcome, but only a polling worker writes it. The
    // helpers get a slot of their own and the result is that of the calling thread.
    std::vector<long> unused(static_cast<size_t>(p.workers));
    for (long k = 1; k < p.workers; ++k)
        helpers.emplace_back(run_worker, std::ref(work), k, false, object, std::ref(unused[static_cast<size_t>(k)]));
    run_worker(work, 0, true, object, outcome);
    // The helpers hold references to work and unused, so they must end before this function
    // returns, also after Escape or a resize.
    for (std::thread& t : helpers)
        t.join();
    return outcome;
}

// Zero or less means automatic.
long Worker_count = 0;

// The workers of a pass of `rows` sample rows: one per core unless set, never more than bands.
long workers_for(long rows)
{
    long n = Worker_count;
    // The core count may be reported as 0, which becomes 1, and the automatic choice stops at 16.
    // A count that was set is not held to 16, only to the number of bands: 400 rows allow 400 / 16
    // + 1 = 26 workers.
    if (n <= 0)
        n = std::clamp(static_cast<long>(std::thread::hardware_concurrency()), 1L, 16L);
    return std::clamp(rows / Band_rows + 1, 1L, n);
}

}  // namespace

void sw_set_workers(long count)
{
    Worker_count = count;
}

long RenderPlanet(void* window, void*, ObjectType* object, Options* opt)
{
    Pass p;
    PlanetType* planet = object->planet;
    p.planet = planet;
    p.opt = opt;
    // The minimum is written back into the body itself, so it remains after the call.
    if (planet->radius < 1e-5)
        planet->radius = 1e-5;
    p.has_ring = planet->ring_outer > 0;
    p.has_gas = planet->gas.radius > 0 && opt->gas_on;

    double camera[3], look_at[3], up_point[3];
    transform_point34(planet->matrix, opt->eye, camera);
    transform_point34(planet->matrix, opt->look_at, look_at);
    transform_point34(planet->matrix, opt->up_point, up_point);
    p.body_ray = frame_ray(camera, look_at, up_point, opt);
    p.body = body_box(p.body_ray, planet->radius);
    p.body_chords = body_chords(p.body_ray, planet->radius);
    Screen_box rect = Empty_box;
    if (p.has_gas) {
        // gas_matrix and ring_matrix start from body coordinates, so they take the camera points
        // already moved into the body frame, not those of the options.
        p.gas_ray = ray_in(planet->gas_matrix, camera, look_at, up_point, opt);
        p.gas = atmosphere_box(p.gas_ray, planet->gas.radius);
        p.gas_chords = atmosphere_chords(p.gas_ray, planet->gas.radius);
        rect = box_union(rect, p.gas);
    }
    if (p.has_ring) {
        p.ring_ray = ray_in(planet->ring_matrix, camera, look_at, up_point, opt);
        p.ring = ring_box(p.ring_ray, planet->ring_outer);
        rect = box_union(rect, p.ring);
    }
    rect = box_union(rect, p.body);
    PrintF(window, object->name);

    long result = 0;
    // A body entirely off the screen takes no buffers and reads no files. The worker count has to
    // be settled before take_resources, since it sets the size of the row blocks.
    if (box_meets_screen(rect)) {
        p.workers = workers_for(YRES);
        if (take_resources(p))
            result = 1;
        else
            result = run_rows(p, object, rect);
    }
    // run_rows has joined its threads by now, so nothing still uses the planes and tables.
    unlock_all(p);
    if (result)
        return result;
    // A failure or Escape has already returned 1 and a resize 2. A pass that ran through still
    // gives 1 if the status is no longer Sw_rendering.
    return opt->status == Sw_rendering ? 0 : 1;
}
