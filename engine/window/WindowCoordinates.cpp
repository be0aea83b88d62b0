/*
 * Converts window positions and motions into screen pixels.
 */
#include "engine/window/WindowCoordinates.h"

namespace engine {

Vec2 WindowMetrics::Scale() const {
    if (windowPoints.x <= 0 || windowPoints.y <= 0 || drawablePixels.x <= 0 || drawablePixels.y <= 0)
        return Vec2(1);
    return drawablePixels / windowPoints;
}

Vec2 WindowMetrics::ScreenPoint(const Vec2& windowPoint) const {
    const Vec2 pixels = windowPoint * Scale();
    // With 720 points drawn as 1440 pixels, the point (100, 50) becomes (200, 1340).
    return Vec2(pixels.x, drawablePixels.y - pixels.y);
}

Vec2 WindowMetrics::ScreenMotion(const Vec2& windowMotion) const {
    const Vec2 pixels = windowMotion * Scale();
    // Motion has no origin, so only its sign flips.
    return Vec2(pixels.x, -pixels.y);
}

}  // namespace engine
