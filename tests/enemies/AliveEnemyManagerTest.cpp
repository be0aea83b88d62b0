/*
 * Checks which enemies the registry tracks, what it announces, and how its multi-frame pipeline
 * hands destinations and line of sight back to the chasers. The fixture turns both announcements
 * into strings in events, while errors and warnings are read from log. Pipeline progress is
 * watched from outside: a chaser's record is overwritten with a sentinel, the world is stepped,
 * and a changed value means a copy-back took place. Tests that need sight build their walls and
 * step the world before they spawn enemies.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class AliveEnemyManagerTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        BuildFloor();
        MakeRegistry();
        // Subscribing goes through registry, so MakeRegistry has to run first. Both handlers write
        // to one vector with different prefixes, which keeps the order of the two kinds of
        // announcement visible.
        registry->OnFirstEnemySpawn.Subscribe(
            [this](const std::string& type) { events.push_back("first " + type); });
        registry->OnAllEnemiesDied.Subscribe(
            [this](const std::string& type) { events.push_back("all " + type); });
    }

    // A bare enemy of a kind name, with a chaser, not set up from a configuration.
    AI::Enemy& Named(const std::string& name) {
        // The object's name is what the registry files the enemy under, so Named("Ghoul") is
        // looked up with EnemiesOf("Ghoul").
        engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<AI::NavMeshAgentFollowTarget>();
        return object.AddComponent<AI::Enemy>();
    }

    // Marks a record so that the next copy-back of the pipeline is seen: a far last position makes
    // the job choose a destination, which replaces the sentinel.
    static constexpr engine::Vec3 kSentinel{99, 99, 99};
    static void Mark(AI::NavMeshAgentFollowTarget& chaser) {
        chaser.followTargetData.MoveTarget = kSentinel;
        chaser.followTargetData.LastPosition = {-99, 0, -99};
    }
    // Reading also re-arms: the record is marked again, so each call reports a copy-back since the
    // previous call. Two copy-backs between calls would count as one, which is why callers ask
    // once per frame.
    static bool CopiedBack(AI::NavMeshAgentFollowTarget& chaser) {
        const bool copied = chaser.followTargetData.MoveTarget != kSentinel;
        Mark(chaser);
        return copied;
    }
    // Copy-backs of each chaser over the frames.
    std::vector<int> CountCopyBacks(const std::vector<AI::NavMeshAgentFollowTarget*>& chasers, int frames) {
        std::vector<int> counts(chasers.size(), 0);
        // Marked before the first frame, otherwise a destination left from earlier would be
        // counted as a copy-back.
        for (auto* chaser : chasers)
            Mark(*chaser);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (std::size_t i = 0; i < chasers.size(); ++i)
                counts[i] += CopiedBack(*chasers[i]) ? 1 : 0;
        }
        return counts;
    }

    std::vector<std::string> events;
};

TEST_F(AliveEnemyManagerTest, FirstSpawnAndLastDeathOfAKindAreAnnounced) {
    AI::Enemy& first = Named("Ghoul");
    AI::Enemy& second = Named("Ghoul");
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
    };
    // The cases build on each other and must stay in this order. The number of living ghouls goes
    // 0, 1, 2, 1, 0, and just the first and last change are announced.
    const Case cases[] = {
        {"first registered", [&] { registry->OnEnemySpawn(first); }, {"first Ghoul"}},
        {"second registered", [&] { registry->OnEnemySpawn(second); }, {}},
        {"first removed", [&] { registry->OnEnemyDie(first, "p1", {}); }, {}},
        {"second removed", [&] { registry->OnEnemyDie(second, "p1", {}); }, {"all Ghoul"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.act();
        EXPECT_EQ(events, c.events);
    }
    // A known kind with nobody alive gives an empty list, not null. Null is the answer for a kind
    // the registry doesn't know.
    EXPECT_TRUE(registry->EnemiesOf("Ghoul")->empty());
}

TEST_F(AliveEnemyManagerTest, RemovingTwiceWarnsAndAnnouncesAgain) {
    AI::Enemy& ghoul = Named("Ghoul");
    registry->OnEnemySpawn(ghoul);
    registry->OnEnemyDie(ghoul, "p1", {});
    events.clear();
    // The list is already empty here. The second removal logs a warning and still sends the "all"
    // announcement, so subscribers can receive it more than once for the same enemy.
    registry->OnEnemyDie(ghoul, "p1", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Enemy Ghoul was not removed from EnemiesAlive[Ghoul] because ???"));
    EXPECT_EQ(events, std::vector<std::string>{"all Ghoul"});
}

TEST_F(AliveEnemyManagerTest, AnUnknownKindIsNeitherTrackedNorMoved) {
    AI::Enemy& stray = Named("Enemy");
    registry->OnEnemySpawn(stray);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "EnemiesAlive dictionary does not contain a key for: Enemy cannot correctly track them. "
                     "Not adding to prevent potentail memory leaks. This is most likely a problem with "
                     "setting up the Enemy, or forgetting to add a new enemy type to AliveEnemyTracker"));
    EXPECT_EQ(registry->EnemiesOf("Enemy"), nullptr);
    EXPECT_TRUE(events.empty());
    // Eight frames hold at least two full cycles even at the longest cycle length of four frames,
    // so a count of zero is not just a matter of looking too early.
    EXPECT_EQ(CountCopyBacks({stray.FollowTarget.Get()}, 8), std::vector<int>{0});

    registry->OnEnemyDie(stray, "p1", {});
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Cannot remove them."), 1u);
}

TEST_F(AliveEnemyManagerTest, KindsOfRangedEnemies) {
    struct Case {
        const char* kind;
        bool ranged;
    };
    // A mummy counts as ranged although its name doesn't say so, and the lower-case entry shows
    // that the match is case-sensitive.
    const Case cases[] = {{"Ranged Enemy", true}, {"Mummy", true},   {"Simple Enemy", false},
                          {"Ghoul", false},       {"Spider", false}, {"ranged enemy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(AliveEnemyManager::IsRanged(c.kind), c.ranged);
    }
}

TEST_F(AliveEnemyManagerTest, ACycleTakesOneFramePerStageInUse) {
    RecordingPlayer& player = MakePlayer({0, 0, 10});
    engine::GameObject* target = &player.GetGameObject();
    Step(2);
    struct Case {
        const char* what;
        std::vector<std::string> kinds;
        int framesPerCycle;
    };
    const Case cases[] = {
        {"melee only", {"Simple Enemy"}, 2},
        {"ranged only", {"Ranged Enemy"}, 3},
        {"both", {"Simple Enemy", "Ranged Enemy"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<AI::Enemy*> spawned;
        std::vector<AI::NavMeshAgentFollowTarget*> chasers;
        for (const std::string& kind : c.kinds) {
            spawned.push_back(&Spawn(kind, {0, 0, 0}, target));
            chasers.push_back(spawned.back()->FollowTarget.Get());
        }
        Step(12);  // let the cycle settle on the new set of enemies
        // A whole number of cycles makes the count independent of where in a cycle the counting
        // begins. With both kinds alive, 48 frames at 4 per cycle give each chaser 12 copy-backs.
        const int frames = 12 * c.framesPerCycle;
        for (int count : CountCopyBacks(chasers, frames))
            EXPECT_EQ(count, 12);
        // Enemies left over would change the next case. A surviving melee enemy would stretch the
        // ranged-only cycle from 3 frames to 4, and 36 frames would then give 9 copy-backs, not
        // 12.
        for (AI::Enemy* enemy : spawned)
            registry->OnEnemyDie(*enemy, "", {});
    }
}

TEST_F(AliveEnemyManagerTest, ARangedEnemySeesThePlayerOnlyWithNothingInBetween) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    // The wall stands at x = -3, between the player and the enemy at x = -6. The enemy at z = 5
    // looks along the other axis and passes it by.
    BuildWall({-3, 1, 0}, {0.5f, 2, 4});
    Step(2);
    AI::Enemy& clear = Spawn("Ranged Enemy", {0, 0, 5}, &player.GetGameObject());
    AI::Enemy& blocked = Spawn("Ranged Enemy", {-6, 0, 0}, &player.GetGameObject());
    Step(8);
    EXPECT_TRUE(clear.FollowTarget->followTargetData.HasLineOfSight);
    EXPECT_FALSE(blocked.FollowTarget->followTargetData.HasLineOfSight);
    // Without sight it keeps walking towards the player.
    EXPECT_EQ(blocked.FollowTarget->followTargetData.MoveTarget, player.GetTransform().Position());
}

TEST_F(AliveEnemyManagerTest, AMummyHoldsWhenItSeesThePlayerInRange) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    Step(2);
    // Built as a ranged enemy but named "Mummy". The size check proves that it is registered under
    // that name before its behaviour is judged.
    AI::Enemy& mummy = Spawn("Ranged Enemy", {0, 0, 5}, &player.GetGameObject(), 1, "Mummy");
    ASSERT_EQ(registry->EnemiesOf("Mummy")->size(), 1u);
    Step(8);
    const AI::FollowTargetData& record = mummy.FollowTarget->followTargetData;
    EXPECT_TRUE(record.HasLineOfSight);
    // Holding is expressed as a destination equal to the enemy's own position.
    EXPECT_EQ(record.MoveTarget, record.Position);
}

TEST_F(AliveEnemyManagerTest, AnEnemyOnItsTargetCastsNothing) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    AI::Enemy& enemy = Spawn("Ranged Enemy", {0, 0, 5}, &player.GetGameObject());
    // Enemy and player now share one position, so a cast between them would have no direction. The
    // test expects no cast warning and no line of sight.
    enemy.GetTransform().SetPosition(player.GetTransform().Position());
    Step(8);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "SphereCastCommand"), 0u);
    EXPECT_FALSE(enemy.FollowTarget->followTargetData.HasLineOfSight);
}

TEST_F(AliveEnemyManagerTest, HitsStayWithTheEnemiesTheyWereCastFor) {
    RecordingPlayer& player = MakePlayer({0, 0, 0});
    BuildWall({-3, 1, 0}, {0.5f, 2, 4});
    Step(2);
    AI::Enemy& seeing = Spawn("Ranged Enemy", {0, 0, 5}, &player.GetGameObject());
    AI::Enemy& blocked = Spawn("Ranged Enemy", {-6, 0, 0}, &player.GetGameObject());
    Spawn("Ranged Enemy", {-6, 0, 1}, &player.GetGameObject());
    AI::NavMeshAgentFollowTarget& chaser = *blocked.FollowTarget;
    // Ranged only: casts (A and B) in one frame, the job (C) in the next, the copy-back (D) after.
    Mark(chaser);
    int frames = 0;
    // Steps until a copy-back is seen, which fixes the phase of the cycle. The last CopiedBack
    // call also puts the sentinel back, so the destination checked at the end must come from the
    // next cycle. The limit keeps a stalled pipeline from looping forever.
    while (!CopiedBack(chaser) && frames++ < 10)
        Step();
    ASSERT_LT(frames, 10);
    Step();  // the casts of the next cycle, for [seeing, blocked, also blocked]
    // Removed between the casts and the job that reads their hits. The blocked enemy moves up from
    // index 1 to 0, where the seeing enemy's hit lies, so matching by index alone would give it
    // sight.
    registry->OnEnemyDie(seeing, "p1", {});
    Step(2);
    EXPECT_FALSE(chaser.followTargetData.HasLineOfSight) << "the seeing enemy's hit went to the blocked one";
    EXPECT_EQ(chaser.followTargetData.MoveTarget, player.GetTransform().Position());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
