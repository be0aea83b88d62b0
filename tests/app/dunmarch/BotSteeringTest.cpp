/*
 * Checks the bot's movement, aiming and target choice as plain functions on hand-made input,
 * without a world or physics. Positions and directions lie on the ground, with the second
 * component standing for world z. Free room, wall clearance and visibility come in as callbacks,
 * so a lambda can play a wall and record which questions were asked. Most tests walk a table of
 * named cases, and the tests share no state, so their order does not matter.
 */
#include "app/dunmarch/BotSteering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace dunmarch_app::bot {
namespace {

constexpr float kTolerance = 1e-4f;

// Compares component by component, so a result must have the expected length as well as the angle:
// a unit vector, or zero for standing still.
void ExpectDirection(Planar actual, Planar expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

TEST(BotSteeringTest, SpacingBandsSplitAtTheTwoDistances) {
    struct Case {
        float distance;
        Spacing expected;
    };
    const SpacingRule rule;  // 6 and 15 m
    // Both limits belong to the middle band: exactly 6 m and exactly 15 m strafe, while 5.99 m
    // backs off and 15.01 m approaches.
    for (const Case& c : {Case{0, Spacing::BackOff}, Case{5.99f, Spacing::BackOff}, Case{6, Spacing::Strafe},
                          Case{15, Spacing::Strafe}, Case{15.01f, Spacing::Approach}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(SpacingFor(c.distance, rule), c.expected);
    }
}

// Open ground in every direction.
const Room kOpen = [](Planar) { return 10.0f; };

TEST(BotSteeringTest, WalksByTheNearestEnemysDistance) {
    struct Case {
        const char* name;
        std::vector<Planar> enemies;
        int strafeSign;
        Planar expected;
    };
    // The nearest enemy alone decides in these cases. In the last, the distances are 30 and 20 m,
    // so the bot heads for the second enemy, and 20 m is beyond the 15 m limit. In the first, the
    // enemy at 3 m outweighs the one at 40 m.
    const Case cases[] = {
        {"close: straight away", {{0, 3}, {0, 40}}, 1, {0, -1}},
        {"middle: circles one way", {{0, 10}}, 1, {1, 0}},
        {"middle: circles the other way", {{0, 10}}, -1, {-1, 0}},
        {"far: walks toward it", {{30, 0}, {0, -20}}, 1, {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDirection(DesiredMove(c.enemies, c.strafeSign, SpacingRule{}, Planar(0), kOpen), c.expected);
    }
}

TEST(BotSteeringTest, EscapesThroughTheWidestGap) {
    struct Case {
        const char* name;
        std::vector<Planar> enemies;
        Room room;
        Planar expected;
    };
    // In the wall case the enemy stands slightly to the left, at x = -0.5, which makes right the
    // better of the two sideways ways that the wall leaves open.
    const Case cases[] = {
        {"three sides closed: the fourth", {{0, 3}, {3, 0}, {0, -3}}, kOpen, {-1, 0}},
        {"two close ones: between them, away", {{2, 2}, {-2, 2}}, kOpen, {0, -1}},
        // Backed against a wall at -z: straight away is blocked, so the bot slips to the far side.
        {"wall behind", {{-0.5f, 2}}, [](Planar d) { return d.y < -0.1f ? 0.2f : 10.0f; }, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDirection(EscapeDirection(c.enemies, 12, 3, c.room), c.expected);
    }
    // With nobody to flee from there is no direction to prefer, so the answer is zero.
    ExpectDirection(EscapeDirection({}, 12, 3, kOpen), Planar(0));
}

TEST(BotSteeringTest, WithoutEnemiesItWalksHomeAndStopsThere) {
    ExpectDirection(DesiredMove({}, 1, SpacingRule{}, Planar(0, 10), kOpen), Planar(0, 1));
    // Home at (1, 1) is about 1.4 m away, which counts as having arrived.
    ExpectDirection(DesiredMove({}, 1, SpacingRule{}, Planar(1, 1), kOpen), Planar(0));
}

TEST(BotSteeringTest, SteersAroundWallsPreferringItsSide) {
    struct Case {
        const char* name;
        std::function<float(Planar)> clearance;
        int preferSign;
        Planar expected;
    };
    const auto clearAhead = [](Planar) { return 5.0f; };
    // A wall in front (toward +z): every direction with a forward part is blocked.
    const auto wallAhead = [](Planar d) { return d.y > 0.1f ? 0.5f : 5.0f; };
    const float c60 = 0.5f, s60 = std::sqrt(3.0f) / 2;
    // A way counts as clear against the 2 m passed below: 5 m passes, 0.5 m does not. In the
    // boxed-in case even the best way has only 1.5 m, so none is clear and the roomiest wins. That
    // way is a 120 degree turn from straight ahead, so the search has to try that very angle.
    const Case cases[] = {
        {"clear: the wanted way", clearAhead, 1, {0, 1}},
        {"wall ahead: first clear turn on the preferred side", wallAhead, 1, {-1, 0}},
        {"wall ahead: the other side when preferred", wallAhead, -1, {1, 0}},
        {"boxed in: the direction with the most room",
         [&](Planar d) { return std::abs(d.x - s60) < 0.01f && std::abs(d.y + c60) < 0.01f ? 1.5f : 0.2f; },
         1,
         {s60, -c60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDirection(SteerAroundWalls({0, 1}, c.preferSign, 2.0f, c.clearance), c.expected);
    }
}

TEST(BotSteeringTest, StandingStillNeedsNoSteering) {
    // Zero clearance everywhere would look boxed in if the function went on to search, so the
    // count shows that it returns before asking.
    int asked = 0;
    const Planar way = SteerAroundWalls(Planar(0), 1, 2.0f, [&](Planar) {
        ++asked;
        return 0.0f;
    });
    ExpectDirection(way, Planar(0));
    EXPECT_EQ(asked, 0);
}

TEST(BotSteeringTest, AimErrorIsTheAngleOnTheGround) {
    EXPECT_NEAR(AimErrorDegrees({0, 1}, {0, 5}), 0, 1e-3f);
    EXPECT_NEAR(AimErrorDegrees({0, 1}, {1, 1}), 45, 1e-3f);
    EXPECT_NEAR(AimErrorDegrees({0, 1}, {0, -1}), 180, 1e-3f);
    // A zero facing has no angle; 180 is the worst error, far outside the widest firing cone of 25
    // degrees.
    EXPECT_EQ(AimErrorDegrees({0, 0}, {0, 1}), 180);
}

// The direction d degrees from +x toward +z.
Planar At(float degrees) {
    const float radians = degrees * 3.14159265f / 180;
    return {std::cos(radians), std::sin(radians)};
}

TEST(BotSteeringTest, LeadsTheAimPastATargetItTrails) {
    struct Case {
        const char* name;
        float facing;
        float target;
        float expected;  // where the stick points, degrees
    };
    // The lead is four times the error, at most 60 degrees, added beyond the target. An error of
    // 80 would give 320, is cut to 60 and ends at 140. An error of 120 would end at 180 and is
    // held at 150, while a target already past 150 is aimed at directly.
    const Case cases[] = {
        {"on target: no lead", 10, 10, 10},
        {"5 degrees behind: four times that past it", 0, 5, 25},
        {"the other way round", 0, -5, -25},
        {"far behind: at most 60 degrees past it", 0, 80, 140},
        {"never 150 or more from the facing", 0, 120, 150},
        {"nearly behind: the target itself", 0, 170, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDirection(LeadAim(At(c.facing), At(c.target), 4, 60), At(c.expected));
    }
    // Without a facing there is no error to multiply, so the stick points at the target.
    ExpectDirection(LeadAim(Planar(0), At(30), 4, 60), At(30));
}

TEST(BotSteeringTest, FiresOnlyInRangeAndInsideACloserForWiderCone) {
    struct Case {
        float aimError;
        float distance;
        bool fires;
    };
    const FireRule rule;  // 30 m, 0.6 m either side, cone within 4..25 degrees
    // The cone is atan(0.6 / distance) held within 4 and 25 degrees. At 1.5 m it is 21.8, so 20
    // fires; at 0.5 m it would be 50 and is cut to 25; at 30 m it would be 1.1 and is raised to 4.
    const Case cases[] = {
        {0, 30, true},    {0, 30.5f, false}, {3.9f, 30, true},  {5, 30, false},  // far: the 4 degree floor
        {20, 1.5f, true}, {24, 0.5f, true},  {26, 0.5f, false},                  // near: up to 25 degrees
        {10, 5, false},   {6, 5, true},                                          // atan(0.6 / 5) = 6.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aimError << " deg at " << c.distance << " m");
        EXPECT_EQ(ShouldFire(c.aimError, c.distance, rule), c.fires);
    }
}

TEST(BotSteeringTest, OrdersByDistanceKeepingTiesInIndexOrder) {
    // Height counts: the last point is 3 m straight up and comes second, where a distance on the
    // ground would put it first. Indices 0 and 2 tie at 5 m and keep their order.
    const std::vector<engine::Vec3> points{{0, 0, 5}, {1, 0, 0}, {0, 0, -5}, {0, 3, 0}};
    EXPECT_EQ(ByDistance({0, 0, 0}, points), (std::vector<int>{1, 3, 0, 2}));
}

TEST(BotSteeringTest, TakesTheFirstVisibleAndStopsAskingAtTheLimit) {
    const std::vector<int> order{4, 2, 7, 1};
    std::vector<int> asked;
    auto onlySeven = [&](int index) {
        asked.push_back(index);
        return index == 7;
    };
    EXPECT_EQ(FirstVisible(order, 10, onlySeven), 7);
    EXPECT_EQ(asked, (std::vector<int>{4, 2, 7}));
    asked.clear();
    // The limit counts the candidates asked, not those found visible. Index 7 is third in the
    // order, so a limit of 2 ends the search before it.
    EXPECT_EQ(FirstVisible(order, 2, onlySeven), -1);
    EXPECT_EQ(asked, (std::vector<int>{4, 2}));
}

}  // namespace
}  // namespace dunmarch_app::bot
