// The movie controller of the Movie Toolbox (Movies.h): the movie's frames in a window's port,
// a control bar beneath them (play/pause, a step back and a step forward, a position slider
// with its knob) and the playing clock on the tick count.  Owns no globals.
#include "MovieInternal.h"

#include "QDOffscreen.h"
#include "Windows.h"

#include <algorithm>
#include <cstring>

namespace {

// From the left edge the bar holds play (22 pixels), step back (16), step forward (16), a gap of 8
// and then the slider, which so begins 62 pixels in.
constexpr short kBarHeight = 16;
constexpr short kPlayWidth = 22;
constexpr short kStepWidth = 16;
constexpr short kSliderGap = 8;
constexpr short kKnobWidth = 8;
constexpr UInt32 kUnitsPerTick = 10;  // 600 media units a second, 60 ticks

constexpr RGBColor kBarFace{56000, 56000, 56000};
constexpr RGBColor kBarEdge{30000, 30000, 30000};
constexpr RGBColor kInk{8000, 8000, 8000};
constexpr RGBColor kTrack{40000, 40000, 40000};
constexpr RGBColor kKnob{46000, 50000, 60000};

// The parts of the bar.
enum class Bar_part { none, play, step_back, step_forward, slider };

}  // namespace

// The movie and the port belong to the caller and must outlive their use here; the record owns
// just the world. MCDoAction and MCIsPlayerEvent refuse to run while the port is null, so the
// helpers below use it unchecked.
struct ControllerRecord {
    Movie movie = nullptr;
    CGrafPtr port = nullptr;
    Rect box{};  // the movie in the port
    bool playing = false;
    bool keys = false;
    // The playing clock: play_from is the movie time at tick play_tick, and play_on adds the ticks
    // passed since. play sets both together.
    UInt32 play_tick = 0;
    TimeValue play_from = 0;
    // Index of the frame on display. show changes it after a successful decode, so a failed one
    // leaves the old number.
    long shown = 0;
    GWorldPtr world = nullptr;  // the frame shown, for the copies to the port
};

namespace {

Rect bar_of(const ControllerRecord& mc)
{
    return Rect{mc.box.bottom, mc.box.left, short(mc.box.bottom + kBarHeight), mc.box.right};
}

Rect part_rect(const ControllerRecord& mc, Bar_part part)
{
    const Rect bar = bar_of(mc);
    const short left = bar.left;
    switch (part) {
    case Bar_part::play: return Rect{bar.top, left, bar.bottom, short(left + kPlayWidth)};
    case Bar_part::step_back:
        return Rect{bar.top, short(left + kPlayWidth), bar.bottom, short(left + kPlayWidth + kStepWidth)};
    case Bar_part::step_forward:
        return Rect{bar.top, short(left + kPlayWidth + kStepWidth), bar.bottom,
                    short(left + kPlayWidth + 2 * kStepWidth)};
    case Bar_part::slider: {
        short from = short(left + kPlayWidth + 2 * kStepWidth + kSliderGap);
        // A narrow movie still gets a slider one pixel wider than the knob, so the span in
        // draw_slider stays at 1 or more. In a bar from 0 to 320 the slider runs from 62 to 312.
        short to = std::max<short>(short(from + kKnobWidth + 1), short(bar.right - kSliderGap));
        return Rect{bar.top, from, bar.bottom, to};
    }
    case Bar_part::none: break;
    }
    return Rect{};
}

Bar_part part_at(const ControllerRecord& mc, Point where)
{
    for (Bar_part part : {Bar_part::play, Bar_part::step_back, Bar_part::step_forward, Bar_part::slider})
        if (Rect r = part_rect(mc, part); PtInRect(where, &r))
            return part;
    return Bar_part::none;
}

long last_frame(const ControllerRecord& mc)
{
    return std::max<long>(GetMovieFrameCount(mc.movie) - 1, 0);
}

TimeValue time_of(const ControllerRecord& mc, long frame)
{
    const auto& times = mc.movie->frame_times;
    // An index outside the list is brought to its nearest end; an empty list gives time 0.
    return times.empty() ? 0 : times[size_t(std::clamp(frame, 0L, long(times.size()) - 1))];
}

long frame_at(const ControllerRecord& mc, TimeValue t)
{
    const auto& times = mc.movie->frame_times;
    // Finds the first frame that starts after t and takes the one before it. With starts 0, 60 and
    // 120, t = 59 gives frame 0 and t = 60 gives frame 1; a time before the first start gives 0.
    auto after = std::upper_bound(times.begin(), times.end(), t);
    return std::max<long>(long(after - times.begin()) - 1, 0);
}

// Draws with the controller's port current, putting the caller's port back.
class In_port {
public:
    explicit In_port(CGrafPtr port)
    {
        GetPort(&saved_);
        SetPort(port);
    }
    ~In_port() { SetPort(saved_); }
    In_port(const In_port&) = delete;
    In_port& operator=(const In_port&) = delete;

private:
    GrafPtr saved_ = nullptr;
};

void triangle(short left, short top, short height, bool pointing_right)
{
    // Between OpenPoly and ClosePoly the lines are recorded, not drawn. Two sides are enough, as
    // filling closes the upright third one. The colour is the port's current one.
    PolyHandle poly = OpenPoly();
    const short tip = short(left + height / 2);
    if (pointing_right) {
        MoveTo(left, top);
        LineTo(tip, short(top + height / 2));
        LineTo(left, short(top + height));
    } else {
        MoveTo(tip, top);
        LineTo(left, short(top + height / 2));
        LineTo(tip, short(top + height));
    }
    ClosePoly();
    PaintPoly(poly);
    KillPoly(poly);
}

void draw_button_face(const Rect& r)
{
    RGBForeColor(&kBarFace);
    PaintRect(&r);
    RGBForeColor(&kBarEdge);
    MoveTo(short(r.right - 1), r.top);
    LineTo(short(r.right - 1), short(r.bottom - 1));
}

void draw_play(const ControllerRecord& mc)
{
    const Rect r = part_rect(mc, Bar_part::play);
    draw_button_face(r);
    RGBForeColor(&kInk);
    const short top = short(r.top + 4), left = short(r.left + 8);
    if (mc.playing) {
        Rect bar1{top, left, short(top + 8), short(left + 2)};
        Rect bar2{top, short(left + 4), short(top + 8), short(left + 6)};
        PaintRect(&bar1);
        PaintRect(&bar2);
    } else {
        triangle(left, short(top - 1), 10, true);
    }
}

void draw_step(const ControllerRecord& mc, Bar_part part)
{
    const Rect r = part_rect(mc, part);
    draw_button_face(r);
    RGBForeColor(&kInk);
    const bool forward = part == Bar_part::step_forward;
    const short top = short(r.top + 4);
    // The upright bar stands just beyond the triangle's tip: forward, the tip is at 8 and the bar
    // at 9 from the button's left; back, the tip is at 6 and the bar at 4.
    const short left = short(r.left + (forward ? 4 : 6));
    triangle(left, top, 8, forward);
    Rect bar{top, short(forward ? left + 5 : left - 2), short(top + 9), short(forward ? left + 6 : left - 1)};
    PaintRect(&bar);
}

void draw_slider(const ControllerRecord& mc)
{
    const Rect r = part_rect(mc, Bar_part::slider);
    Rect room{r.top, short(r.left - kSliderGap), r.bottom, short(r.right + kSliderGap)};
    RGBForeColor(&kBarFace);
    PaintRect(&room);
    const short middle = short((r.top + r.bottom) / 2);
    Rect track{short(middle - 1), r.left, short(middle + 2), r.right};
    RGBForeColor(&kTrack);
    PaintRect(&track);
    const TimeValue end = std::max<TimeValue>(mc.movie->end_time, 1);
    // The last frame starts before the movie ends, so its start time would leave the knob short of
    // the right end. Stopped there, the knob goes to the end; a movie of one frame keeps it at the
    // left.
    const TimeValue now = mc.shown >= last_frame(mc) && !mc.playing && mc.shown > 0 ? end : time_of(mc, mc.shown);
    const long span = r.right - r.left - kKnobWidth;
    // The multiplication comes first to keep precision. With a slider from 62 to 312 the span is
    // 242, and time 120 of 180 puts the knob's left edge at 62 + 161 = 223.
    const short at = short(r.left + span * std::min<TimeValue>(now, end) / end);
    Rect knob{short(r.top + 2), at, short(r.bottom - 2), short(at + kKnobWidth)};
    RGBForeColor(&kKnob);
    PaintRect(&knob);
    RGBForeColor(&kInk);
    FrameRect(&knob);
}

void draw_bar(const ControllerRecord& mc)
{
    const Rect bar = bar_of(mc);
    RGBForeColor(&kBarFace);
    PaintRect(&bar);
    draw_play(mc);
    draw_step(mc, Bar_part::step_back);
    draw_step(mc, Bar_part::step_forward);
    draw_slider(mc);
    RGBForeColor(&kBarEdge);
    MoveTo(bar.left, bar.top);
    LineTo(short(bar.right - 1), bar.top);
    // The port is left with black ink, not with the caller's colour: QuickDraw's CopyBits tints
    // its copy with the fore colour, so the next draw_frame needs black.
    const RGBColor black{0, 0, 0};
    RGBForeColor(&black);
}

void draw_frame(const ControllerRecord& mc)
{
    const Movie movie = mc.movie;
    PixMapHandle pixels = GetGWorldPixMap(mc.world);
    const long row_bytes = GetPixRowBytes(pixels);
    char* base = GetPixBaseAddr(pixels);
    // Before a decode has filled the buffer the sizes differ and the world keeps what it had. Rows
    // are copied singly because the world's rows may be longer than width × 4 bytes.
    if (movie->pixels.size() == size_t(movie->width) * size_t(movie->height))
        for (int row = 0; row < movie->height; ++row)
            std::memcpy(base + row * row_bytes, movie->pixels.data() + size_t(row) * size_t(movie->width),
                        size_t(movie->width) * 4);
    Rect from{0, 0, movie->height, movie->width};
    CopyBits(GetPortBitMapForCopyBits(mc.world), GetPortBitMapForCopyBits(mc.port), &from, &mc.box, srcCopy, nullptr);
}

void draw_all(const ControllerRecord& mc)
{
    In_port in(mc.port);
    draw_frame(mc);
    draw_bar(mc);
}

// Shows frame k; false (playing stopped) when it does not decode.
bool show(ControllerRecord& mc, long k)
{
    // Stepping past either end shows the frame at that end again.
    k = std::clamp(k, 0L, last_frame(mc));
    if (!DecodeMovieFrame(mc.movie, k)) {
        mc.playing = false;
        SetMoviesError(codecErr);
        return false;
    }
    mc.shown = k;
    draw_all(mc);
    return true;
}

void play(ControllerRecord& mc, bool on)
{
    // Starting on the last frame plays the movie again from the beginning.
    if (on && mc.shown >= last_frame(mc))
        show(mc, 0);
    mc.playing = on;
    // The clock restarts at the shown frame's own start, so time spent paused does not count.
    mc.play_from = time_of(mc, mc.shown);
    mc.play_tick = TickCount();
    In_port in(mc.port);
    draw_bar(mc);
}

void step(ControllerRecord& mc, long frames)
{
    // Cleared before show, because the bar drawn there takes the button's picture and the knob's
    // place from it.
    mc.playing = false;
    show(mc, mc.shown + frames);
}

// Moves on to the frame the clock has reached; at the end the movie stops on its last frame.
void play_on(ControllerRecord& mc)
{
    if (!mc.playing)
        return;
    // The time is worked out from the start of play, not added up call by call, so late calls skip
    // frames and do not slow the movie. From 300, 30 ticks later gives 300 + 30 × 10 = 600.
    const TimeValue now = mc.play_from + TimeValue((TickCount() - mc.play_tick) * kUnitsPerTick);
    if (now >= mc.movie->end_time) {
        // Stopping comes before the drawing so that the knob lands at the end and the play
        // triangle returns, even if the last frame is already on display.
        mc.playing = false;
        if (mc.shown != last_frame(mc))
            show(mc, last_frame(mc));
        else
            draw_all(mc);
        return;
    }
    if (long k = frame_at(mc, now); k != mc.shown)
        show(mc, k);
}

// Follows the knob while the button is held.
void track_slider(ControllerRecord& mc, Point where)
{
    const Rect r = part_rect(mc, Bar_part::slider);
    const long span = std::max<long>(r.right - r.left - kKnobWidth, 1);
    mc.playing = false;
    for (;;) {
        // Half the knob's width is taken off so that the knob centres on the pointer; beyond the
        // ends it stays at the end.
        const long offset = std::clamp<long>(where.h - r.left - kKnobWidth / 2, 0, span);
        // With a span of 242 and an end time of 180, offset 121 gives time 90, and the frame
        // covering it is shown. The full span gives the end time and so the last frame.
        const long k = frame_at(mc, TimeValue(offset * mc.movie->end_time / span));
        if (k != mc.shown && !show(mc, k))
            return;
        // The button is tested after the first move, so a short click also sets the position.
        if (!StillDown())
            break;
        // GetMouse answers in the current port's coordinates, the ones the slider's rectangle
        // uses.
        In_port in(mc.port);
        GetMouse(&where);
    }
    In_port in(mc.port);
    // Needed when the press changed no frame: playing has stopped, and the button must show it.
    draw_bar(mc);
}

bool press(ControllerRecord& mc, const EventRecord& event)
{
    WindowPtr window = GetWindowFromPort(mc.port);
    WindowPtr hit = nullptr;
    // The click must be in the content of this controller's own window, not covered by another;
    // event.where is global until converted below.
    if (!window || FindWindow(event.where, &hit) != inContent || hit != window)
        return false;
    Point where = event.where;
    {
        In_port in(mc.port);
        GlobalToLocal(&where);
    }
    if (PtInRect(where, &mc.box)) {
        play(mc, !mc.playing);
        return true;
    }
    switch (part_at(mc, where)) {
    case Bar_part::play: play(mc, !mc.playing); return true;
    case Bar_part::step_back: step(mc, -1); return true;
    case Bar_part::step_forward: step(mc, 1); return true;
    case Bar_part::slider: track_slider(mc, where); return true;
    case Bar_part::none: break;
    }
    // A click on the bar's bare parts does nothing but still counts as taken, so the program does
    // not handle it too.
    const Rect bar = bar_of(mc);
    return PtInRect(where, &bar);
}

bool key(ControllerRecord& mc, const EventRecord& event)
{
    if (!mc.keys || FrontWindow() != GetWindowFromPort(mc.port))
        return false;
    switch (UInt8(event.message & charCodeMask)) {
    case kSpaceCharCode: play(mc, !mc.playing); return true;
    case kLeftArrowCharCode: step(mc, -1); return true;
    case kRightArrowCharCode: step(mc, 1); return true;
    default: return false;
    }
}

bool update(ControllerRecord& mc, const EventRecord& event)
{
    WindowPtr window = GetWindowFromPort(mc.port);
    // An update event carries its window in the message; those of other windows are left to the
    // program.
    if (!window || reinterpret_cast<WindowPtr>(uintptr_t(event.message)) != window)
        return false;
    // BeginUpdate empties the update region and limits drawing to it. Without the pair around the
    // drawing the same update event would keep coming back.
    BeginUpdate(window);
    draw_all(mc);
    EndUpdate(window);
    return true;
}

}  // namespace

MovieController NewMovieController(Movie movie, const Rect* movieRect, long)
{
    // A movie being written has no frames to read back, and the helpers rely on there being at
    // least one.
    if (!movie || !movieRect || movie->codecs.writing || movie->frame_times.empty()) {
        SetMoviesError(invalidMovie);
        return nullptr;
    }
    auto* mc = new ControllerRecord{.movie = movie};
    // Just the top-left corner of movieRect counts; the movie is shown at its own size.
    mc->box = Rect{movieRect->top, movieRect->left, short(movieRect->top + movie->height),
                   short(movieRect->left + movie->width)};
    // The world is 32 bits deep because draw_frame copies four-byte pixels into it.
    Rect bounds{0, 0, movie->height, movie->width};
    if (NewGWorld(&mc->world, 32, &bounds, nullptr, nullptr, 0) != noErr) {
        delete mc;
        SetMoviesError(memFullErr);
        return nullptr;
    }
    // Starts on the frame the movie last decoded, which its pixels still hold; decoded is negative
    // when there is none.
    mc->shown = std::max<long>(movie->decoded, 0);
    SetMoviesError(noErr);
    return mc;
}

void DisposeMovieController(MovieController controller)
{
    if (!controller)
        return;
    DisposeGWorld(controller->world);
    delete controller;
}

ComponentResult MCSetControllerPort(MovieController controller, CGrafPtr port)
{
    if (!controller || !port)
        return paramErr;
    controller->port = port;
    return noErr;
}

ComponentResult MCGetControllerBoundsRect(MovieController controller, Rect* bounds)
{
    if (!controller || !bounds)
        return paramErr;
    *bounds = controller->box;
    // The bar lies below the movie's box and is counted in the bounds.
    bounds->bottom = short(bounds->bottom + kBarHeight);
    return noErr;
}

ComponentResult MCDoAction(MovieController controller, short action, void* params)
{
    if (!controller || !controller->port)
        return paramErr;
    ControllerRecord& mc = *controller;
    switch (action) {
    case mcActionPlay:
    // The parameter is the number itself, not a pointer: 0 pauses, another value plays.
    case mcActionPrerollAndPlay: play(mc, reinterpret_cast<intptr_t>(params) != 0); return noErr;
    case mcActionStep: step(mc, long(reinterpret_cast<intptr_t>(params))); return noErr;
    case mcActionGoToTime:
        // Here the parameter does point to a TimeValue, so null is refused.
        if (!params)
            return paramErr;
        mc.playing = false;
        return show(mc, frame_at(mc, *static_cast<TimeValue*>(params))) ? ComponentResult(noErr)
                                                                        : ComponentResult(codecErr);
    case mcActionSetKeysEnabled: mc.keys = params != nullptr; return noErr;
    default: return paramErr;
    }
}

ComponentResult MCIsPlayerEvent(MovieController controller, const EventRecord* event)
{
    if (!controller || !controller->port || !event)
        return 0;
    ControllerRecord& mc = *controller;
    bool taken = false;
    switch (event->what) {
    case updateEvt: taken = update(mc, *event); break;
    case mouseDown: taken = press(mc, *event); break;
    case keyDown:
    case autoKey: taken = key(mc, *event); break;
    default: break;
    }
    // The clock advances here, after events of whatever kind. The program must keep passing
    // events, null events too, or a playing movie stands still.
    play_on(mc);
    return taken ? 1 : 0;
}

ComponentResult MCGetControllerInfo(MovieController controller, long* flags)
{
    if (!controller || !flags)
        return paramErr;
    *flags = controller->playing ? mcInfoIsPlaying : 0;
    return noErr;
}
