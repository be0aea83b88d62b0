/*
 * Supplies the arithmetic the gradient effects run per mesh and per vertex: an angle becomes a
 * direction, a direction and a rectangle become a map to normalised positions, and colours are
 * blended and multiplied there.
 */
#include "ui_toolkit/UIGradientUtils.h"

#include <cmath>

namespace QuarnSoftware::Utility {

namespace {

constexpr float kDegreesToRadians = 0.0174533f;

}  // namespace

engine::Vec2 UIGradientUtils::RotationDir(float angle) {
    const float radians = angle * kDegreesToRadians;
    return {std::cos(radians), std::sin(radians)};
}

engine::Vec2 UIGradientUtils::CompensateAspectRatio(const engine::Rect& rect, const engine::Vec2& dir) {
    // For a rectangle of 200 by 100, (0.707, 0.707) becomes (0.354, 0.707) and, at length 1, about
    // (0.447, 0.894). The width must not be zero.
    return engine::math::Normalize(engine::Vec2(dir.x * rect.Height / rect.Width, dir.y));
}

UIGradientUtils::Matrix2x3 UIGradientUtils::LocalPositionMatrix(const engine::Rect& rect,
                                                                const engine::Vec2& dir) {
    const float c = dir.x;
    const float s = dir.y;
    const float w = rect.Width;
    const float h = rect.Height;
    const float ax = rect.X / w + 0.5f;
    const float ay = rect.Y / h + 0.5f;
    // The offsets send the rectangle's centre to (0.5, 0.5) whatever the direction. The second
    // entry is positive because the multiplication subtracts it. Turned by 45 degrees, the
    // upper-right corner lands at about (0.5, 1.21), so results can leave 0..1.
    return {c / w, s / h, -(ax * c - ay * s - 0.5f), s / w, c / h, -(ax * s + ay * c - 0.5f)};
}

engine::Color UIGradientUtils::Bilerp(const engine::Color& a1, const engine::Color& a2,
                                      const engine::Color& b1, const engine::Color& b2,
                                      const engine::Vec2& t) {
    const engine::Color a = engine::LerpColorUnclamped(a1, a2, t.x);
    const engine::Color b = engine::LerpColorUnclamped(b1, b2, t.x);
    return engine::LerpColorUnclamped(a, b, t.y);
}

engine::Color32 UIGradientUtils::Tint(engine::Color32 vertexColor, const engine::Color& tint) {
    return engine::ToColor32(engine::ToColor(vertexColor) * tint);
}

}  // namespace QuarnSoftware::Utility
