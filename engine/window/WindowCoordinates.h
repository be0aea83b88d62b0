#pragma once
// SDL reports the mouse in window points from the top-left corner; the game's screen is the window's
// drawable area in pixels from the bottom-left corner. The two differ on high-density displays (a
// 1280 x 720 point window may draw 2560 x 1440 pixels), so points are scaled by drawable / window.

#include "engine/core/MathUtil.h"

namespace engine {

struct WindowMetrics {
    Vec2 windowPoints{1};    // the window's size as SDL reports mouse positions in
    Vec2 drawablePixels{1};  // the size the renderer draws and the screen reports

    // Pixels per window point on each axis (1 when either size is not positive).
    Vec2 Scale() const;
    // A window point to a screen pixel: scaled, y flipped.
    Vec2 ScreenPoint(const Vec2& windowPoint) const;
    // Relative mouse motion in window points to pixels of movement on the screen (y up).
    Vec2 ScreenMotion(const Vec2& windowMotion) const;
};

}  // namespace engine
