/*
 * Exercises the cycle in which PauseAll gathers the active pausable objects and ResumeAll hands
 * each of them its callback and clears the list. CountingPausable counts its callbacks and then
 * forwards to the base class, so the real timing fields can be checked as well. The tests spawn
 * objects, move the clock with StepTo between the calls, and compare counts, durations and the
 * names collected in the fixture's shared list.
 */
#include "core/Pauser.h"

#include "RuntimeFixture.h"
#include "core/GlobalGameVariables.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Counts the calls it gets; stands for an enemy or any other pausable scene object.
class CountingPausable : public Utility::Pausable {
public:
    int pauses = 0;
    int resumes = 0;
    std::vector<std::string>* resumedNames = nullptr;
    void OnPause() override {
        ++pauses;
        // The tests read StartPauseTime, PauseDuration and IsPaused, which this class never sets
        // itself, so the base version must run too.
        Pausable::OnPause();
    }
    void OnResume() override {
        ++resumes;
        // Null until Spawn sets it; an object made another way still counts its resumes.
        if (resumedNames)
            resumedNames->push_back(Name());
        Pausable::OnResume();
    }
};

class PauserTest : public RuntimeFixture {
protected:
    CountingPausable& Spawn(const std::string& name) {
        auto& pausable = world.CreateGameObject(name).AddComponent<CountingPausable>();
        pausable.resumedNames = &resumed;
        return pausable;
    }

    std::vector<std::string> resumed;

    Utility::Pauser& pauser = world.CreateGameObject("Pauser").AddComponent<Utility::Pauser>();
};

TEST_F(PauserTest, PausesActiveObjectsAndResumesThemWithTheDuration) {
    CountingPausable& enemy = Spawn("Enemy");
    CountingPausable& asleep = Spawn("Inactive");
    // Must come before PauseAll: only objects active at that moment enter the list.
    asleep.GetGameObject().SetActive(false);
    StepTo(4);
    pauser.PauseAll();
    EXPECT_TRUE(Game().IsPaused);
    EXPECT_EQ(enemy.pauses, 1);
    EXPECT_EQ(asleep.pauses, 0);
    EXPECT_EQ(pauser.PausableObjects.size(), 1u);
    StepTo(10);
    pauser.ResumeAll();
    EXPECT_FALSE(Game().IsPaused);
    EXPECT_EQ(enemy.resumes, 1);
    // Paused at 4 and resumed at 10, so 6.
    EXPECT_FLOAT_EQ(enemy.PauseDuration, 6);
    EXPECT_EQ(asleep.resumes, 0);
    EXPECT_TRUE(pauser.PausableObjects.empty());
}

TEST_F(PauserTest, SpawnedDuringThePauseIsNotResumedAndDestroyedIsSkipped) {
    CountingPausable& doomed = Spawn("Doomed");
    CountingPausable& doomedThisFrame = Spawn("DoomedThisFrame");
    Spawn("Survivor");
    StepTo(1);
    pauser.PauseAll();
    CountingPausable& late = Spawn("Late");
    // A step follows this destroy, so the object is gone by the time of ResumeAll. The other one
    // is destroyed after the step and covers the case where the list still reaches an object
    // marked for destruction.
    world.Destroy(doomed.GetGameObject());
    StepTo(3);
    world.Destroy(doomedThisFrame.GetGameObject());  // still in memory until the frame ends
    pauser.ResumeAll();
    EXPECT_EQ(late.pauses, 0);
    EXPECT_EQ(resumed, (std::vector<std::string>{"Survivor"}));
}

TEST_F(PauserTest, SecondResumeChangesNothing) {
    CountingPausable& enemy = Spawn("Enemy");
    StepTo(2);
    pauser.PauseAll();
    StepTo(5);
    pauser.ResumeAll();
    StepTo(40);
    // If this call reached the enemy again, its duration would become 40 - 2 = 38 instead of
    // staying at 5 - 2 = 3.
    pauser.ResumeAll();
    EXPECT_EQ(enemy.resumes, 1);
    EXPECT_FLOAT_EQ(enemy.PauseDuration, 3);
    EXPECT_FALSE(Game().IsPaused);
}

TEST_F(PauserTest, SecondPauseKeepsTheStartAndAddsNewObjects) {
    CountingPausable& first = Spawn("First");
    StepTo(2);
    pauser.PauseAll();
    StepTo(3);
    CountingPausable& second = Spawn("Second");
    // Pausing again adds only the newcomer. At 7 the first object has waited 7 - 2 = 5 and the
    // second 7 - 3 = 4.
    pauser.PauseAll();
    EXPECT_EQ(first.pauses, 1);
    EXPECT_FLOAT_EQ(first.StartPauseTime, 2);
    EXPECT_EQ(second.pauses, 1);
    StepTo(7);
    pauser.ResumeAll();
    EXPECT_FLOAT_EQ(first.PauseDuration, 5);
    EXPECT_FLOAT_EQ(second.PauseDuration, 4);
}

TEST_F(PauserTest, ObjectDeactivatedDuringThePauseIsStillResumed) {
    CountingPausable& enemy = Spawn("Enemy");
    StepTo(1);
    pauser.PauseAll();
    enemy.GetGameObject().SetActive(false);
    // The enemy is inactive now, so a list rebuilt from active objects alone would lose it and
    // leave it paused.
    pauser.PauseAll();
    StepTo(2);
    pauser.ResumeAll();
    EXPECT_EQ(enemy.resumes, 1);
    EXPECT_FALSE(enemy.IsPaused());
}

TEST_F(PauserTest, ResumeWithoutPauseOnlyClearsTheFlag) {
    CountingPausable& enemy = Spawn("Enemy");
    // Set by hand without PauseAll, so the flag is up while the list is empty.
    Game().IsPaused = true;
    StepTo(3);
    pauser.ResumeAll();
    EXPECT_FALSE(Game().IsPaused);
    EXPECT_EQ(enemy.resumes, 0);
    EXPECT_FLOAT_EQ(enemy.PauseDuration, 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
