// Shapes as rows of pixels: the row spans of rectangles, ovals and round rectangles.
#pragma once

#include "QuickDraw.h"

struct RowSpan {
    int left;
    int right;  // exclusive; empty when right <= left
};

enum class ShapeKind { Rectangle, Oval, RoundRect };

struct Shape {
    ShapeKind kind;
    Rect bounds;
    int ovalWidth;
    int ovalHeight;
};

// The pixels of row v that the filled shape covers.
RowSpan ShapeRow(const Shape& shape, int v);
