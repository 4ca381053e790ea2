#pragma once

// A rectangle of the layout engine, in layout units. The left and top edges are inside,
// the right and bottom edges outside.
class Rect
{
public:
    Rect() = default;
    Rect(int l, int t, int w, int h) : left(l), top(t), width(w), height(h) {}

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Contains(int x, int y) const
    {
        return x >= left && x < left + width && y >= top && y < top + height;
    }

    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
