// The frame renderer (see SW_RENDER.h).

#include "PlanetRendering/SW_RENDER.h"

#include "Catalogues/INIT_MESSAGES.h"
#include "Catalogues/STATE.h"
#include "MacSrc/STUBS_EVENTS.h"
#include "MacSrc/STUBS_MOVIES.h"
#include "MacSrc/STUBS_WINCALLS.h"
#include "PlanetRendering/SW_FLARE.h"
#include "PlanetRendering/SW_PLANET.h"
#include "SkyDisplay/STARWIN_WINDOW.h"
#include "ToolWindows/MovieControlWindow.h"
#include "Toolbox/QDOffscreen.h"
#include "WindowSystem/COMPLIBX_DRAW.h"
#include "WindowSystem/ERRORX.h"
#include "WindowSystem/GUICOREX.h"
#include "WindowSystem/GUICOREX_MESSAGES.h"
#include "WindowSystem/GUICOREX_WINDOWS.h"
#include "WindowSystem/GUIMISCX_SURFACES.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int No_memory_message = 335;

// Always returns 1, so a caller can pass the failure on in its own return statement. The status
// set here is what stops the driver from treating the frame as done.
long fail(Options* opt, const char* text)
{
    opt->message = text;
    opt->status = Sw_error;
    return 1;
}

void no_memory_requester()
{
    if (State)
        error_requesterX(State, message_line(No_memory_message), nullptr, kRequesterOkOnly, win::sky);
}

// 0 when the three byte planes are allocated and cleared.
long clear_byte_planes(Options* opt, long n)
{
    Handle* planes[3] = {&opt->red_plane, &opt->green_plane, &opt->blue_plane};
    for (Handle* h : planes)
        *h = GlobalAlloc(0, n);
    // All three allocations are tried before the test, so one release through sw_FreeImage covers
    // whichever of them succeeded.
    if (!opt->red_plane || !opt->green_plane || !opt->blue_plane) {
        sw_FreeImage(opt);
        no_memory_requester();
        return fail(opt, "Not enough byte memory for image!");
    }
    static const char* const lock_errors[3] = {"Cannot Lock Redb", "Cannot Lock Greenb", "Cannot Lock Blueb"};
    for (int c = 0; c < 3; ++c) {
        Ptr p = GlobalLock(*planes[c]);
        if (!p)
            return fail(opt, lock_errors[c]);
        std::memset(p, 0, static_cast<size_t>(n));
        GlobalUnlock(*planes[c]);
    }
    return 0;
}

// 0 when hRed, hGreen and hBlue hold n floats of 0 each.
long clear_float_planes(Options* opt, long n)
{
    Handle* planes[3] = {&hRed, &hGreen, &hBlue};
    static const char* const no_memory[3] = {"Not enough float memory for red!", "Not enough float memory for green!",
                                             "Not enough float memory for blue!"};
    static const char* const lock_errors[3] = {"Cannot Lock Redf", "Cannot Lock Greenf", "Cannot Lock Bluef"};
    for (int c = 0; c < 3; ++c) {
        *planes[c] = GlobalAlloc(0, n * static_cast<long>(sizeof(float)));
        // Planes already obtained are left allocated here, because sw_Render calls finish_frame
        // after a failure too, and that releases all three.
        if (!*planes[c]) {
            if (c > 0)
                no_memory_requester();
            return fail(opt, no_memory[c]);
        }
        auto* f = reinterpret_cast<float*>(GlobalLock(*planes[c]));
        if (!f)
            return fail(opt, lock_errors[c]);
        for (long k = 0; k < n; ++k)
            f[k] = 0.0f;
        GlobalUnlock(*planes[c]);
    }
    return 0;
}

// The sign of type is the progress mark of a frame: positive is pending, negative is finished.
// Negating only the negative ones makes a repeated call harmless.
void mark_all_pending(ObjectType* list)
{
    for (ObjectType* node = list; node; node = node->next)
        if (node->type < 0)
            node->type = -node->type;
}

// The scene point that the body's matrix maps to the origin: -R^T t.
double distance2_from_eye(const ObjectType* node, const Options* opt)
{
    const Matrix34& m = node->planet->matrix;
    double d2 = 0;
    for (int j = 0; j < 3; ++j) {
        double c = 0;
        // The transpose stands in for the inverse, which holds only while the matrix is a pure
        // rotation plus an offset. With no rotation and an offset of (-5, 0, 0) the centre comes
        // out at (5, 0, 0).
        for (int i = 0; i < 3; ++i)
            c -= m[i][j] * m[i][3];
        d2 += (c - opt->eye[j]) * (c - opt->eye[j]);
    }
    return d2;
}

// Scans the whole list anew for each body, comparing squared distances since only their order
// matters. On a tie the earlier node wins, and null means that nothing is left to draw.
ObjectType* farthest_pending(ObjectType* list, const Options* opt, long only_id)
{
    ObjectType* chosen = nullptr;
    double best = -1;
    for (ObjectType* node = list; node; node = node->next) {
        if (node->type <= 0 || (only_id != 0 && node->id != only_id))
            continue;
        const double d2 = distance2_from_eye(node, opt);
        if (!chosen || d2 > best) {
            chosen = node;
            best = d2;
        }
    }
    return chosen;
}

void show_progress_window()
{
    if (!State || win_open(win::progress))
        return;
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    // The current port and device are saved and put back around the opening of the window, and
    // gGWorldIsNull is kept in step with each switch. A window already open returns earlier, so
    // the call before each body opens it just once.
    GetGWorld(&port, &device);
    SetGWorld(get_drawsurfX(win::sky), nullptr);
    gGWorldIsNull = 0;
    open_windowX(State, win::progress, win::sky, 2, nullptr);
    SetGWorld(port, device);
    gGWorldIsNull = device == nullptr;
}

// An aborted or failed body ends the frame: the partial picture goes to the front, and a movie
// being recorded takes it as its last frame (the stopped status ends the recording); an
// animation still running then asks for its frame as after a clock step.
void abandon_frame()
{
    sw_status(kRenderingStopped);
    if (!State)
        return;
    close_windowX(State, win::progress, 1);
    if (flag_on(State->flags, flag::copy_to_front))
        copy_backwin_to_frontX(State);
    if (flag_on(State->flags, flag::animating))
        process_movie_control_buttons(State, win::movie, kAnimAddFrame, nullptr);
    // The flag is read afresh after the movie step, so the request goes out only if the animation
    // is still running.
    if (flag_on(State->flags, flag::animating))
        DoAnimItem(&curEvent, kAnimAddFrame);
}

// 0 when every pending body was drawn; 1 when one was aborted or failed.
long body_passes(void* win, void* win2, Options* opt, ObjectType* list, long only_id)
{
    // Drawing from the farthest body inwards lets each nearer one be composited over those behind
    // it.
    for (;;) {
        ObjectType* node = farthest_pending(list, opt, only_id);
        if (!node)
            return 0;
        if (node->type == 1) {
            show_progress_window();
            // Only a result of 1 ends the frame. A result of 2, the sky window resized, counts as
            // drawn and the loop goes on.
            if (RenderPlanet(win, win2, node, opt) == 1) {
                abandon_frame();
                return 1;
            }
        }
        // The negative type takes the body out of the next search; without it the loop would pick
        // the same body for ever. Bodies of a type other than 1 are marked as well, though nothing
        // is drawn for them.
        node->type = -node->type;
        if (only_id != 0)
            return 0;
    }
}

// Turns one float sample into a byte. In plain mode an exact zero stays 0 and other values give at
// least 1, while through the film curve even zero gives 1. The limits are applied before the cast,
// which is undefined for a float outside the byte's range. A plain 0.5 gives 127.5 and rounds to
// 128.
unsigned char film_byte(float v, const Options* opt, bool plain)
{
    if (plain && v == 0.0f)
        return 0;
    const float x = 255.0f * (plain ? v : Film(v, opt->film_contrast, opt->film_gamma, opt->film_exposure));
    if (x <= 1)
        return 1;
    if (x > 255)
        return 255;
    return static_cast<unsigned char>(x + 0.5f);
}

// The float planes through the film curve into the byte planes.
long reduce(Options* opt, long n)
{
    Handle* outputs[3] = {&opt->red_plane, &opt->green_plane, &opt->blue_plane};
    Handle* floats[3] = {&hRed, &hGreen, &hBlue};
    static const char* const out_errors[3] = {"Cannot Lock outr", "Cannot Lock outg", "Cannot Lock outb"};
    static const char* const float_errors[3] = {"Cannot Lock hred", "Cannot Lock hgreen", "Cannot Lock hblue"};
    // With all three settings at 1 the curve would change nothing but the clamping, which
    // film_byte does itself, so Film is skipped.
    const bool plain = opt->film_gamma == 1.0f && opt->film_exposure == 1.0f && opt->film_contrast == 1.0f;
    for (int c = 0; c < 3; ++c) {
        *outputs[c] = GlobalAlloc(0, n);
        if (!*outputs[c])
            return fail(opt, "Not enough memory for output!");
        auto* out = reinterpret_cast<unsigned char*>(GlobalLock(*outputs[c]));
        if (!out)
            return fail(opt, out_errors[c]);
        const auto* in = reinterpret_cast<const float*>(GlobalLock(*floats[c]));
        if (!in) {
            GlobalUnlock(*outputs[c]);
            return fail(opt, float_errors[c]);
        }
        for (long k = 0; k < n; ++k)
            out[k] = film_byte(in[k], opt, plain);
        GlobalUnlock(*outputs[c]);
        // Each float plane goes as soon as its bytes exist. With 4-byte floats the peak is 13
        // bytes a pixel, where holding all six planes would take 15.
        sw_release_handle(*floats[c]);
    }
    return 0;
}

void finish_frame(ObjectType* list)
{
    star_window_resized();
    mark_all_pending(list);
    sw_release_handle(hRed);
    sw_release_handle(hGreen);
    sw_release_handle(hBlue);
}

}  // namespace

// A contrast of 1 leaves the value linear and 2 gives the full S-curve. With contrast 1.5, gamma 2
// and exposure 1, 0.25 becomes 0.5 x 0.25 + 0.5 x 0.156 = 0.203, then its square root, 0.451. The
// range test comes first, so the power never sees a negative base.
float Film(float v, float contrast, float gamma, float exposure)
{
    float x = v * exposure;
    if (x < 0)
        return 0;
    if (x > 1)
        return 1;
    const float k = contrast - 1;
    if (k != 0)
        x = (1 - k) * x + k * x * x * (3 - 2 * x);
    if (gamma != 1)
        x = std::pow(x, 1 / gamma);
    return x;
}

void sw_FreeImage(Options* opt)
{
    sw_release_handle(opt->red_plane);
    sw_release_handle(opt->green_plane);
    sw_release_handle(opt->blue_plane);
}

void sw_Render(void* win, void* win2, Options* opt, ObjectType* list, long only_id)
{
    star_window_resized();
    // The output planes of the last frame live until this point, so whoever shows them must do so
    // before the next call, even one that returns at the status test below.
    sw_FreeImage(opt);
    sw_status(1);
    if (opt->status != Sw_rendering && opt->status != Sw_ready)
        return;
    // This status stays in place if a body pass is aborted, and that is how the view driver tells
    // an abort from a finished or failed frame.
    opt->status = Sw_rendering;
    opt->message = "";
    hRed = hGreen = hBlue = nullptr;
    XRES = opt->width;
    YRES = opt->height;
    const long n = XRES * YRES;
    const bool floats = opt->float_planes != 0;
    if ((floats ? clear_float_planes(opt, n) : clear_byte_planes(opt, n)) == 0) {
        mark_all_pending(list);
        PrintF(win, "Rendering the frame");
        // The order matters: the flare needs all bodies in the planes, and the film curve must
        // come last because it consumes the float planes. The first step that fails skips the rest
        // and leaves the status short of done. Byte planes need no reduction, as the bodies are
        // drawn straight into them.
        if (body_passes(win, win2, opt, list, only_id) == 0 && Flare(opt) == 0 && (!floats || reduce(opt, n) == 0))
            opt->status = Sw_frame_done;
    }
    finish_frame(list);
}
