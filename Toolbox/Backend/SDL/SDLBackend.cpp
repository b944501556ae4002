// The SDL back end: the desktop shown in one resizable SDL window (gWindow, the desktop
// following the window's size), mouse and keyboard turned into Event Manager input (command =
// Ctrl, option = Alt, control = Super or the right button), ticks from the real clock, the
// cursor (gCursor), the clipboard's text, a visual beep and the audio device (gAudioDevice)
// that plays what the Sound Manager's mixer mixes.  The desktop is shown through the cheapest
// path the display offers: a renderer's texture (gRenderer, gTexture) when it draws on a GPU,
// else the window's own surface (gSurface; shared memory on X11), into which the desktop is
// composited straight away (or the area the composite changed copied, when the surface's
// format differs) and of which that area is sent; at most once a display refresh
// (gRefreshMilliseconds).
#include "Toolbox/Backend/Backend.h"
#include "Toolbox/Desktop.h"
#include "Toolbox/EventInput.h"
#include "Toolbox/MacRoman.h"
#include "Toolbox/SoundMixer.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kStartTicks = 3600;
constexpr short kLargestSide = 4095;  // the rowBytes of a 32-bit pixel map stay below 0x4000

SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;  // null: the window surface shows the desktop
SDL_Texture* gTexture = nullptr;
int gTextureWidth = 0, gTextureHeight = 0;
SDL_Surface* gSurface = nullptr;  // the window's, valid until the window's size changes
std::vector<SDL_Rect> gChangedAreas;
Uint64 gRefreshMilliseconds = 16;
Uint64 gLastPresentMilliseconds = 0;
SDL_Cursor* gCursor = nullptr;
Uint64 gStartMilliseconds = 0;
std::atomic<unsigned long> gPresentedFrames{0};  // read by a benchmark's sampling thread
bool gExposed = true;
Uint8 gHeldButton = 0;
// A plain printable key waits for its text to know its character.
bool gTextPending = false;
UInt8 gPendingKeyCode = 0;
bool gPendingRepeat = false;
SDL_AudioDeviceID gAudioDevice = 0;
int gAudioRate = 0;
bool gAudioFailed = false;  // tried once this session: no device

struct SpecialKey {
    SDL_Keycode sym;
    UInt8 charCode;
    UInt8 keyCode;
};

const SpecialKey kSpecialKeys[] = {
    {SDLK_LEFT, kLeftArrowCharCode, kKeyCodeLeft},
    {SDLK_RIGHT, kRightArrowCharCode, kKeyCodeRight},
    {SDLK_UP, kUpArrowCharCode, kKeyCodeUp},
    {SDLK_DOWN, kDownArrowCharCode, kKeyCodeDown},
    {SDLK_HOME, kHomeCharCode, kKeyCodeHome},
    {SDLK_END, kEndCharCode, kKeyCodeEnd},
    {SDLK_PAGEUP, kPageUpCharCode, kKeyCodePageUp},
    {SDLK_PAGEDOWN, kPageDownCharCode, kKeyCodePageDown},
    {SDLK_ESCAPE, kEscapeCharCode, kKeyCodeEscape},
    {SDLK_RETURN, kReturnCharCode, kKeyCodeReturn},
    {SDLK_KP_ENTER, kEnterCharCode, kKeyCodeEnter},
    {SDLK_TAB, kTabCharCode, kKeyCodeTab},
    {SDLK_BACKSPACE, kBackspaceCharCode, kKeyCodeBackspace},
    {SDLK_DELETE, kDeleteCharCode, kKeyCodeForwardDelete},
};

UInt16 modifiers_of(SDL_Keymod mod)
{
    UInt16 modifiers = 0;
    if (mod & KMOD_CTRL)
        modifiers |= cmdKey;
    if (mod & KMOD_SHIFT)
        modifiers |= shiftKey;
    if (mod & KMOD_ALT)
        modifiers |= optionKey;
    if (mod & KMOD_GUI)
        modifiers |= controlKey;
    if (mod & KMOD_CAPS)
        modifiers |= alphaLock;
    return modifiers;
}

const SpecialKey* special_key(SDL_Keycode sym)
{
    for (const SpecialKey& key : kSpecialKeys)
        if (key.sym == sym)
            return &key;
    return nullptr;
}

// The character of a printable key pressed with a modifier that gives no text.
UInt8 character_of(SDL_Keycode sym, UInt16 modifiers)
{
    UInt8 c = UInt8(sym);
    if ((modifiers & (shiftKey | alphaLock)) && c >= 'a' && c <= 'z')
        c = UInt8(c - 'a' + 'A');
    return c;
}

bool printable(SDL_Keycode sym)
{
    return sym >= 0x20 && sym < 0x7F;
}

void key_event(const SDL_KeyboardEvent& key)
{
    UInt16 modifiers = modifiers_of(SDL_Keymod(key.keysym.mod));
    InputModifiersHeld(modifiers);
    bool down = key.type == SDL_KEYDOWN;
    if (const SpecialKey* special = special_key(key.keysym.sym)) {
        gTextPending = false;
        InputKey(down, key.repeat != 0, special->charCode, special->keyCode, modifiers);
        return;
    }
    if (!printable(key.keysym.sym))
        return;
    UInt8 keyCode = UInt8(key.keysym.sym);
    // Ctrl, left Alt and Super give no text; right Alt (AltGr) chooses characters.
    bool textless = (key.keysym.mod & (KMOD_CTRL | KMOD_LALT | KMOD_GUI)) != 0;
    if (!down || textless) {
        gTextPending = false;
        InputKey(down, key.repeat != 0, character_of(key.keysym.sym, modifiers), keyCode, modifiers);
        return;
    }
    gTextPending = true;
    gPendingKeyCode = keyCode;
    gPendingRepeat = key.repeat != 0;
}

void text_event(const SDL_TextInputEvent& text)
{
    UInt16 modifiers = modifiers_of(SDL_GetModState());
    if (!gTextPending && (modifiers & (cmdKey | optionKey | controlKey)))
        return;
    std::string characters;
    if (!Utf8ToMacRoman(text.text, characters))
        return;
    for (char c : characters) {
        InputKey(true, gPendingRepeat, UInt8(c), gTextPending ? gPendingKeyCode : 0, modifiers);
        gTextPending = false;
    }
    gTextPending = false;
}

void button_event(const SDL_MouseButtonEvent& button)
{
    if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT)
        return;
    bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (down == (gHeldButton != 0))
        return;  // a second button while one is held, or the release of the other one
    if (!down && button.button != gHeldButton)
        return;
    UInt16 modifiers = modifiers_of(SDL_GetModState());
    if (button.button == SDL_BUTTON_RIGHT)
        modifiers |= controlKey;
    gHeldButton = down ? button.button : 0;
    SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
    InputMouseMoved(Point{short(button.y), short(button.x)});
    InputMouseButton(down, modifiers);
}

void wheel_event(const SDL_MouseWheelEvent& wheel)
{
    int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    InputWheel(short(SDL_clamp(notches, -100, 100)), modifiers_of(SDL_GetModState()));
}

void window_event(const SDL_WindowEvent& window)
{
    switch (window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        short width = short(SDL_clamp(window.data1, 1, kLargestSide));
        short height = short(SDL_clamp(window.data2, 1, kLargestSide));
        short oldWidth = DesktopWidth(), oldHeight = DesktopHeight();
        if (DesktopResize(width, height) && (width != oldWidth || height != oldHeight))
            InputDesktopResized(oldWidth, oldHeight);
        if (gRenderer)
            SDL_RenderSetLogicalSize(gRenderer, width, height);
        gSurface = nullptr;
        gExposed = true;
        break;
    }
    case SDL_WINDOWEVENT_EXPOSED: gExposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: InputSuspendResume(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: InputSuspendResume(false); break;
    default: break;
    }
}

void handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: InputQuitRequest(); break;
    case SDL_WINDOWEVENT: window_event(event.window); break;
    case SDL_MOUSEMOTION: InputMouseMoved(Point{short(event.motion.y), short(event.motion.x)}); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: button_event(event.button); break;
    case SDL_MOUSEWHEEL: wheel_event(event.wheel); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key_event(event.key); break;
    case SDL_TEXTINPUT: text_event(event.text); break;
    default: break;
    }
}

UInt32 ticks()
{
    return kStartTicks + UInt32((SDL_GetTicks64() - gStartMilliseconds) * 60 / 1000);
}

void close_audio()
{
    if (gAudioDevice) {
        SDL_CloseAudioDevice(gAudioDevice);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gAudioDevice = 0;
    gAudioRate = 0;
    gAudioFailed = false;
}

void close_sdl()
{
    close_audio();
    if (gCursor)
        SDL_FreeCursor(gCursor);
    if (gTexture)
        SDL_DestroyTexture(gTexture);
    if (gRenderer)
        SDL_DestroyRenderer(gRenderer);
    if (gWindow)
        SDL_DestroyWindow(gWindow);
    gCursor = nullptr;
    gTexture = nullptr;
    gRenderer = nullptr;
    gSurface = nullptr;
    gWindow = nullptr;
    gTextureWidth = gTextureHeight = 0;
    gHeldButton = 0;
    gTextPending = false;
    SDL_Quit();
}

// True when the renderer draws on the CPU: SDL's software renderer, or OpenGL through a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast: an X server without a GPU).
bool renders_in_software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
        return true;
    if (std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using Get_string = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto get_string = reinterpret_cast<Get_string>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (name && std::strstr(name, software))
            return true;
    return false;
}

// A GPU the program may draw with: a render node of the kernel's graphics drivers.
bool have_render_node()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    return false;
}

bool have_accelerated_driver()
{
    for (int k = 0; k < SDL_GetNumRenderDrivers(); ++k) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(k, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED))
            return true;
    }
    return false;
}

enum class Presentation { automatic, software, accelerated };

// VANTREL_PRESENTATION chooses: "software" the window's own surface, "accelerated" a renderer
// on the GPU.
Presentation chosen_presentation()
{
    const char* chosen = std::getenv("VANTREL_PRESENTATION");
    if (chosen && std::strcmp(chosen, "software") == 0)
        return Presentation::software;
    if (chosen && std::strcmp(chosen, "accelerated") == 0)
        return Presentation::accelerated;
    return Presentation::automatic;
}

// A renderer on the GPU when one is chosen, or by itself when the machine has a GPU and SDL a
// driver for it; else none, and the window surface is used, so that a display without a GPU
// never loads the graphics libraries.  Taken by itself, a renderer that turns out to draw in
// software (a display without direct rendering) is let go for the surface.
void choose_presentation()
{
    const Presentation choice = chosen_presentation();
    if (choice == Presentation::accelerated ||
        (choice == Presentation::automatic && have_render_node() && have_accelerated_driver())) {
        gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_ACCELERATED);
        if (gRenderer && choice == Presentation::automatic && renders_in_software(gRenderer)) {
            SDL_DestroyRenderer(gRenderer);
            gRenderer = nullptr;
        }
    }
    // The window's own framebuffer (shared memory on X11), not one SDL would draw through a
    // renderer of its own.
    if (!gRenderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!gRenderer && !SDL_GetWindowSurface(gWindow))
        gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
}

bool open_sdl(short width, short height, std::string* message)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *message = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    gWindow = SDL_CreateWindow("Vantrel X", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (gWindow)
        choose_presentation();
    if (!gWindow || (!gRenderer && !SDL_GetWindowSurface(gWindow))) {
        *message = std::string("cannot open a window (") + SDL_GetError() + ")";
        close_sdl();
        return false;
    }
    if (gRenderer)
        SDL_RenderSetLogicalSize(gRenderer, width, height);
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(gWindow);
    gRefreshMilliseconds = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                               ? Uint64(1000 / mode.refresh_rate)
                               : 16;
    SDL_StartTextInput();
    gStartMilliseconds = SDL_GetTicks64();
    gLastPresentMilliseconds = 0;
    gExposed = true;
    return true;
}

void gather_input()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

// A signal does not end SDL's wait: the longest wait is short, so that the quit request of a
// SIGTERM is seen soon.
constexpr UInt32 kLongestWaitTicks = 6;

// The clock's millisecond at which the tick begins.
Uint64 start_of(UInt32 tick)
{
    return gStartMilliseconds + (Uint64(tick - kStartTicks) * 1000 + 59) / 60;
}

void wait_until(UInt32 tick)
{
    UInt32 now = ticks();
    if (tick <= now)
        return;
    if (DesktopChanged())
        tick = now + 1;  // come back soon to show what was drawn
    tick = std::min(tick, now + kLongestWaitTicks);
    Uint64 until = start_of(tick), clock = SDL_GetTicks64();
    SDL_WaitEventTimeout(nullptr, until > clock ? int(until - clock) : 0);
}

void poll_pause() {}

// The area of the desktop that the composite changed (or all of it after an exposure or on a
// surface of another pixel format) copied into the surface, and its rectangle noted.
void copy_changed_area(SDL_Surface* surface, const Rect& changed)
{
    int width = std::min<int>(DesktopWidth(), surface->w), height = std::min<int>(DesktopHeight(), surface->h);
    const UInt32* desktop = DesktopPixels();
    if (surface->format->format != SDL_PIXELFORMAT_RGB888) {
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, desktop, DesktopWidth() * 4, surface->format->format,
                          surface->pixels, surface->pitch);
        gChangedAreas.push_back(SDL_Rect{0, 0, width, height});
        return;
    }
    SDL_Rect area =
        gExposed ? SDL_Rect{0, 0, width, height}
                 : SDL_Rect{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
    SDL_Rect all{0, 0, width, height};
    if (!SDL_IntersectRect(&area, &all, &area))
        return;
    const size_t bytes = size_t(area.w) * 4;
    for (int y = area.y; y < area.y + area.h; ++y)
        std::memcpy(static_cast<Uint8*>(surface->pixels) + size_t(y) * size_t(surface->pitch) + size_t(area.x) * 4,
                    desktop + size_t(y) * size_t(DesktopWidth()) + size_t(area.x), bytes);
    gChangedAreas.push_back(area);
}

// The window's surface when the desktop can be composited straight into it: of the desktop's
// size and pixel format, in rows without padding.
UInt32* framebuffer(short width, short height)
{
    if (gRenderer || !gWindow)
        return nullptr;
    if (!gSurface)
        gSurface = SDL_GetWindowSurface(gWindow);
    if (!gSurface || SDL_MUSTLOCK(gSurface) || gSurface->format->format != SDL_PIXELFORMAT_RGB888 ||
        gSurface->w != width || gSurface->h != height || gSurface->pitch != width * 4)
        return nullptr;
    return static_cast<UInt32*>(gSurface->pixels);
}

void present_to_surface(const Rect& changed)
{
    if (!gSurface)
        gSurface = SDL_GetWindowSurface(gWindow);
    if (!gSurface)
        return;
    gChangedAreas.clear();
    if (DesktopPixels() == gSurface->pixels) {
        gChangedAreas.push_back(
            gExposed ? SDL_Rect{0, 0, gSurface->w, gSurface->h}
                     : SDL_Rect{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top});
    } else {
        if (SDL_MUSTLOCK(gSurface) && SDL_LockSurface(gSurface) != 0)
            return;
        copy_changed_area(gSurface, changed);
        if (SDL_MUSTLOCK(gSurface))
            SDL_UnlockSurface(gSurface);
    }
    if (!gChangedAreas.empty() && gChangedAreas.back().w > 0 && gChangedAreas.back().h > 0 &&
        SDL_UpdateWindowSurfaceRects(gWindow, gChangedAreas.data(), int(gChangedAreas.size())) != 0)
        gSurface = nullptr;  // the surface went with a change of the window: get it again
}

// A little early is still once a refresh: the wake-ups that bring frames come a little late.
constexpr Uint64 kEarlyMilliseconds = 4;

Uint64 next_refresh()
{
    return gLastPresentMilliseconds + gRefreshMilliseconds;
}

void present()
{
    Uint64 now = SDL_GetTicks64();
    if ((!DesktopChanged() && !gExposed) || now + kEarlyMilliseconds < next_refresh())
        return;
    gLastPresentMilliseconds = now;
    const Rect changed = DesktopComposite();
    if (!gRenderer) {
        present_to_surface(changed);
        gExposed = false;
        ++gPresentedFrames;
        return;
    }
    int width = DesktopWidth(), height = DesktopHeight();
    bool whole = gExposed;
    gExposed = false;
    if (!gTexture || width != gTextureWidth || height != gTextureHeight) {
        if (gTexture)
            SDL_DestroyTexture(gTexture);
        gTexture = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        gTextureWidth = width;
        gTextureHeight = height;
        whole = true;
    }
    if (!gTexture)
        return;
    if (whole) {
        SDL_UpdateTexture(gTexture, nullptr, DesktopPixels(), width * 4);
    } else if (!EmptyRect(&changed)) {
        const SDL_Rect area{changed.left, changed.top, changed.right - changed.left, changed.bottom - changed.top};
        SDL_UpdateTexture(gTexture, &area, DesktopPixels() + size_t(area.y) * size_t(width) + size_t(area.x),
                          width * 4);
    }
    SDL_RenderClear(gRenderer);
    SDL_RenderCopy(gRenderer, gTexture, nullptr, nullptr);
    SDL_RenderPresent(gRenderer);
    ++gPresentedFrames;
}

void flush()
{
    if (!DesktopChanged() && !gExposed)
        return;
    for (Uint64 now = SDL_GetTicks64(); now + kEarlyMilliseconds < next_refresh(); now = SDL_GetTicks64()) {
        SDL_WaitEventTimeout(nullptr, int(next_refresh() - now));
        gather_input();
    }
    present();
}

unsigned long presented_frames()
{
    return gPresentedFrames;
}

void set_cursor(const DesktopCursor* cursor)
{
    SDL_Cursor* shape = nullptr;
    if (cursor && cursor->argb && cursor->width > 0 && cursor->height > 0) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<UInt32*>(cursor->argb), cursor->width, cursor->height, 32,
                                               cursor->width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            shape = SDL_CreateColorCursor(surface, cursor->hotSpot.h, cursor->hotSpot.v);
            SDL_FreeSurface(surface);
        }
    }
    SDL_SetCursor(shape ? shape : SDL_GetDefaultCursor());
    if (gCursor)
        SDL_FreeCursor(gCursor);
    gCursor = shape;
}

void beep()
{
    if (gWindow)
        SDL_FlashWindow(gWindow, SDL_FLASH_BRIEFLY);
}

void set_clipboard_text(const std::string& utf8)
{
    if (gWindow)
        SDL_SetClipboardText(utf8.c_str());
}

bool get_clipboard_text(std::string* utf8)
{
    if (!gWindow)
        return false;
    char* text = SDL_GetClipboardText();
    if (!text)
        return false;
    *utf8 = text;
    SDL_free(text);
    return true;
}

// Runs on SDL's audio thread: the mixer guards its voices itself.
void fill_audio(void*, Uint8* stream, int length)
{
    MixerFill(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)), gAudioRate);
}

bool start_audio()
{
    if (gAudioDevice)
        return true;
    if (gAudioFailed || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gAudioFailed = true;
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fill_audio;
    SDL_AudioSpec obtained{};
    gAudioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!gAudioDevice) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gAudioFailed = true;
        return false;
    }
    gAudioRate = obtained.freq;
    SDL_PauseAudioDevice(gAudioDevice, 0);
    return true;
}

const Backend kSDL = {
    .name = "SDL",
    .virtualClock = false,
    .open = open_sdl,
    .close = close_sdl,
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

const Backend& SDLBackend()
{
    return kSDL;
}
