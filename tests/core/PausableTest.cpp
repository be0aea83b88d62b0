/*
 * Pauses and resumes a component at chosen world times and checks the start and length it records.
 * StepTo moves to an absolute time, so each expected length is resume time minus pause time.
 */
#include "core/Pausable.h"

#include "RuntimeFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class PlainPausable : public Utility::Pausable {};

class PausableTest : public RuntimeFixture {
protected:
    Utility::Pausable& pausable = world.CreateGameObject("Pausable").AddComponent<PlainPausable>();
};

TEST_F(PausableTest, ResumeRecordsTheLastPauseOnlyNotTheSum) {
    StepTo(1);
    pausable.OnPause();
    StepTo(4);
    pausable.OnResume();
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 3);
    StepTo(10);
    pausable.OnPause();
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 10);
    StepTo(15);
    pausable.OnResume();
    // 15 - 10 = 5 replaces the earlier 3; a running sum would give 8.
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 5);
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 0);
    EXPECT_FALSE(pausable.IsPaused());
}

TEST_F(PausableTest, SecondPauseKeepsTheFirstStart) {
    StepTo(2);
    pausable.OnPause();
    StepTo(5);
    pausable.OnPause();
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 2);
    StepTo(6);
    pausable.OnResume();
    // Counted from the first pause, 6 - 2 = 4; a restart at the second would give 1.
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 4);
}

TEST_F(PausableTest, ResumeWithoutPauseLeavesTheRecord) {
    StepTo(2);
    pausable.OnPause();
    StepTo(5);
    pausable.OnResume();
    StepTo(30);
    pausable.OnResume();
    // With no pause open, the resume at 30 must not overwrite the 3 recorded earlier.
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 3);
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 0);
}

TEST_F(PausableTest, PauseAtTimeZeroIsStillAPause) {
    pausable.OnPause();
    // A start time of 0 also means "not paused", so the paused state cannot be derived from
    // StartPauseTime.
    EXPECT_TRUE(pausable.IsPaused());
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 0);
    StepTo(2);
    pausable.OnResume();
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 2);
}

TEST_F(PausableTest, ResetPauseForgetsRecordAndPause) {
    StepTo(1);
    pausable.OnPause();
    pausable.ResetPause();
    EXPECT_FALSE(pausable.IsPaused());
    EXPECT_FLOAT_EQ(pausable.StartPauseTime, 0);
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 0);
    StepTo(9);
    pausable.OnResume();
    // The reset dropped the pause begun at 1, so this resume does not record 9 - 1 = 8.
    EXPECT_FLOAT_EQ(pausable.PauseDuration, 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
