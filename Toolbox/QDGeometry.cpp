// Rectangle and point arithmetic of QuickDraw.  No globals; used everywhere.
#include "QuickDraw.h"

#include <algorithm>

void SetRect(Rect* r, short left, short top, short right, short bottom)
{
    // Rect stores top before left, so the arguments are reordered here.
    if (r)
        *r = Rect{top, left, bottom, right};
}

void OffsetRect(Rect* r, short dh, short dv)
{
    if (!r)
        return;
    // Sums are cut back to 16 bits: a right edge of 32760 moved by 10 wraps to -32766, which
    // leaves the rectangle empty.
    r->left = short(r->left + dh);
    r->right = short(r->right + dh);
    r->top = short(r->top + dv);
    r->bottom = short(r->bottom + dv);
}

// A rectangle inset to nothing becomes the empty rectangle at the origin.
void InsetRect(Rect* r, short dh, short dv)
{
    if (!r)
        return;
    r->left = short(r->left + dh);
    r->right = short(r->right - dh);
    r->top = short(r->top + dv);
    r->bottom = short(r->bottom - dv);
    // Catches edges that met or crossed: a width of 10 inset by 5 on each side leaves left equal
    // to right.
    if (EmptyRect(r))
        *r = Rect{0, 0, 0, 0};
}

Boolean SectRect(const Rect* a, const Rect* b, Rect* result)
{
    // Built apart from the inputs, so result may be a or b itself. Rectangles that only touch,
    // 0-10 and 10-20, give 10-10, which counts as empty.
    Rect out{std::max(a->top, b->top), std::max(a->left, b->left), std::min(a->bottom, b->bottom),
             std::min(a->right, b->right)};
    bool overlap = !EmptyRect(&out);
    if (result)
        *result = overlap ? out : Rect{0, 0, 0, 0};
    return overlap;
}

void UnionRect(const Rect* a, const Rect* b, Rect* result)
{
    // Empty inputs are not skipped: 0-0 joined with 10-20 gives 0-20.
    if (result)
        *result = Rect{std::min(a->top, b->top), std::min(a->left, b->left), std::max(a->bottom, b->bottom),
                       std::max(a->right, b->right)};
}

Boolean PtInRect(Point pt, const Rect* r)
{
    // Right and bottom edges are outside, so adjoining rectangles share no point.
    return r && pt.h >= r->left && pt.h < r->right && pt.v >= r->top && pt.v < r->bottom;
}

Boolean EqualRect(const Rect* a, const Rect* b)
{
    return a->top == b->top && a->left == b->left && a->bottom == b->bottom && a->right == b->right;
}

Boolean EmptyRect(const Rect* r)
{
    // Null and inverted rectangles count as empty too.
    return !r || r->bottom <= r->top || r->right <= r->left;
}

void SetPt(Point* pt, short h, short v)
{
    if (pt)
        *pt = Point{v, h};
}

void AddPt(Point src, Point* dst)
{
    if (!dst)
        return;
    dst->h = short(dst->h + src.h);
    dst->v = short(dst->v + src.v);
}

void SubPt(Point src, Point* dst)
{
    if (!dst)
        return;
    // Subtracts src from dst: 10 less 3 leaves 7.
    dst->h = short(dst->h - src.h);
    dst->v = short(dst->v - src.v);
}

Boolean EqualPt(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}
