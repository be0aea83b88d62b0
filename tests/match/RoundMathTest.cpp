// Rounding of the round formulas, saturating where a value leaves the int range.
#include "match/RoundMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace QuarnSoftware::Dunmarch {
namespace {

TEST(RoundMathTest, RoundsLikeTheFormulasAndSaturatesOutsideTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        float value;
        int ceil;
        int floor;
    };
    // The rows past 1e20 matter because converting a float outside the int range, or a NaN, is
    // undefined behaviour in C++. Such values must be caught before the cast: large ones and
    // infinity stop at the limits, NaN gives 0. For -0.5 the ceiling is 0 and the floor -1.
    const Case cases[] = {
        {56.25f, 57, 56},
        {2.0f, 2, 2},
        {-0.5f, 0, -1},
        {0.0f, 0, 0},
        {1e20f, kMax, kMax},
        {-1e20f, kMin, kMin},
        {std::numeric_limits<float>::infinity(), kMax, kMax},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CeilToInt(c.value), c.ceil);
        EXPECT_EQ(FloorToInt(c.value), c.floor);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch
