/*
 * Checks the conversion from window points, measured from the top left, to screen pixels, measured
 * from the bottom left. Positions are scaled per axis and then subtracted from the drawable
 * height, while relative motion is scaled and only has its y sign turned.
 */
#include "engine/window/WindowCoordinates.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::WindowMetrics;

TEST(WindowCoordinatesTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    struct Case {
        const char* name;
        Vec2 windowPoints, drawablePixels, point, expected;
    };
    // In the uneven case the scale is (1.5, 2): x is 200 * 1.5 = 300 and y is 1000 - 100 * 2 =
    // 800. A window size of zero must fall back to a scale of one instead of dividing by it.
    const Case cases[] = {
        {"one pixel per point", {800, 600}, {800, 600}, {100, 50}, {100, 550}},
        {"top-left corner", {800, 600}, {800, 600}, {0, 0}, {0, 600}},
        {"high-density display", {1280, 720}, {2560, 1440}, {640, 360}, {1280, 720}},
        {"high density, near a corner", {1280, 720}, {2560, 1440}, {10, 700}, {20, 40}},
        {"stretched unevenly", {1000, 500}, {1500, 1000}, {200, 100}, {300, 800}},
        {"no window size yet", {0, 0}, {800, 600}, {100, 50}, {100, 550}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowMetrics metrics{c.windowPoints, c.drawablePixels};
        EXPECT_EQ(metrics.ScreenPoint(c.point), c.expected);
    }
}

TEST(WindowCoordinatesTest, RelativeMotionIsScaledAndTurnedUp) {
    const WindowMetrics metrics{{1280, 720}, {2560, 1440}};
    EXPECT_EQ(metrics.ScreenMotion({3, 4}), Vec2(6, -8));
    EXPECT_EQ(metrics.ScreenMotion({-1, -2}), Vec2(-2, 4));
    EXPECT_EQ(metrics.Scale(), Vec2(2, 2));
}

}  // namespace
