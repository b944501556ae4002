// Drawing regions on the current port: paint, erase, invert and fill.  No globals.
#include "PrintRecording.h"
#include "QDPorts.h"
#include "QDRaster.h"

// Draws a region in two steps: BeginVerb fills the context from the current port, then the spans
// go through its clip. A null region, a Fill without a pattern or an empty clip stops both
// painting and recording.
static void draw_region(RgnHandle rgn, DrawVerb verb, const Pattern* pattern)
{
    DrawContext dc;
    if (!rgn || !*rgn || !BeginVerb(dc, verb, pattern))
        return;
    PaintRegionSpans(dc, **rgn);
    if (IsRecordedPort(CurrentPort()))
        RecordRegion(dc, **rgn);
}

void PaintRgn(RgnHandle rgn)
{
    draw_region(rgn, DrawVerb::Paint, nullptr);
}

void EraseRgn(RgnHandle rgn)
{
    draw_region(rgn, DrawVerb::Erase, nullptr);
}

void InvertRgn(RgnHandle rgn)
{
    draw_region(rgn, DrawVerb::Invert, nullptr);
}

void FillRgn(RgnHandle rgn, const Pattern* pattern)
{
    draw_region(rgn, DrawVerb::Fill, pattern);
}
