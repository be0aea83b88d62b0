#pragma once
// Axis-aligned rectangles of the user interface (x, y = lower-left corner; y up) and the inner
// margins of layout groups.

#include "engine/base/FieldTable.h"
#include "engine/core/MathUtil.h"

namespace engine {

struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    static Rect FromMinMax(const Vec2& min, const Vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges included.
    bool Contains(const Vec2& point) const {
        return point.x >= X && point.y >= Y && point.x <= X + Width && point.y <= Y + Height;
    }
    bool operator==(const Rect&) const = default;
};

// Pixels (canvas units) inside each edge.
struct RectOffset {
    static const TypeInfo& StaticType();
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;

    int Horizontal() const { return Left + Right; }
    int Vertical() const { return Top + Bottom; }
};

}  // namespace engine
