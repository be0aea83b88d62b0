// Scoring: kills, the multi-kill streak and its credit when the banner closes, the round bonuses,
// the counters and the floating texts.
#include "MatchFixture.h"
#include "match/PointManager.h"

#include "match/MultiKillBonusHUD.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Checks how kills, streaks and round ends turn into score, statistics and floating texts. The
// point manager is wired to a real banner: a kill goes into OnEnemyDie, a streak's bonus is shown
// on the banner, and the banner's OnClose calls back into AddMultiKillBonus, which credits it.
// Time has to advance in steps of kExactFrame, because the streak tests depend on kills and closes
// at exact times.
class PointManagerTest : public MatchFixture {
protected:
    // Frames of a quarter second keep the clock exact, so that kills land on exact times.
    static constexpr float kExactFrame = 0.25f;

    void SetUp() override {
        MatchFixture::SetUp();
        MakePlayer();
        // The round controller only lends its multipliers and clock: it is never started.
        roundHolder = &Prepare<RoundSpawner>("Round");
        // Takes the round controller off the list that is activated at the end of SetUp, so it
        // stays inactive. It must therefore be prepared before the banner and the points.
        prepared.clear();
        roundHolder->linearDifficultyMultiplier = std::make_shared<Model::LinearDifficultyMultiplier>();
        roundHolder->linearDifficultyMultiplier->PointMultiplier = 0.05f;
        banner = &Prepare<UI::MultiKillBonusHUD>("Banner");
        banner->ScoreTextDisplay = &MakeLabel("Bonus", banner->GetGameObject());
        banner->FlavorText = {{2, "Double Kill"}, {3, "Triple Kill"}};
        points = &Prepare<PointManager>("Points");
        points->ScorePrefab = &MakeScorePrefab();
        points->RoundSpawner = roundHolder;
        points->multiKillBonusHUD = banner;
        banner->PointManager = points;
        // The method is bound by its name as text, so renaming it means changing this string too.
        banner->OnClose.AddCall(*points, "AddMultiKillBonus");
        hud->MultiKillBonus = banner;
        // Activation comes last, when all references between the objects are set.
        for (engine::GameObject* object : prepared)
            object->SetActive(true);
        world.Step(kExactFrame);
    }

    void StepExactlyTo(float time) {
        while (Now() < time)
            world.Step(kExactFrame);
        // Fails for a time that is no multiple of a quarter second or has already passed. The
        // assertion leaves only this helper, so the calling test goes on.
        ASSERT_FLOAT_EQ(Now(), time);
    }
    void Kill(int score = 25, const engine::Vec3& at = {1, 0, 2}) {
        // Calls the handler directly, with no enemy involved. The 2 is the experience for the
        // kill.
        points->OnEnemyDie(kPlayerId, "BasicZombieKills", score, 2, at);
    }
    // The texts of the floating scores in view.
    std::vector<std::string> FloatingTexts() const {
        std::vector<std::string> texts;
        for (engine::TextMesh3D* text : world.FindObjectsOfType<engine::TextMesh3D>())
            texts.push_back(text->Text);
        return texts;
    }

    AI::Enemy* MakeBossWithStats() {
        auto& boss = world.CreateGameObject("Ghoul").AddComponent<AI::Enemy>();
        boss.EnemyDataType = "GhoulKills";
        boss.PointValue = 500;
        boss.Experience = 50;
        return &boss;
    }

    RoundSpawner* roundHolder = nullptr;
    UI::MultiKillBonusHUD* banner = nullptr;
};

TEST_F(PointManagerTest, StreakGrowsWithinTheWindowAndRestartsAfterIt) {
    // No round is running to set this, so it is done by hand: 0.05 per round x 10 = 0.5.
    points->CurrentDifficultyModifier = roundHolder->linearDifficultyMultiplier->MultiplyByLevel(10);
    struct Case {
        float time;
        int kills;
        int bonus;
        int lastBonus;
        const char* shown;
    };
    // The window is 1.75 s. The kill at 104 comes 2 s after the one at 102 and starts a new
    // streak. A single kill has no bonus, so the banner keeps its old text and LastBonus stays at
    // 30.
    const Case cases[] = {
        {100, 1, 0, 0, ""},
        {101, 2, 15, 15, "15"},
        {102, 3, 30, 30, "30"},
        {104, 1, 0, 30, "30"},
        // Exactly the window after the previous kill still continues the streak.
        {105.75f, 2, 15, 15, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        StepExactlyTo(c.time);
        Kill();
        EXPECT_EQ(points->KillsInStreak, c.kills);
        EXPECT_EQ(points->CurrentMultiKillBonus, c.bonus);
        EXPECT_EQ(points->LastBonus, c.lastBonus);
        EXPECT_EQ(banner->ScoreTextDisplay->GetText(), c.shown);
    }
    // Five kills, and the first streak's 30 credited when its banner closed at 103.75.
    EXPECT_EQ(player->RoundStats.TotalScore, 5 * 25 + 30);
}

TEST_F(PointManagerTest, StreakBonusIsCreditedWhenTheBannerCloses) {
    points->CurrentDifficultyModifier = roundHolder->linearDifficultyMultiplier->MultiplyByLevel(10);
    StepExactlyTo(100);
    Kill(10);
    StepExactlyTo(101);
    Kill(10);
    // The banner closes 1.75 s after the second kill, at 102.75, so this is the last quarter
    // second without the bonus. The bonus is 15 here as well, although the kills are worth 10
    // instead of 25.
    StepExactlyTo(102.5f);
    EXPECT_EQ(player->RoundStats.TotalScore, 20);
    StepExactlyTo(103);
    EXPECT_EQ(player->RoundStats.TotalScore, 20 + 15);
    EXPECT_EQ(hud->ScoreText->GetText(), "35");
    const auto texts = FloatingTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Double Kill! +15"), texts.end());
}

TEST_F(PointManagerTest, KillCountsScoreStatisticsExperienceAndShowsItsScore) {
    Kill(25, {3, 0, 4});
    points->OnBossDie(*MakeBossWithStats(), kPlayerId, {5, 0, 5});
    points->OnEnemyDamage(kPlayerId, 40);
    const auto& stats = player->RoundStats;
    EXPECT_EQ(stats.TotalScore, 25 + 500);
    EXPECT_EQ(stats.ZombiesKilled, 1);
    EXPECT_EQ(stats.BossesKilled, 1);
    EXPECT_EQ(stats.BasicZombieKills, 1);
    EXPECT_EQ(stats.GhoulKills, 1);
    // Enemy and boss both count for the weapon, whereas each has its own kill counter above. The
    // 40 damage goes into DamageDone and adds no score.
    EXPECT_EQ(stats.GlockKills, 2);
    EXPECT_EQ(stats.Experience, 2 + 50);
    EXPECT_EQ(stats.DamageDone, 40);
    EXPECT_EQ(hud->ScoreText->GetText(), "525");

    engine::ObjectPool* pool = points->PointPool.Get();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PoolName(), "Floating Points");
    // The boss's text is in view too, so the enemy's is found by its amount.
    engine::GameObject* shown = nullptr;
    for (engine::TextMesh3D* text : world.FindObjectsOfType<engine::TextMesh3D>())
        if (text->Text == "+25")
            shown = &text->GetGameObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(pool->Owns(*shown));
    EXPECT_EQ(shown->GetTransform().Position(), engine::Vec3(3, 0, 4));
    // Compared by angle, since the components of a rotation need not match exactly after rounding.
    EXPECT_LT(engine::math::Angle(shown->GetTransform().Rotation(), engine::math::Euler(90, 0, 0)), 0.01f);
}

TEST_F(PointManagerTest, RoundBonusesFollowHealthTimeAndPointScaling) {
    struct Case {
        const char* name;
        int health;
        int level;
        // Point multiplier per round.
        float pointFactor;
        bool timeTrial;
        float timeleft;
        int bonus;
    };
    // At a round end the second summand is 100 x (1 + pm). The last one is 500 + 300 x health /
    // time left: 500 + 30000 / 125 = 740, and 500 alone without health. The time trial gives
    // health share x 100 x level x (1 + pm), so full health at level 10 makes 1000 x 1.5 = 1500.
    const Case cases[] = {
        {"round end, full health, pm 0.5, 125 s", 100, 10, 0.05f, false, 125, 100 + 150 + 500 + 740},
        {"round end, time left below 1 counts as 1", 100, 10, 0.05f, false, 0.2f, 100 + 150 + 500 + 30500},
        {"round end, no health, no scaling", 0, 3, 0.0f, false, 125, 100 + 100 + 500 + 500},
        {"time trial, level 6, half health, pm 0.5: ceil(0.5 x 600 x 1.5)", 50, 6, 0.5f / 6, true, 0, 450},
        {"time trial, level 10, full health, pm 0.5", 100, 10, 0.05f, true, 0, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->Health->CurrentHealth = c.health;
        roundHolder->linearDifficultyMultiplier->PointMultiplier = c.pointFactor;
        roundHolder->Level = c.level;
        roundHolder->Timeleft = c.timeleft;
        // The score adds up over the cases, so each is measured as a difference.
        const int before = player->RoundStats.TotalScore;
        if (c.timeTrial)
            points->AddTimeTrialRoundBonus(kPlayerId, c.level);
        else
            points->EndRoundBonus();
        EXPECT_EQ(player->RoundStats.TotalScore - before, c.bonus);
        // Texts of earlier cases may still be in view. The bonuses all differ, so a match can only
        // come from the current case.
        const auto texts = FloatingTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Round Bonus! +" + std::to_string(c.bonus)),
                  texts.end());
    }
}

TEST_F(PointManagerTest, ScoreIsCreditedEvenWhenNoTextCanBeShown) {
    points->PointPool = nullptr;
    points->AddScore(kPlayerId, 300);
    EXPECT_EQ(player->RoundStats.TotalScore, 300);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "Unable to get score text object from pool"), 1);
    // A kill takes the same path: it is credited in full and logs one more error for its text.
    Kill(25);
    EXPECT_EQ(player->RoundStats.TotalScore, 325);
    EXPECT_EQ(player->RoundStats.ZombiesKilled, 1);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "Unable to get score text object from pool"), 2);
}

TEST_F(PointManagerTest, WithoutAPlayerNothingIsCredited) {
    points->Players.clear();
    points->OnEnemyDie("someone", "BasicZombieKills", 25, 2, {0, 0, 0});
    points->AddScore("someone", 50);
    // Takes no player id, so the two errors below come from the two calls before it.
    points->AddMultiKillBonus();
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, "No player exists with player id: someone"), 2);
    EXPECT_EQ(player->RoundStats.TotalScore, 0);
    EXPECT_TRUE(FloatingTexts().empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
