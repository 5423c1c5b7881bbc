/*
 * Plain value types for plot coordinates, with y growing downwards. PlotRect keeps its left, top,
 * width and height, and its methods derive edges, test for overlap and clip, each returning a new
 * rectangle.
 */
#pragma once
// Points, rectangles and sizes of the plot, in pixels (fractions allowed), y downwards.
#include <algorithm>

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PlotSize&, const PlotSize&) = default;
};

struct PlotRect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    static PlotRect between(PlotPoint topLeft, PlotPoint bottomRight)
    {
        // Reversed corners give a negative width or height, which isEmpty counts as empty.
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double width() const { return w; }
    double height() const { return h; }
    PlotPoint center() const { return {x + w / 2, y + h / 2}; }
    bool isEmpty() const { return w <= 0 || h <= 0; }
    bool intersects(const PlotRect& o) const
    {
        // Empty rectangles never intersect, and rectangles that only touch do not either, because
        // the comparisons are strict.
        return !isEmpty() && !o.isEmpty() && std::max(left(), o.left()) < std::min(right(), o.right()) &&
               std::max(top(), o.top()) < std::min(bottom(), o.bottom());
    }
    PlotRect intersected(const PlotRect& o) const
    {
        const double l = std::max(left(), o.left());
        const double t = std::max(top(), o.top());
        // Rectangles that do not overlap give a zero width or height, never a negative one.
        return {l, t, std::max(0.0, std::min(right(), o.right()) - l), std::max(0.0, std::min(bottom(), o.bottom()) - t)};
    }
    PlotRect adjusted(double dl, double dt, double dr, double db) const
    {
        // Moves each edge on its own: adjusted(0.5, 0.5, -0.5, -0.5) shrinks a rectangle by half a
        // pixel on every side.
        return between({left() + dl, top() + dt}, {right() + dr, bottom() + db});
    }
};
