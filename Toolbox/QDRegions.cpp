// Regions: banded sets of pixels and their boolean operations, the public region calls, and
// the global change stamp (gRegionStamp) that invalidates the ports' cached clip regions.
// Called by every drawing module for clipping and by the Window Manager for update regions.
#include "QDRegions.h"

#include <algorithm>

// Keeps each region as bands from top to bottom, each holding runs from left to right, with bottom
// and right edges outside. RegionCombine cuts two regions into slices at their row edges, and
// combine_runs does the same across columns, so one sweep serves every boolean operation. Public
// calls that change a region end up in these helpers and then advance the stamp, which makes ports
// rebuild their cached clips. The Region-prefixed helpers leave the stamp alone.
UInt32 gRegionStamp = 1;

namespace {

// Must follow every change to the bands. Each band needs at least one run, since front() and
// back() are taken unchecked. Runs are sorted, so a band's first and last run give its extent.
void update_bounds(Region& rgn)
{
    if (rgn.bands.empty()) {
        rgn.rgnBBox = Rect{0, 0, 0, 0};
        rgn.rgnSize = 10;
        return;
    }
    short left = rgn.bands.front().runs.front().left;
    short right = rgn.bands.front().runs.back().right;
    size_t runCount = 0;
    for (const RegionBand& band : rgn.bands) {
        left = std::min(left, band.runs.front().left);
        right = std::max(right, band.runs.back().right);
        runCount += band.runs.size();
    }
    rgn.rgnBBox = Rect{rgn.bands.front().top, left, rgn.bands.back().bottom, right};
    bool rectangular = rgn.bands.size() == 1 && runCount == 1;
    // One band with two runs gives 10 + 4 * (2 + 1) = 22. The cap keeps the sum within a short.
    rgn.rgnSize = rectangular ? 10 : short(std::min<size_t>(32000, 10 + 4 * (runCount + rgn.bands.size())));
}

bool member(RegionOp op, bool inA, bool inB)
{
    switch (op) {
    case RegionOp::Union: return inA || inB;
    case RegionOp::Intersect: return inA && inB;
    case RegionOp::Difference: return inA && !inB;
    case RegionOp::Xor: return inA != inB;
    }
    return false;
}

// The distinct edges (both ends of every item of two lists), in increasing order.
template <class Item, class Ends>
std::vector<int> sorted_edges(const std::vector<Item>& a, const std::vector<Item>& b, Ends ends)
{
    std::vector<int> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const std::vector<Item>* list : {&a, &b})
        for (const Item& item : *list) {
            auto [low, high] = ends(item);
            edges.push_back(low);
            edges.push_back(high);
        }
    std::sort(edges.begin(), edges.end());
    // A repeated edge would make a slice of no width or height.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// The cursor only moves forward, so x must not decrease between calls on the same list. A run
// ending at x is passed over, as its right edge is outside.
bool run_covers(const std::vector<RegionRun>& runs, size_t& cursor, int x)
{
    while (cursor < runs.size() && runs[cursor].right <= x)
        ++cursor;
    return cursor < runs.size() && runs[cursor].left <= x;
}

// Membership can't change between neighbouring edges, so testing a slice's left end settles the
// whole slice. With runs 0-10 and 5-15 the edges are 0, 5, 10, 15: Xor gives 0-5 and 10-15, Union
// one run 0-15.
std::vector<RegionRun> combine_runs(const std::vector<RegionRun>& a, const std::vector<RegionRun>& b, RegionOp op)
{
    std::vector<int> edges = sorted_edges(a, b, [](const RegionRun& run) { return std::pair{run.left, run.right}; });

    std::vector<RegionRun> out;
    size_t cursorA = 0, cursorB = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        int x = edges[i];
        if (!member(op, run_covers(a, cursorA, x), run_covers(b, cursorB, x)))
            continue;
        // Joining touching slices leaves one form for each set of pixels, which the band
        // comparison in RegionCombine relies on.
        if (!out.empty() && out.back().right == x)
            out.back().right = short(edges[i + 1]);
        else
            out.push_back(RegionRun{short(x), short(edges[i + 1])});
    }
    return out;
}

// The same forward-only walk over bands. Rows outside every band get the static empty list, so the
// returned reference stays valid.
const std::vector<RegionRun>& band_runs_at(const Region& rgn, size_t& cursor, int y)
{
    static const std::vector<RegionRun> kNone;
    while (cursor < rgn.bands.size() && rgn.bands[cursor].bottom <= y)
        ++cursor;
    if (cursor < rgn.bands.size() && rgn.bands[cursor].top <= y)
        return rgn.bands[cursor].runs;
    return kNone;
}

Region& deref(RgnHandle rgn)
{
    return **rgn;
}

}  // namespace

void NoteRegionChange()
{
    // Wrapping past the largest value gives 1, so a cache stamped 0 never passes for current.
    if (++gRegionStamp == 0)
        gRegionStamp = 1;
}

void RegionSetRect(Region& rgn, const Rect& r)
{
    rgn.bands.clear();
    // An empty or inverted rectangle leaves no bands, and the bounds become all zero.
    if (r.left < r.right && r.top < r.bottom)
        rgn.bands.push_back(RegionBand{r.top, r.bottom, {RegionRun{r.left, r.right}}});
    update_bounds(rgn);
}

// The bands are built aside and stored last, so result may be the same region as a or b.
void RegionCombine(const Region& a, const Region& b, RegionOp op, Region& result)
{
    std::vector<int> rows = sorted_edges(a.bands, b.bands, [](const RegionBand& band) {
        return std::pair{band.top, band.bottom};
    });

    std::vector<RegionBand> bands;
    size_t cursorA = 0, cursorB = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        int top = rows[i];
        std::vector<RegionRun> runs = combine_runs(band_runs_at(a, cursorA, top), band_runs_at(b, cursorB, top), op);
        // Dropping empty slices keeps the rule that every band has a run.
        if (runs.empty())
            continue;
        RegionBand* last = bands.empty() ? nullptr : &bands.back();
        bool sameRuns =
            last && last->bottom == top && last->runs.size() == runs.size() &&
            std::equal(runs.begin(), runs.end(), last->runs.begin(),
                       [](const RegionRun& x, const RegionRun& y) { return x.left == y.left && x.right == y.right; });
        // Rows 0-10 united with rows 5-15 over the same columns make three equal slices, which
        // grow into one band 0-15. A gap between bands prevents this joining.
        if (sameRuns)
            last->bottom = short(rows[i + 1]);
        else
            bands.push_back(RegionBand{short(top), short(rows[i + 1]), std::move(runs)});
    }
    result.bands = std::move(bands);
    update_bounds(result);
}

// A uniform shift keeps order and gaps, so nothing is merged again, provided the moved edges still
// fit a short.
void RegionOffset(Region& rgn, int dh, int dv)
{
    for (RegionBand& band : rgn.bands) {
        band.top = short(band.top + dv);
        band.bottom = short(band.bottom + dv);
        for (RegionRun& run : band.runs) {
            run.left = short(run.left + dh);
            run.right = short(run.right + dh);
        }
    }
    update_bounds(rgn);
}

const std::vector<RegionRun>* RegionRowRuns(const Region& rgn, int v)
{
    // Finds the first band ending below v. With bands 0-5 and 8-12, row 5 lands on the second,
    // whose top lies past it, so the row is empty.
    auto band = std::upper_bound(rgn.bands.begin(), rgn.bands.end(), v,
                                 [](int y, const RegionBand& b) { return y < b.bottom; });
    if (band == rgn.bands.end() || band->top > v)
        return nullptr;
    return &band->runs;
}

bool RegionContains(const Region& rgn, int h, int v)
{
    const std::vector<RegionRun>* runs = RegionRowRuns(rgn, v);
    if (!runs)
        return false;
    for (const RegionRun& run : *runs)
        if (run.left <= h && h < run.right)
            return true;
    return false;
}

// The handle and the region are separate allocations, and DisposeRegionHandle frees both.
RgnHandle NewRegionHandle()
{
    auto* master = new Region*(new Region{});
    update_bounds(**master);
    return master;
}

void DisposeRegionHandle(RgnHandle rgn)
{
    if (!rgn)
        return;
    delete *rgn;
    delete rgn;
}

RgnHandle NewRgn()
{
    NoteRegionChange();
    return NewRegionHandle();
}

void DisposeRgn(RgnHandle rgn)
{
    NoteRegionChange();
    DisposeRegionHandle(rgn);
}

void CopyRgn(RgnHandle src, RgnHandle dst)
{
    // Copying a region onto itself changes nothing, so the stamp stays and cached clips remain
    // valid.
    if (!src || !dst || src == dst)
        return;
    deref(dst) = deref(src);
    NoteRegionChange();
}

void SetEmptyRgn(RgnHandle rgn)
{
    if (!rgn)
        return;
    RegionSetRect(deref(rgn), Rect{0, 0, 0, 0});
    NoteRegionChange();
}

void SetRectRgn(RgnHandle rgn, short left, short top, short right, short bottom)
{
    if (!rgn)
        return;
    RegionSetRect(deref(rgn), Rect{top, left, bottom, right});
    NoteRegionChange();
}

void RectRgn(RgnHandle rgn, const Rect* r)
{
    if (rgn && r)
        SetRectRgn(rgn, r->left, r->top, r->right, r->bottom);
}

void OffsetRgn(RgnHandle rgn, short dh, short dv)
{
    if (!rgn)
        return;
    RegionOffset(deref(rgn), dh, dv);
    NoteRegionChange();
}

static void combine_handles(RgnHandle a, RgnHandle b, RgnHandle result, RegionOp op)
{
    if (!a || !b || !result)
        return;
    Region out;
    RegionCombine(deref(a), deref(b), op, out);
    deref(result) = std::move(out);
    NoteRegionChange();
}

void SectRgn(RgnHandle a, RgnHandle b, RgnHandle result)
{
    combine_handles(a, b, result, RegionOp::Intersect);
}

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle result)
{
    combine_handles(a, b, result, RegionOp::Union);
}

void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle result)
{
    combine_handles(a, b, result, RegionOp::Difference);
}

void XorRgn(RgnHandle a, RgnHandle b, RgnHandle result)
{
    combine_handles(a, b, result, RegionOp::Xor);
}

Boolean PtInRgn(Point pt, RgnHandle rgn)
{
    return rgn && RegionContains(deref(rgn), pt.h, pt.v);
}

// Tests actual shared pixels, not bounding boxes, so a rectangle lying wholly in a hole gives
// false.
Boolean RectInRgn(const Rect* r, RgnHandle rgn)
{
    if (!r || !rgn)
        return false;
    Region probe, overlap;
    RegionSetRect(probe, *r);
    RegionCombine(probe, deref(rgn), RegionOp::Intersect, overlap);
    return !overlap.bands.empty();
}

Boolean EmptyRgn(RgnHandle rgn)
{
    return !rgn || deref(rgn).bands.empty();
}

// Equal regions have no pixel in just one of them, so their Xor is empty. A null handle equals
// only another null.
Boolean EqualRgn(RgnHandle a, RgnHandle b)
{
    if (!a || !b)
        return a == b;
    Region difference;
    RegionCombine(deref(a), deref(b), RegionOp::Xor, difference);
    return difference.bands.empty();
}

Rect* GetRegionBounds(RgnHandle rgn, Rect* bounds)
{
    if (bounds)
        *bounds = rgn ? deref(rgn).rgnBBox : Rect{0, 0, 0, 0};
    return bounds;
}

Boolean IsRegionRectangular(RgnHandle rgn)
{
    // update_bounds gives 10 to a single rectangle and also to an empty region; anything else gets
    // at least 22.
    return rgn && deref(rgn).rgnSize == 10;
}
