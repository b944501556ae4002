// The headless back end: no display, a virtual tick clock (gClock) that moves only when the
// program waits or polls (EventInput.cpp holds the rules), input only from the event
// script; the beep and sounds are silent and there is no clipboard.
#include "Toolbox/Backend/Backend.h"

namespace {

// The clock starts a minute in, so that no tick count of the run is 0.
constexpr UInt32 kStartTicks = 3600;

UInt32 gClock = kStartTicks;

bool open_headless(short, short, std::string*)
{
    gClock = kStartTicks;
    return true;
}

void close_headless() {}

UInt32 ticks()
{
    return gClock;
}

void gather_input() {}

void wait_until(UInt32 tick)
{
    if (tick > gClock)
        gClock = tick;
}

void poll_pause()
{
    ++gClock;
}

void present() {}

void flush() {}

UInt32* framebuffer(short, short)
{
    return nullptr;
}

unsigned long presented_frames()
{
    return 0;
}

void set_cursor(const DesktopCursor*) {}

void beep() {}

void set_clipboard_text(const std::string&) {}

bool get_clipboard_text(std::string*)
{
    return false;
}

bool start_audio()
{
    return false;
}

const Backend kHeadless = {
    .name = "headless",
    .virtualClock = true,
    .open = open_headless,
    .close = close_headless,
    .ticks = ticks,
    .gatherInput = gather_input,
    .waitUntil = wait_until,
    .pollPause = poll_pause,
    .present = present,
    .flush = flush,
    .framebuffer = framebuffer,
    .presentedFrames = presented_frames,
    .setCursor = set_cursor,
    .beep = beep,
    .setClipboardText = set_clipboard_text,
    .getClipboardText = get_clipboard_text,
    .startAudio = start_audio,
};

}  // namespace

const Backend& HeadlessBackend()
{
    return kHeadless;
}
