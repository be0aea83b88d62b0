// The round controller's time trial, the player's death, the extra life and the end of the match.
#include "MatchFixture.h"
#include "engine/base/Format.h"
#include "match/RoundSpawner.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using EventType = RoundSpawner::RoundEventType;

class RoundSpawnerEndTest : public MatchFixture {
protected:
    // Unlike a wait for the pools alone, this returns with the first round already running, which
    // is up to 8 s of game time.
    void StartMatch(RecipePtr recipe) {
        MakePlayer();
        BuildMatch(std::move(recipe));
        ASSERT_TRUE(StepUntil([this] { return FirstRoundStarted(); }, 8));
    }
    // A boss round raises BOSS_SPAWN and no START, so a match whose first round is a boss round
    // would be missed if only START were checked.
    bool FirstRoundStarted() const {
        return !EventsOf(EventType::START).empty() || !EventsOf(EventType::BOSS_SPAWN).empty();
    }
    // Far more damage than the player has health, so one hit kills. It goes through TakeDamage so
    // that the controller learns of the death as it does in play.
    void Die() { player->Health->TakeDamage(100000); }
    bool AnyPooledEnemyActive() const { return !ActiveEnemies().empty(); }
};

// In time trial a round ends when its total has been spawned, not when the enemies are dead. With
// 2 enemies at 1 s intervals the next round starts after 2 s, although nobody has been killed.
TEST_F(RoundSpawnerEndTest, TimeTrialStartsTheNextRoundOneIntervalAfterTheLastSpawnWithTheBonus) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(2);
    recipe->SpawnRate = 1.0f;
    recipe->TimeLimitSeconds = 100;
    StartMatch(recipe);
    const float firstStart = EventsOf(EventType::START).front().time;
    EXPECT_EQ(EventsOf(EventType::START).front().message, "Enemies growing stronger...");
    // Taken after round 1 has started, so the difference below holds nothing but what later round
    // starts add.
    const int scoreBefore = player->RoundStats.TotalScore;

    ASSERT_TRUE(StepUntil([this] { return round->Level == 2; }, 4));
    // Spawns at 0 and 1 s, the round's total reached one interval later.
    EXPECT_NEAR(EventsOf(EventType::START).back().time - firstStart, 2.0f, kFrame);
    // The bonus of round 1: ceil(1 x (1 x 100) x (0 + 1)).
    EXPECT_EQ(player->RoundStats.TotalScore - scoreBefore, 100);
    EXPECT_EQ(round->GetGameState(), GameState::SPAWNING);

    ASSERT_TRUE(StepUntil([this] { return round->Level == 3; }, 4));
    EXPECT_EQ(EventsOf(EventType::BOSS_SPAWN).back().message, "Boss Incoming!");
    EXPECT_EQ(player->RoundStats.TotalScore - scoreBefore, 100) << "no bonus at a boss round's start";
    EXPECT_EQ(hud->SpawnedProgress, 0.0f) << "no enemy counts reach the display in time trial";
    // In an ordinary round, killing the enemies leads to an END event; here the following second
    // must pass without one.
    KillActiveEnemies();
    StepFor(1);
    EXPECT_TRUE(EventsOf(EventType::END).empty()) << "time-trial rounds are never cleared by kills";
}

// The bonus is paid at a round's start for the level before it. Starting at 4, the first round
// played is 5 and pays 4 x 100 = 400, even though level 4 itself was not played.
TEST_F(RoundSpawnerEndTest, StartingAtLevelFourTheFirstTimeTrialRoundGivesTheBonusForLevelFour) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(2);
    recipe->StartingLevel = 4;
    StartMatch(recipe);
    EXPECT_EQ(round->Level, 5);
    EXPECT_EQ(player->RoundStats.TotalScore, 4 * 100);
}

TEST_F(RoundSpawnerEndTest, TimeTrialEndsInVictoryTwoSecondsAfterTheClockRunsOut) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(100);
    recipe->TimeLimitSeconds = 10;
    StartMatch(recipe);
    // The clock started when the round controller started, before the pools and the 5 s wait.
    EXPECT_NEAR(round->Timeleft, 10.0f - (Now() - round->StartTime), kFrame);
    EXPECT_EQ(hud->EnemiesProgressBarText->GetText(),
              engine::Format("Time left {0}", engine::FormatFloat(round->Timeleft, "F1")));
    // Makes sure there is something to remove, since the later check that no enemy is active would
    // otherwise prove nothing.
    ASSERT_TRUE(AnyPooledEnemyActive());

    ASSERT_TRUE(StepUntil([this] { return round->EndedMatch; }, 10));
    // EndedMatch is set at the moment the clock runs out, while the end screen and the VICTORY
    // state follow 2 s later. In between, spawning is already off and the enemies are gone.
    const float ranOut = Now();
    const int score = player->RoundStats.TotalScore;
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Ending match from time limited out of time"), 1);
    EXPECT_FALSE(spawner->SpawnEnemies);
    EXPECT_FALSE(AnyPooledEnemyActive());
    EXPECT_TRUE(endScreen->endings.empty());

    ASSERT_TRUE(StepUntil([this] { return !endScreen->endings.empty(); }, 3));
    EXPECT_NEAR(Now() - ranOut, 2.0f, kFrame);
    EXPECT_EQ(endScreen->endings, std::vector<bool>{true});
    EXPECT_EQ(round->GetGameState(), GameState::VICTORY);
    // Runs past the end to show that the expired clock does not end the match or pay the bonus
    // again on later frames.
    StepFor(3);
    EXPECT_EQ(endScreen->endings.size(), 1u);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Ending match from time limited out of time"), 1);
    EXPECT_EQ(player->RoundStats.TotalScore, score) << "the last round's bonus is given once";
}

TEST_F(RoundSpawnerEndTest, VictoryDueAfterTheClockIsCancelledWhenTheMatchEndsOtherwise) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(100);
    recipe->TimeLimitSeconds = 8;
    StartMatch(recipe);
    ASSERT_TRUE(StepUntil([this] { return round->EndedMatch; }, 10));
    // Falls inside the 2 s between the clock running out and the victory. Stepping 3 s then passes
    // the moment the victory was due, and the defeat must remain the single ending.
    round->EndGame(false);
    StepFor(3);
    EXPECT_EQ(endScreen->endings, std::vector<bool>{false});
    EXPECT_EQ(round->GetGameState(), GameState::LOSE);
}

TEST_F(RoundSpawnerEndTest, TimeTrialRoundsWithoutEnemiesFollowEachOtherAFrameApart) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(0);
    recipe->TimeLimitSeconds = 100;
    StartMatch(recipe);
    const int level = round->Level;
    // Three rounds in a row include a boss round, so this also shows that a boss does not hold up
    // the sequence. The 100 s limit keeps the clock from ending the match meanwhile.
    Step(3);
    EXPECT_EQ(round->Level, level + 3) << "each round's total is reached at once; the next waits a frame";
}

TEST_F(RoundSpawnerEndTest, TimeTrialClockStandsStillWhilePausedInARoundButNotBetweenRounds) {
    Game().IsTimeTrial = true;
    auto recipe = MakeRecipe(100);
    recipe->TimeLimitSeconds = 60;
    MakePlayer();
    BuildMatch(recipe);
    Step(2);
    pauser->PauseAll();
    // The time left is worked out from StartTime at the moment of the pause. After 2 s of pause
    // between rounds Timeleft must be 2 s lower, so that pause is not given back.
    const float beforeRounds = 60.0f - (Now() - round->StartTime);
    StepFor(2);
    pauser->ResumeAll();
    Step();
    EXPECT_NEAR(round->Timeleft, beforeRounds - 2.0f, 2 * kFrame) << "between rounds the clock runs on";

    ASSERT_TRUE(StepUntil([this] { return round->GetGameState() == GameState::SPAWNING; }, 8));
    // One more frame brings Timeleft up to date before it is noted.
    Step();
    const float inRound = round->Timeleft;
    pauser->PauseAll();
    StepFor(3);
    pauser->ResumeAll();
    Step();
    // The 3 s of pause must not show up here. Only the frames around pausing and resuming pass,
    // which the tolerance of two frames covers.
    EXPECT_NEAR(round->Timeleft, inRound - kFrame, 2 * kFrame);
}

TEST_F(RoundSpawnerEndTest, DeathWithoutAnOfferPausesRemovesTheEnemiesAndEndsInDefeat) {
    StartMatch(MakeRecipe(5));
    ASSERT_TRUE(StepUntil([this] { return spawner->SpawnedEnemies >= 2; }, 3));
    // No frame is stepped after this, so the event, the pause, the clearing of the enemies and the
    // end screen all have to happen within the damage call itself.
    Die();
    ASSERT_EQ(EventsOf(EventType::PLAYER_DIE).size(), 1u);
    EXPECT_EQ(EventsOf(EventType::PLAYER_DIE).front().message, "Oh no! You died!");
    EXPECT_TRUE(Game().IsPaused);
    EXPECT_FALSE(spawner->SpawnEnemies);
    EXPECT_FALSE(AnyPooledEnemyActive());
    EXPECT_EQ(round->GetGameState(), GameState::LOSE);
    EXPECT_EQ(endScreen->endings, std::vector<bool>{false});
    // The backend has not answered whether an extra life is allowed, and without that answer no
    // offer is made.
    EXPECT_EQ(offer->shown, 0);
}

TEST_F(RoundSpawnerEndTest, NoRoundStartsAndNoBossComesAfterDefeat) {
    auto recipe = MakeRecipe(1);
    // Starting at level 2 makes the first round number 3, which is a boss round under the default
    // interval.
    recipe->StartingLevel = 2;
    StartMatch(recipe);
    ASSERT_EQ(round->Level, 3) << "a boss round";
    ASSERT_TRUE(StepUntil([this] { return spawner->SpawnedEnemies == 1; }, 2));
    Die();
    ASSERT_EQ(round->GetGameState(), GameState::LOSE);
    StepFor(12);
    EXPECT_TRUE(bosses->calls.empty()) << "the boss due 7 s into the round was cancelled";
    EXPECT_EQ(round->Level, 3);

    // Once the match is lost, late calls to end a round, start one or report a death must change
    // nothing: the level, the events and the one ending stay as they are.
    round->EndRound();
    round->StartRound();
    round->OnPlayerDeath(kPlayerId);
    StepFor(6);
    EXPECT_EQ(round->Level, 3);
    // Zero, not one, because the only round played was a boss round, which announces itself with
    // BOSS_SPAWN.
    EXPECT_EQ(EventsOf(EventType::START).size(), 0u);
    EXPECT_EQ(EventsOf(EventType::PLAYER_DIE).size(), 1u);
    EXPECT_EQ(endScreen->endings.size(), 1u);
    EXPECT_EQ(round->GetGameState(), GameState::LOSE);
}

TEST_F(RoundSpawnerEndTest, ClearedRoundThenDeathCancelsThePendingRoundStart) {
    StartMatch(MakeRecipe(1));
    ASSERT_TRUE(StepUntil([this] { return spawner->SpawnedEnemies == 1; }, 2));
    KillActiveEnemies();
    ASSERT_TRUE(StepUntil([this] { return !EventsOf(EventType::END).empty(); }, 1));
    // The next round is due 5 s after the END event. Dying after 1 s leaves that start pending,
    // and the 8 s that follow go past it.
    StepFor(1);
    Die();
    StepFor(8);
    EXPECT_EQ(round->Level, 1);
    EXPECT_EQ(EventsOf(EventType::START).size(), 1u);
}

// The first two flags are inputs, the backend's permission and the player's answer to the ad; the
// last two are the expected results.
struct ExtraLifeCase {
    const char* name;
    bool allowed;
    bool watched;
    bool offered;
    bool revived;
};

class ExtraLifeTest : public RoundSpawnerEndTest, public ::testing::WithParamInterface<ExtraLifeCase> {};

TEST_P(ExtraLifeTest, FirstDeathOffersTheExtraLifeWhenTheBackendAllowsIt) {
    const ExtraLifeCase& c = GetParam();
    StartMatch(MakeRecipe(5));
    // The controller has already asked the backend by the time round 1 runs. The test answers in
    // its place, before the death, because the permission must be known when the player dies.
    ASSERT_TRUE(offer->pendingAnswer);
    offer->pendingAnswer(c.allowed);
    ASSERT_TRUE(StepUntil([this] { return spawner->SpawnedEnemies >= 1; }, 2));
    Die();
    EXPECT_EQ(offer->shown, c.offered ? 1 : 0);
    if (c.offered) {
        EXPECT_TRUE(Game().IsPaused);
        EXPECT_TRUE(endScreen->endings.empty()) << "the match waits for the answer";
        offer->Answer(c.watched);
    }
    // Only a watched ad revives, with full health and the round carrying on. The second death
    // inside this branch brings the revived player to the same point as the other cases, so the
    // checks after it hold for all three: one ending, a defeat.
    if (c.revived) {
        EXPECT_FALSE(player->IsDead);
        EXPECT_EQ(player->Health->CurrentHealth, player->Health->MaxHealth);
        EXPECT_FALSE(Game().IsPaused);
        EXPECT_EQ(round->GetGameState(), GameState::SPAWNING);
        EXPECT_TRUE(endScreen->endings.empty());
        // The second death of the match has no offer.
        Die();
        EXPECT_EQ(offer->shown, 1);
    }
    EXPECT_EQ(endScreen->endings, std::vector<bool>{false});
    EXPECT_EQ(round->GetGameState(), GameState::LOSE);
    EXPECT_FALSE(AnyPooledEnemyActive());
    // An answer arriving after the end changes nothing.
    offer->Answer(true);
    EXPECT_TRUE(player->IsDead);
    EXPECT_EQ(endScreen->endings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExtraLifeTest,
                         ::testing::Values(ExtraLifeCase{"watched", true, true, true, true},
                                           ExtraLifeCase{"declined or failed", true, false, true, false},
                                           ExtraLifeCase{"not allowed", false, false, false, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the spaces are removed.
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// The player is alive and no offer is open, so the answer is logged and then dropped; neither a
// revival nor an ending may follow from it.
TEST_F(RoundSpawnerEndTest, AnAdAnswerWithoutAnOfferIsIgnored) {
    StartMatch(MakeRecipe(5));
    offer->Answer(true);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "On ad completed status: True"), 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Info, "Ad answer ignored"), 1);
    EXPECT_FALSE(player->IsDead);
    EXPECT_TRUE(endScreen->endings.empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
