// The pictures of bridge mode (see Bridge.h).
#include "Bridge.h"

#include "Toolbox/PngWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// The look: dark metal greys, deep blue screens with cyan and green traces, and lights.
constexpr UInt32 kMetalDark = 0x2A2E34;
constexpr UInt32 kMetal = 0x3A3F47;
constexpr UInt32 kMetalLight = 0x50565F;
constexpr UInt32 kEdgeLight = 0x8A9099;
constexpr UInt32 kEdgeDark = 0x15181C;
constexpr UInt32 kScreen = 0x0B1A2E;
constexpr UInt32 kScreenEdge = 0x1E3A5C;
constexpr UInt32 kCyan = 0x3FD0FF;
constexpr UInt32 kGreen = 0x5CE07A;
constexpr UInt32 kAmber = 0xF0B030;
constexpr UInt32 kRed = 0xE04848;
constexpr UInt32 kBlue = 0x4A86F0;
constexpr UInt32 kCushion = 0x6E2C2C;
constexpr UInt32 kCushionLight = 0x8C3C3C;
constexpr UInt32 kTrim = 0xC8A040;

constexpr UInt32 kLights[] = {kRed, kAmber, kGreen, kBlue, kCyan};

UInt32 mix(UInt32 a, UInt32 b, double t)
{
    UInt32 out = 0;
    for (int shift : {16, 8, 0}) {
        const double ca = double(a >> shift & 0xFF), cb = double(b >> shift & 0xFF);
        out |= UInt32(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// A picture being drawn; every shape is clipped to it.
struct Canvas {
    Bridge_picture picture;

    Canvas(std::string name, int width, int height)
    {
        picture = Bridge_picture{std::move(name), width, height,
                                 std::vector<UInt32>(size_t(width) * size_t(height), kBridgeKeyColour)};
    }

    void set(int x, int y, UInt32 c)
    {
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
            picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)] = c;
    }
    void rect(int x0, int y0, int x1, int y1, UInt32 c)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y, c);
    }
    // Top colour to bottom colour.
    void gradient(int x0, int y0, int x1, int y1, UInt32 top, UInt32 bottom)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                set(x, y, mix(top, bottom, y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0));
    }
    // A rounded rectangle: the pixels outside its corner arcs are left as they are.
    template <typename Colour>
    void rounded(int x0, int y0, int x1, int y1, int r, Colour colour)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int dx = x < x0 + r ? x0 + r - x : x >= x1 - r ? x - (x1 - r - 1) : 0;
                const int dy = y < y0 + r ? y0 + r - y : y >= y1 - r ? y - (y1 - r - 1) : 0;
                if (dx * dx + dy * dy <= r * r)
                    set(x, y, colour(x, y));
            }
    }
    // A rounded body in metal, lighter at the top, with a light upper and a dark lower edge.
    void body(int x0, int y0, int x1, int y1, int r, UInt32 top, UInt32 bottom)
    {
        rounded(x0, y0, x1, y1, r, [&](int, int) { return kEdgeDark; });
        rounded(x0, y0, x1 - 1, y1 - 1, r, [&](int, int) { return kEdgeLight; });
        rounded(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r,
                [&](int, int y) { return mix(top, bottom, double(y - y0) / std::max(1, y1 - y0)); });
    }
    void disc(int cx, int cy, int r, UInt32 c)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    set(x, y, c);
    }
    void ring(int cx, int cy, int r, UInt32 c)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d <= r * r && d >= (r - 1) * (r - 1))
                    set(x, y, c);
            }
    }
    void line(int x0, int y0, int x1, int y1, UInt32 c)
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int k = 0; k <= steps; ++k) {
            const double t = steps ? double(k) / steps : 0;
            set(int(std::lround(x0 + (x1 - x0) * t)), int(std::lround(y0 + (y1 - y0) * t)), c);
        }
    }
    // A screen: deep blue in a lighter edge.
    void screen(int x0, int y0, int x1, int y1)
    {
        rect(x0, y0, x1, y1, kScreenEdge);
        gradient(x0 + 2, y0 + 2, x1 - 2, y1 - 2, kScreen, mix(kScreen, kScreenEdge, 0.5));
    }
    // A row of small lit buttons, each with a darker rim.
    void lights(int x0, int y, int count, int step, int first_colour)
    {
        for (int k = 0; k < count; ++k) {
            const int x = x0 + k * step;
            const UInt32 colour = kLights[size_t(first_colour + k) % std::size(kLights)];
            rect(x - 1, y - 1, x + 9, y + 7, kEdgeDark);
            rect(x, y, x + 8, y + 6, colour);
            rect(x, y, x + 8, y + 1, mix(colour, 0xFFFFFF, 0.5));
        }
    }
};

// The grill under the viewscreen: dark slats with a lit top edge, dividers every 128 pixels.
// Wider than any screen, so that its rectangle, as wide as the viewscreen, stays within it.
Bridge_picture grill()
{
    Canvas c("grill.png", 4000, 40);
    c.gradient(0, 0, 4000, 40, kMetal, kMetalDark);
    for (int y = 6; y < 36; y += 5) {
        c.rect(0, y, 4000, y + 1, kEdgeDark);
        c.rect(0, y + 1, 4000, y + 2, kMetalLight);
    }
    for (int x = 0; x < 4000; x += 128)
        c.rect(x, 3, x + 3, 38, kMetalDark);
    c.rect(0, 0, 4000, 2, kEdgeLight);
    c.rect(0, 38, 4000, 40, kEdgeDark);
    return c.picture;
}

// A side panel: a screen with a trace (science: bars), three rows of buttons, a speaker (science:
// a round scope) and, low down where the chair in front covers it, a vent.
Bridge_picture side_panel(const char* name, bool science)
{
    Canvas c(name, 150, 270);
    c.body(0, 0, 150, 270, 12, kMetalLight, kMetalDark);
    c.screen(18, 16, 132, 96);
    if (science) {
        for (int k = 0; k < 9; ++k) {
            const int h = 10 + (k * 37) % 55;
            c.rect(26 + k * 11, 88 - h, 33 + k * 11, 88, k % 3 == 1 ? kAmber : kGreen);
        }
    } else {
        for (int x = 22; x < 128; ++x)
            c.line(x, int(56 + 22 * std::sin((x - 22) / 9.0)), x + 1, int(56 + 22 * std::sin((x - 21) / 9.0)), kCyan);
        c.rect(20, 56, 130, 57, kScreenEdge);
    }
    for (int row = 0; row < 3; ++row)
        c.lights(24, 108 + row * 16, 6, 17, row + (science ? 2 : 0));
    if (science) {
        c.disc(75, 172, 17, kEdgeDark);
        c.disc(75, 172, 15, kScreen);
        c.ring(75, 172, 10, kScreenEdge);
        c.line(60, 172, 90, 172, kScreenEdge);
        c.line(75, 157, 75, 187, kScreenEdge);
        c.line(75, 172, 86, 162, kGreen);
    } else {
        for (int y = 158; y < 188; y += 5)
            c.rect(34, y, 116, y + 2, kEdgeDark);
    }
    for (int y = 204; y < 256; y += 6)
        c.rect(20, y, 130, y + 2, kMetalDark);
    return c.picture;
}

// A chair seen from behind: its back, the seat's edge, the column and the foot, over a shadow.
Bridge_picture chair(const char* name, int w, int h, bool captain)
{
    Canvas c(name, w, h);
    const int back_w = w * 6 / 10, seat_w = w * 9 / 10, back_h = h * 55 / 100;
    const int bx = (w - back_w) / 2, sx = (w - seat_w) / 2;
    c.rounded(w / 2 - w / 3, h - 12, w / 2 + w / 3, h, 6, [](int, int) { return kEdgeDark; });
    c.rect(w / 2 - 7, back_h, w / 2 + 7, h - 6, kMetalDark);
    c.rect(w / 2 - 7, back_h, w / 2 - 5, h - 6, kMetalLight);
    c.body(sx, back_h - 6, sx + seat_w, back_h + h / 7, 6, kCushionLight, kCushion);
    if (captain) {
        c.body(2, back_h - 14, 22, back_h + h / 7 + 4, 5, kMetalLight, kMetalDark);
        c.body(w - 22, back_h - 14, w - 2, back_h + h / 7 + 4, 5, kMetalLight, kMetalDark);
        c.lights(5, back_h - 6, 1, 0, 0);
        c.lights(w - 19, back_h - 6, 1, 0, 2);
    }
    c.body(bx, 0, bx + back_w, back_h, 10, kCushionLight, kCushion);
    for (int y = 12; y < back_h - 8; y += 10)
        c.rect(bx + 8, y, bx + back_w - 8, y + 1, kCushion);
    if (captain)
        c.rect(bx + 6, 4, bx + back_w - 6, 6, kTrim);
    return c.picture;
}

// The navigation and weapons console: a desk wider at the bottom with a slanted face holding the
// navigation screen (a grid and a course) and the weapons screen (target rings), lights between.
Bridge_picture console()
{
    Canvas c("console.png", 440, 170);
    for (int y = 0; y < 100; ++y) {
        const int inset = 40 - y * 2 / 5;
        for (int x = inset; x < 440 - inset; ++x)
            c.set(x, y, mix(kMetalLight, kMetal, y / 100.0));
        c.set(inset, y, kEdgeLight);
        c.set(439 - inset, y, kEdgeDark);
    }
    c.rect(40, 0, 400, 2, kEdgeLight);
    c.body(0, 100, 440, 170, 8, kMetal, kMetalDark);
    c.screen(60, 14, 180, 86);
    for (int x = 70; x < 180; x += 15)
        c.rect(x, 16, x + 1, 84, kScreenEdge);
    for (int y = 24; y < 86; y += 15)
        c.rect(62, y, 178, y + 1, kScreenEdge);
    c.line(70, 80, 110, 50, kCyan);
    c.line(110, 50, 165, 30, kCyan);
    c.disc(165, 30, 3, kAmber);
    c.screen(260, 14, 380, 86);
    for (int r : {10, 20, 30})
        c.ring(320, 50, r, kScreenEdge);
    c.line(320, 16, 320, 84, kScreenEdge);
    c.line(262, 50, 378, 50, kScreenEdge);
    c.disc(334, 40, 3, kRed);
    for (int row = 0; row < 4; ++row)
        c.lights(192, 20 + row * 16, 4, 15, row);
    for (int k = 0; k < 10; ++k)
        c.lights(40 + k * 38, 128, 1, 0, k);
    return c.picture;
}

}  // namespace

std::vector<Bridge_picture> bridge_pictures()
{
    return {grill(),
            side_panel("comms-panel.png", false),
            chair("comms-chair.png", 100, 110, false),
            side_panel("science-panel.png", true),
            chair("science-chair.png", 100, 110, false),
            console(),
            chair("nav-chair.png", 110, 120, false),
            chair("weapons-chair.png", 110, 120, false),
            chair("captain-chair.png", 180, 150, true)};
}

void build_bridge(DataTree& tree, Report& report)
{
    for (const Bridge_picture& picture : bridge_pictures()) {
        std::string png = EncodePNG(picture.pixels.data(), picture.width, picture.height);
        if (png.empty()) {
            report.fail("GAME/" + picture.name + ": the picture could not be encoded");
            continue;
        }
        OutputFile file = binary_file("GAME/" + picture.name, std::move(png));
        file.contents = "a picture of bridge mode, " + std::to_string(picture.width) + " x " +
                        std::to_string(picture.height) + ", drawn by tools/mkdata";
        add_file(tree, std::move(file), report);
    }
}
