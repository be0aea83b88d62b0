/*
 * Checks what the base boss class provides to its kinds, using a TestBoss: state changes, the
 * combo count, the timed specials, round scaling, configuration copies and the attack radius. A
 * state change drives the animator trigger, the agent and the observers, so most tests set a state
 * or call DoAttack and then look at those three. The timing tests note when the boss was spawned
 * and step to points around the expected moment. Loops that spawn a boss per case switch it off at
 * the end of each pass.
 */
#include <gtest/gtest.h>

#include "enemies/bosses/BossAttackRadius.h"
#include "tests/enemies/bosses/BossFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using State = AI::Bosses::BaseBoss::State;

class BaseBossTest : public BossFixture {
protected:
    engine::Animator& AnimatorOf(TestBoss& boss) { return *boss.animator.Get(); }
};

TEST_F(BaseBossTest, StartsChasingWhenCreated) {
    // No step is run, so the boss must be chasing as soon as the spawn returns.
    TestBoss& boss = SpawnBoss({0, 0, 0});
    EXPECT_EQ(boss.ActiveState(), State::CHASE);
}

TEST_F(BaseBossTest, EachStateSetsItsAnimatorTriggerAndStopsTheChase) {
    struct Case {
        State state;
        const char* trigger;
    };
    const Case cases[] = {{State::SPAWN, "Spawn"},     {State::ATTACK, "Attack"},
                          {State::ATTACK2, "Attack2"}, {State::ATTACK3, "Attack3"},
                          {State::COMBO, "Combo"},     {State::FULL_COMBO, "FullCombo"},
                          {State::DIE, "Die"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        TestBoss& boss = SpawnBoss({0, 0, 0});
        // Confirms that the agent was on, so finding it off below is the work of the state change.
        ASSERT_TRUE(boss.Agent->Enabled());
        boss.SetActiveState(c.state);
        EXPECT_TRUE(AnimatorOf(boss).IsTriggerSet(c.trigger));
        EXPECT_FALSE(boss.Agent->Enabled());
        boss.GetGameObject().SetActive(false);
    }
}

TEST_F(BaseBossTest, SpecialAttackStateStopsTheChaseWithoutATrigger) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.SetActiveState(State::SPECIAL_ATTACK);
    EXPECT_FALSE(boss.Agent->Enabled());
    // The same triggers as in the test above; none of them may be set by this state.
    for (const char* trigger : {"Spawn", "Attack", "Attack2", "Attack3", "Combo", "FullCombo", "Die"})
        EXPECT_FALSE(AnimatorOf(boss).IsTriggerSet(trigger)) << trigger;
}

TEST_F(BaseBossTest, WritingTheSameStateTwiceRunsTheHandlerOnce) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.SetActiveState(State::ATTACK);
    // Both effects of the first change are undone by hand. If the handler ran again, it would set
    // the trigger and turn the agent off once more.
    AnimatorOf(boss).ResetTrigger("Attack");
    boss.Agent->SetEnabled(true);
    boss.SetActiveState(State::ATTACK);
    EXPECT_FALSE(AnimatorOf(boss).IsTriggerSet("Attack"));
    EXPECT_TRUE(boss.Agent->Enabled());
}

TEST_F(BaseBossTest, AStateWithoutAnimatorCaseLogsItsWarning) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // 42 matches no named state, so the handler has no case for it and the log calls it UNKNOWN.
    boss.SetActiveState(static_cast<State>(42));
    EXPECT_EQ(CountLogs(engine::LogLevel::Warning, "Missing State case for UNKNOWN on Test Boss"), 1);
}

TEST_F(BaseBossTest, ObserversHearOldAndNewState) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    std::vector<std::pair<State, State>> changes;
    // Subscribed after the spawn, so the list starts with the first change made here.
    boss.OnActiveStateChanged.Subscribe([&](State from, State to) { changes.emplace_back(from, to); });
    boss.SetActiveState(State::ATTACK2);
    boss.StartChasing();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(State::CHASE, State::ATTACK2));
    EXPECT_EQ(changes[1], std::make_pair(State::ATTACK2, State::CHASE));
}

// From chasing: ordinary, ordinary, combo, combo, full combo; then ordinary, combo, combo, full combo.
TEST_F(BaseBossTest, ComboCountingRunsItsCycleAndKeepsTheComboInterval) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // Read before the first attack, because the combos overwrite AttackRate.
    const float configuredRate = boss.AttackRate;
    struct Case {
        State state;
        int attacksAfter;
        float attackRate;
    };
    // After a full combo the count goes back to 1, not 0, so later cycles have one ordinary attack
    // instead of two. That attack keeps the interval of 2.66 s, since only combos write a new one.
    const Case cases[] = {{State::ATTACK, 1, configuredRate}, {State::ATTACK, 2, configuredRate},
                          {State::COMBO, 3, 1.66f},           {State::COMBO, 4, 1.66f},
                          {State::FULL_COMBO, 1, 2.66f},      {State::ATTACK, 2, 2.66f},
                          {State::COMBO, 3, 1.66f},           {State::COMBO, 4, 1.66f},
                          {State::FULL_COMBO, 1, 2.66f}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        boss.DoAttack();
        EXPECT_EQ(boss.ActiveState(), c.state);
        EXPECT_EQ(boss.Attacks, c.attacksAfter);
        EXPECT_FLOAT_EQ(boss.AttackRate, c.attackRate);
    }
}

TEST_F(BaseBossTest, FullComboIsRaisedAsAChangeFromCombo) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // Puts the count right before the full combo without running the four attacks that lead there.
    boss.Attacks = 4;
    std::vector<std::pair<State, State>> changes;
    boss.OnActiveStateChanged.Subscribe([&](State from, State to) { changes.emplace_back(from, to); });
    boss.DoAttack();
    // One DoAttack raises two changes: first to COMBO, then from COMBO to FULL_COMBO.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(State::COMBO, State::FULL_COMBO));
    EXPECT_TRUE(AnimatorOf(boss).IsTriggerSet("FullCombo"));
}

TEST_F(BaseBossTest, TheEndOfAnAttackAnimationRestartsTheChaseAndKeepsTheComboCount) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.DoAttack();
    boss.DoAttack();
    // Shows that the attacks stopped the chase, so EndAttack must be what restarts it.
    ASSERT_FALSE(boss.Agent->Enabled());
    boss.EndAttack(1);
    EXPECT_EQ(boss.ActiveState(), State::CHASE);
    // Returning to CHASE through EndAttack keeps the count, while setting CHASE directly clears
    // it, as a later test shows.
    EXPECT_EQ(boss.Attacks, 2);
    EXPECT_TRUE(boss.Agent->Enabled());
}

// Each attack animation ends in EndAttack before the next attack: the combo must still come third.
TEST_F(BaseBossTest, AttacksEachEndedByTheirAnimationStillReachTheCombos) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // One whole cycle plus the first attack of the next.
    const State expected[] = {State::ATTACK, State::ATTACK,     State::COMBO,
                              State::COMBO,  State::FULL_COMBO, State::ATTACK};
    int i = 0;
    for (State state : expected) {
        SCOPED_TRACE(i++);
        boss.DoAttack();
        EXPECT_EQ(boss.ActiveState(), state);
        // If this cleared the count, every attack would be the first one and no combo would ever
        // come.
        boss.EndAttack(1);
    }
}

TEST_F(BaseBossTest, BreakingOffTheFightResetsTheComboCount) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.DoAttack();
    boss.DoAttack();
    boss.EndAttack(1);
    boss.DoAttack();
    ASSERT_EQ(boss.ActiveState(), State::COMBO);
    // Sets the state without EndAttack, which stands for giving up the fight. The count drops from
    // 3 to 0, so the next attack is an ordinary one.
    boss.SetActiveState(State::CHASE);
    EXPECT_EQ(boss.Attacks, 0);
    boss.DoAttack();
    EXPECT_EQ(boss.ActiveState(), State::ATTACK);
}

TEST_F(BaseBossTest, DifficultyArmsTheSpecials) {
    struct Case {
        Model::Difficulty difficulty;
        bool first;
        bool second;
    };
    // The first special needs Hard or above, the second Nightmare or above.
    const Case cases[] = {{Model::Difficulty::Classic, false, false},
                          {Model::Difficulty::Hard, true, false},
                          {Model::Difficulty::Nightmare, true, true},
                          {Model::Difficulty::Challenge, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        SetDifficulty(c.difficulty);
        TestBoss& boss = SpawnBoss({0, 0, 0});
        EXPECT_EQ(boss.Special1.IsPending(boss), c.first);
        EXPECT_EQ(boss.Special2.IsPending(boss), c.second);
        // Drops the pending specials before the boss is switched off, so that they cannot show up
        // in the next case if it is reused.
        boss.CancelInvoke();
        boss.GetGameObject().SetActive(false);
    }
}

TEST_F(BaseBossTest, APauseInTheMiddleOfASpecialDelayDelaysItByThePause) {
    SetDifficulty(Model::Difficulty::Nightmare);
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // The specials are armed during the spawn, so their delays are counted from here.
    const float armedAt = Now();
    // 15 s of the 30 s delay pass before the pause and 15 s remain. Resumed at 25 s, both specials
    // run at 40 s.
    StepTo(armedAt + 15);
    boss.OnPause();
    StepTo(armedAt + 25);
    boss.OnResume();
    // Stepping on to 50 s would also catch a run at the undelayed 30 s, as exactly one run is
    // expected.
    StepTo(armedAt + 50);
    ASSERT_EQ(boss.Special1Runs.size(), 1u);
    // Timers fire on a frame, so the run may come slightly after the exact time.
    EXPECT_NEAR(boss.Special1Runs[0], armedAt + 40, kFrame * 1.5f);
    ASSERT_EQ(boss.Special2Runs.size(), 1u);
    EXPECT_NEAR(boss.Special2Runs[0], armedAt + 40, kFrame * 1.5f);
}

TEST_F(BaseBossTest, APausedSpecialDoesNotRunAndASecondPauseKeepsTheFirstStart) {
    SetDifficulty(Model::Difficulty::Hard);
    TestBoss& boss = SpawnBoss({0, 0, 0});
    const float armedAt = Now();
    StepTo(armedAt + 20);
    boss.OnPause();
    StepTo(armedAt + 25);
    // The first pause left 10 s of the 30. If this second call replaced the start of the pause,
    // only 5 s would remain and the special would run too early after the resume.
    boss.OnPause();
    StepTo(armedAt + 60);
    EXPECT_TRUE(boss.Special1Runs.empty());
    boss.OnResume();
    // The special must still wait at 9.9 s and have run by 10.1 s.
    StepTo(Now() + 9.9f);
    EXPECT_TRUE(boss.Special1Runs.empty());
    StepTo(Now() + 0.2f);
    EXPECT_EQ(boss.Special1Runs.size(), 1u);
}

TEST_F(BaseBossTest, ResumeOnClassicArmsNothing) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    boss.OnPause();
    Step();
    // Nothing was pending before the pause, so the resume has nothing to restore and must not arm
    // the specials itself.
    boss.OnResume();
    EXPECT_FALSE(boss.Special1.IsPending(boss));
    EXPECT_FALSE(boss.Special2.IsPending(boss));
}

// Round L > 1 of the fixture's factors: health x (1 + 0.5 L), damage and points rounded up, the
// attack interval never below 0.01 s; experience is not scaled. Round 1 scales as round 0.
TEST_F(BaseBossTest, KindScalingUsesTheLevelAdjustedFactors) {
    struct Case {
        int level;
        int health;
        int damage;
        float speed;
        float attackRate;
        int points;
    };
    // Round 3 as an example: health 1000 x 2.5 = 2500, damage 10 x 1.75 = 17.5, up to 18, speed
    // 3.5 x 1.3 = 4.55, interval 1 x 0.25 and points 100 x 4 = 400. In round 5 the interval would
    // be negative, so the lower limit of 0.01 applies.
    const Case cases[] = {{1, 1000, 10, 3.5f, 1.0f, 100},
                          {2, 2000, 15, 4.2f, 0.5f, 300},
                          {3, 2500, 18, 4.55f, 0.25f, 400},
                          {5, 3500, 23, 5.25f, 0.01f, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TestBoss& boss = SpawnBoss({0, 0, 0}, nullptr, c.level);
        EXPECT_EQ(boss.Health(), c.health);
        EXPECT_EQ(boss.Damage, c.damage);
        EXPECT_FLOAT_EQ(boss.Speed, c.speed);
        EXPECT_FLOAT_EQ(boss.AttackRate, c.attackRate);
        EXPECT_EQ(boss.PointValue, c.points);
        EXPECT_EQ(boss.Experience, 50);
        ASSERT_TRUE(boss.LevelAdjustedDifficultyMultiplier);
        // The stored factor is the amount added to 1, which is why round 1 has 0 and not 1.
        EXPECT_FLOAT_EQ(boss.LevelAdjustedDifficultyMultiplier->HealthMultiplier,
                        c.level > 1 ? 0.5f * c.level : 0);
        boss.GetGameObject().SetActive(false);
    }
}

TEST_F(BaseBossTest, AConfigurationOfAnotherKindIsReportedAndItsBaseValuesUsed) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // A configuration of the base type, which has no SpecialDelay of its own.
    AI::EnemyScriptableObject plain;
    plain.Name = "Plain";
    plain.Health = 321;
    boss.SetupFromBossConfiguration(plain, multiplier, 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "configuration \"Plain\" of another kind"), 1);
    EXPECT_EQ(boss.Health(), 321);
    // The value missing from the given configuration comes from the defaults of the kind's own
    // type.
    EXPECT_FLOAT_EQ(boss.SpecialDelay, TestBossConfiguration().SpecialDelay);
    // One set-up from the spawn and one from this call: the wrong type is reported but does not
    // stop the set-up.
    EXPECT_EQ(boss.Setups, 2);
}

TEST_F(BaseBossTest, TheCopyTableUsesTheKindsOwnCreate) {
    auto asset = BossAsset();
    // Create takes a reference to the base type yet must copy the kind's own fields too, which the
    // cast and SpecialDelay below confirm.
    auto copy = AI::Bosses::BossConfigurations::Create(*asset);
    auto* typed = dynamic_cast<TestBossConfiguration*>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_FLOAT_EQ(typed->SpecialDelay, asset->SpecialDelay);
    EXPECT_EQ(typed->Health, asset->Health);
    EXPECT_NE(copy.get(), asset.get());
    // The base type has no entry in the table, so callers have to expect a null result.
    EXPECT_EQ(AI::Bosses::BossConfigurations::Create(AI::EnemyScriptableObject()), nullptr);
}

TEST_F(BaseBossTest, TheColliderAndTheRadiiComeOnAfterTheSpawnAnimation) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    AI::Bosses::BossAttackRadius* radius = boss.BossAttackRadius.Get();
    ASSERT_NE(radius, nullptr);
    // The two steps look 0.1 s before and 0.1 s after the end of the spawn animation.
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME - 0.1f);
    EXPECT_FALSE(radius->Enabled());
    StepTo(Now() + 0.2f);
    EXPECT_TRUE(radius->Enabled());
    EXPECT_TRUE(boss.Collider->Enabled());
}

TEST_F(BaseBossTest, DeathStopsAndDisablesTheRadii) {
    TestBoss& boss = SpawnBoss({0, 0, 0});
    // The radius is off until the spawn animation ends, so without this wait its being off after
    // the death would prove nothing.
    StepTo(Now() + AI::Enemy::SPAWN_ANIMATION_TIME + 0.1f);
    AI::Bosses::BossAttackRadius* radius = boss.BossAttackRadius.Get();
    ASSERT_TRUE(radius->Enabled());
    int deaths = 0;
    boss.OnDie.Subscribe([&](AI::Enemy&, const std::string&, const engine::Vec3&) { ++deaths; });
    // Far more than the boss's health, so one hit kills it.
    boss.TakeDamage(100000, "player");
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(radius->Enabled());
    EXPECT_TRUE(AnimatorOf(boss).IsTriggerSet("Die"));
    // Damage to a boss that is already dead must not raise OnDie again.
    boss.TakeDamage(10, "player");
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
