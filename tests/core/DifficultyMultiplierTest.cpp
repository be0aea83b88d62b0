/*
 * Checks how difficulty factors are scaled for a round, either in proportion to it or by reading a
 * curve at it, and then checks the curve's own interpolation. In both kinds MultiplyByLevel
 * returns a new object of the same class.
 */
#include <gtest/gtest.h>

#include "core/CurveDifficultyMultiplier.h"
#include "core/LinearDifficultyMultiplier.h"

namespace {

using namespace QuarnSoftware::Dunmarch::Model;

TEST(DifficultyMultiplierTest, LinearScalesEveryFactorByTheRound) {
    // Ten different values make a mixed-up factor visible: at round 5 the first gives 0.5, the
    // seventh 3.5 and the tenth 5.
    LinearDifficultyMultiplier base(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f);
    auto round5 = base.MultiplyByLevel(5);
    EXPECT_FLOAT_EQ(round5->HealthMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(round5->CooldownMultiplier, 5.0f);
    EXPECT_FLOAT_EQ(round5->SpawnRateMultiplier, 3.5f);
    EXPECT_NE(dynamic_cast<LinearDifficultyMultiplier*>(round5.get()), nullptr);
    EXPECT_FLOAT_EQ(base.MultiplyByLevel(2.5f)->HealthMultiplier, 0.25f);
    auto round0 = base.MultiplyByLevel(0);
    EXPECT_FLOAT_EQ(round0->ExperienceMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(base.HealthMultiplier, 0.1f);
}

TEST(DifficultyMultiplierTest, CurveEvaluatesEachCurveAndIgnoresItsOwnFactors) {
    // The nines would show up in the results if the stored factors were used. Round 6 lies midway
    // between the health keys at 1 and 11, hence 0.5, and speed has no curve, hence 0.
    CurveDifficultyMultiplier base(9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    base.HealthCurve = Curve({{1.0f, 0.0f}, {11.0f, 1.0f}});
    base.DamageCurve = Curve({{0.0f, 0.25f}});
    auto scaled = base.MultiplyByLevel(6);
    EXPECT_FLOAT_EQ(scaled->HealthMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(scaled->DamageMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(scaled->SpeedMultiplier, 0.0f);
    auto* curve = dynamic_cast<CurveDifficultyMultiplier*>(scaled.get());
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->HealthCurve.keys.empty());
}

TEST(DifficultyMultiplierTest, CurveHoldsItsEndsAndStepsSmoothlyBetweenKeys) {
    Curve curve({{2.0f, 1.0f}, {4.0f, 3.0f}, {0.0f, 5.0f}});  // unsorted on purpose
    struct Case {
        float time;
        float value;
    };
    // Time 2.5 tells smooth from straight interpolation: a quarter of the way, 3t² - 2t³ is
    // 0.15625, so the value is 1 + 2 * 0.15625 = 1.3125, not 1.5. At midpoints both give the same
    // value.
    const Case cases[] = {{-1.0f, 5.0f},   {0.0f, 5.0f}, {1.0f, 3.0f}, {2.0f, 1.0f},
                          {2.5f, 1.3125f}, {3.0f, 2.0f}, {4.0f, 3.0f}, {40.0f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
    }
    EXPECT_FLOAT_EQ(Curve().Evaluate(3.0f), 0.0f);
}

}  // namespace
