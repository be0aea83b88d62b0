#pragma once
// Geometry shared by the gradient mesh effects: directions from angles, and the map from a
// graphic's local space into its rectangle's normalised space (lower-left (0, 0), upper-right
// (1, 1)), turned about the centre by a direction.

#include "engine/core/MathUtil.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace QuarnSoftware::Utility {

class UIGradientUtils {
public:
    // An affine map of the plane.
    struct Matrix2x3 {
        float m00 = 0;
        float m01 = 0;
        float m02 = 0;
        float m10 = 0;
        float m11 = 0;
        float m12 = 0;

        engine::Vec2 operator*(const engine::Vec2& v) const {
            return {m00 * v.x - m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
        }
    };

    // (cos a, sin a) for the angle in degrees.
    static engine::Vec2 RotationDir(float angle);
    // The direction stretched by the rectangle's aspect ratio, of length 1.
    static engine::Vec2 CompensateAspectRatio(const engine::Rect& rect, const engine::Vec2& dir);
    // Needs a rectangle of positive width and height.
    static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, const engine::Vec2& dir);
    // Unclamped: the blend of a1 and a2 and that of b1 and b2 at t.x, then between those at t.y.
    static engine::Color Bilerp(const engine::Color& a1, const engine::Color& a2, const engine::Color& b1,
                                const engine::Color& b2, const engine::Vec2& t);
    // A vertex colour multiplied channel by channel by a colour.
    static engine::Color32 Tint(engine::Color32 vertexColor, const engine::Color& tint);
};

}  // namespace QuarnSoftware::Utility
