/*
 * Checks the random generator: its exact number sequence, saving and restoring its state, and the
 * ranges and shapes built on its draws. Statistical tests use fixed seeds, so their results repeat
 * from run to run and the tolerances cannot fail by chance. Boundary tests use Forced, which sets
 * a state whose next raw draw is the smallest or largest possible. Seed restarts a sequence, while
 * GetState and SetState let one continue from a saved point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

// Generator states whose next NextUInt() is 0 and 0xFFFFFFFF: xoshiro128** answers
// rotl(s[1] * 5, 7) * 9, so s[1] = 0 gives 0 and s[1] = 0x831C71C7 gives all ones.
const Random::State kNextIsZero{1, 0, 2, 3};
const Random::State kNextIsMax{1, 0x831C71C7, 2, 3};

// Returns a new generator for each use, because only the first draw after setting the state has
// the known value.
Random Forced(const Random::State& state) {
    Random random;
    EXPECT_TRUE(random.SetState(state));
    return random;
}

TEST(RandomTest, SequencesArePinnedToTheDocumentedAlgorithm) {
    // SplitMix64 from 0 first answers 0xE220A8397B1DCDAF, the published reference value.
    Random zero(0);
    // Each 64-bit seeding output fills two state words, the low half first: 0xE220A8397B1DCDAF
    // gives 0x7B1DCDAF and then 0xE220A839.
    const Random::State expectedState{0x7B1DCDAF, 0xE220A839, 0xA1B965F4, 0x6E789E6A};
    EXPECT_EQ(zero.GetState(), expectedState);
    const std::vector<std::uint32_t> fromZero{0xDEC9045D, 0x9A089D75, 0xAB77D362, 0xC3E16405};
    for (std::uint32_t expected : fromZero)
        EXPECT_EQ(zero.NextUInt(), expected);

    Random answer(42);
    const std::vector<std::uint32_t> fromAnswer{0x69E85A2A, 0xF843FAD0, 0x0105185F, 0x8A1F1EA6};
    for (std::uint32_t expected : fromAnswer)
        EXPECT_EQ(answer.NextUInt(), expected);
}

TEST(RandomTest, SeedAndStateReplaySequences) {
    Random first(7);
    Random second(8);
    EXPECT_NE(first.NextUInt(), second.NextUInt());

    // Both generators have already drawn once, so this also shows that seeding discards earlier
    // progress. The state is saved before the five draws so that they can be replayed.
    second.Seed(7);
    first.Seed(7);
    const Random::State saved = first.GetState();
    std::vector<float> values;
    for (int i = 0; i < 5; ++i)
        values.push_back(first.Value());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(second.Value(), values[std::size_t(i)]);

    ASSERT_TRUE(first.SetState(saved));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first.Value(), values[std::size_t(i)]);
}

TEST(RandomTest, AllZeroStateIsRefused) {
    LogCapture capture;
    Random random(3);
    const Random::State before = random.GetState();
    // With all words zero this kind of generator would produce zero forever. The call must refuse
    // the state and leave the current one as it was.
    EXPECT_FALSE(random.SetState(Random::State{}));
    EXPECT_EQ(random.GetState(), before);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Random: refused the all-zero generator state"));
}

TEST(RandomTest, ValueReachesBothEndsExactly) {
    EXPECT_EQ(Forced(kNextIsZero).Value(), 0.0f);
    EXPECT_EQ(Forced(kNextIsMax).Value(), 1.0f);
    // The lowest eight bits do not move the result off either end: 0x000000FF still gives 0 and
    // 0xFFFFFF00 already gives 1. The next two checks sit one step inside those limits.
    EXPECT_EQ(Random::UnitFromBits(0x000000FF), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00), 1.0f);
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFF), 1.0f);
    EXPECT_GT(Random::UnitFromBits(0x00000100), 0.0f);
}

TEST(RandomTest, ValueStaysInsideAndSpreadsEvenly) {
    Random random(11);
    int low = 0;
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        if (value < 0.5f)
            ++low;
        sum += value;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    // For 20000 even draws the count below one half has a standard deviation of about 71, so 500
    // is a wide margin that still catches a real bias.
    EXPECT_NEAR(low, draws / 2, 500);
}

TEST(RandomTest, FloatRangeIsInclusiveInEitherOrder) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{0.1f, 0.7f}, {0.7f, 0.1f}, {-0.25f, 0.25f}, {3.0f, 3.0f}, {-1e30f, 1e30f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        // The lowest draw gives the first argument and the highest gives the second, even when
        // they are reversed. The comparison is exact, so rounding in the interpolation must not
        // miss an end.
        EXPECT_EQ(Forced(kNextIsZero).Range(c.a, c.b), c.a);
        EXPECT_EQ(Forced(kNextIsMax).Range(c.a, c.b), c.b);
        Random random(5);
        for (int i = 0; i < 1000; ++i) {
            const float value = random.Range(c.a, c.b);
            ASSERT_GE(value, std::min(c.a, c.b));
            ASSERT_LE(value, std::max(c.a, c.b));
        }
    }
}

TEST(RandomTest, IntRangeExcludesTheSecondBound) {
    struct Case {
        int a;
        int b;
        int lowest;   // smallest possible answer
        int highest;  // largest possible answer
    };
    // The first bound can be drawn and the second cannot. Reversed bounds {3, 0} therefore give 1
    // to 3, and equal bounds return that value.
    const Case cases[] = {
        {0, 3, 0, 2}, {0, 360, 0, 359}, {-2, 2, -2, 1}, {3, 0, 1, 3},  // reversed: (b, a]
        {5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        Random random(9);
        int smallest = INT_MAX;
        int largest = INT_MIN;
        // With 5000 draws even the widest range, 360 values, has almost no chance of missing an
        // end, so the observed extremes can be compared exactly.
        for (int i = 0; i < 5000; ++i) {
            const int value = random.Range(c.a, c.b);
            smallest = std::min(smallest, value);
            largest = std::max(largest, value);
        }
        EXPECT_EQ(smallest, c.lowest);
        EXPECT_EQ(largest, c.highest);
        // The largest draw is never rejected and lands on the far end.
        EXPECT_EQ(Forced(kNextIsMax).Range(c.a, c.b), c.a <= c.b ? c.highest : c.lowest);
    }
}

TEST(RandomTest, IntRangeSpanningAllIntegersStaysDefined) {
    // The distance between these bounds is 2^32 - 1, which overflows an int, so the width has to
    // be computed in a wider or unsigned type.
    EXPECT_EQ(Forced(kNextIsMax).Range(INT_MIN, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(Forced(kNextIsMax).Range(INT_MAX, INT_MIN), INT_MIN + 1);
    Random random(21);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        const int value = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(value, INT_MAX);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, IntRangeHitsEveryValueEvenly) {
    Random random(13);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i)
        ++counts[random.Range(0, 4)];
    for (int count : counts)
        EXPECT_NEAR(count, 10000, 500);
}

TEST(RandomTest, PointsInsideAndOnTheUnitShapes) {
    Random random(17);
    std::set<int> quadrants;
    for (int i = 0; i < 2000; ++i) {
        const auto [x, y] = random.InsideUnitCircle();
        ASSERT_LE(x * x + y * y, 1.0f);
        // Numbers the quadrants 0 to 3: a negative x adds 1 and a negative y adds 2. Finding all
        // four shows that points are not limited to one side.
        quadrants.insert((x < 0 ? 1 : 0) + (y < 0 ? 2 : 0));

        const auto inside = random.InsideUnitSphere();
        ASSERT_LE(inside[0] * inside[0] + inside[1] * inside[1] + inside[2] * inside[2], 1.0f);

        const auto on = random.OnUnitSphere();
        // Scaling a point to unit length rounds, so the surface needs a small tolerance, unlike
        // the upper limits checked above.
        ASSERT_NEAR(std::sqrt(on[0] * on[0] + on[1] * on[1] + on[2] * on[2]), 1.0f, 1e-6f);
    }
    EXPECT_EQ(quadrants.size(), 4u);
}

TEST(RandomTest, SharedGeneratorFollowsItsSeed) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    // The shared generator outlives this test. Its state is saved here and put back at the end, so
    // that other code continues its sequence undisturbed.
    const Random::State saved = shared.GetState();
    shared.Seed(1234);
    Random reference(1234);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shared.NextUInt(), reference.NextUInt());
    shared.SetState(saved);
}

}  // namespace
}  // namespace engine
