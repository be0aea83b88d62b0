// The in-match display: health, score, grenades, round number, round progress and time left.
#include "MatchFixture.h"

#include "AnimatorProbe.h"
#include "match/InGameUI.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Drives the display's update methods directly and reads the widgets back. No match is built: the
// player's fields and the round controller's level are set by hand.
class InGameUITest : public MatchFixture {
protected:
    // MakePlayer has already activated the player's object when these widgets are added, so they
    // are attached to a live display. The frame at the end lets the new components start before a
    // test touches them.
    void SetUp() override {
        MatchFixture::SetUp();
        MakePlayer();
        engine::GameObject& root = player->GetGameObject();
        hud->HealthText = &MakeLabel("Health", root);
        hud->GrenadesText = &MakeLabel("Grenades", root);
        hud->HealthProgressBar = &MakeBar("Health Bar", root);
        engine::GameObject& heart = world.CreateGameObject("Heart", &root.GetTransform());
        heartImage = &heart.AddComponent<engine::Image>();
        hud->HeartBeatAnimator = &AddAnimatorProbe(heart, {}, {"Speed"});
        hud->DamageFlasher =
            &AddAnimatorProbe(world.CreateGameObject("Flasher", &root.GetTransform()), {"Flash"});
        hud->DamageOverlay =
            &world.CreateGameObject("Overlay", &root.GetTransform()).AddComponent<engine::Image>();
        hud->DamageOverlay->SetColor({0.8f, 0.1f, 0.1f, 1.0f});
        // Opacity falls as health rises: 0.9 at no health, 0 at full health.
        hud->DamageOpacityCurve = Model::Curve({{0, 0.9f}, {1, 0}});
        round = &Prepare<RoundSpawner>("Round");
        // The round controller only has to supply Level, so it stays inactive. Emptying the list
        // also keeps it out of the objects that a Build method would activate.
        prepared.clear();
        hud->RoundSpawner = round;
        // The display's creation hook already ran; the heart's image is taken when it is created.
        hud->HealthIcon = heartImage;
        Step();
    }
    float Fill(const engine::Handle<UI::SimpleProgressBar>& bar) const { return bar->Fill(); }

    engine::Image* heartImage = nullptr;
};

TEST_F(InGameUITest, HealthShowsItsTextBarHeartbeatTintAndFlash) {
    player->Health->MaxHealth = 100;
    player->Health->CurrentHealth = 30;
    hud->UpdateHealth(true);
    EXPECT_EQ(hud->HealthText->GetText(), "30 / 100");
    // At 30 of 100 the speed is 3.1, which equals 1 + 3 x (1 - 0.3); at full health, further down,
    // it is back to 1.
    EXPECT_NEAR(hud->HeartBeatAnimator->GetFloat("Speed"), 3.1f, 1e-5f);
    const engine::Color icon = heartImage->GetColor();
    const engine::Color red = engine::ColorFrom255(172, 0, 0);
    // The icon goes from red to white with the health fraction. Red is 172 / 255, about 0.675, so
    // at 0.3 the channel reads 0.675 + 0.325 x 0.3, about 0.772. Green starts at 0 and reads 0.3.
    EXPECT_NEAR(icon.r, red.r + (1 - red.r) * 0.3f, 1e-5f);
    EXPECT_NEAR(icon.g, 0.3f, 1e-5f);
    EXPECT_NEAR(hud->DamageOverlay->GetColor().a, hud->DamageOpacityCurve.Evaluate(0.3f), 1e-6f);
    EXPECT_FLOAT_EQ(hud->DamageOverlay->GetColor().r, 0.8f) << "the scene's tint keeps its colour";
    EXPECT_TRUE(hud->DamageFlasher->IsTriggerSet("Flash"));
    // The health bar moves to its new value over time, so its fill is read after a second of
    // frames, while the text and colours are checked at once.
    StepFor(1);
    EXPECT_NEAR(Fill(hud->HealthProgressBar), 0.3f, 1e-5f);

    // The trigger is still set from the first update. Without this reset the last check could not
    // tell whether UpdateHealth(false) leaves the flash alone.
    hud->DamageFlasher->ResetTrigger("Flash");
    player->Health->CurrentHealth = 100;
    hud->UpdateHealth(false);
    EXPECT_EQ(hud->HealthText->GetText(), "100 / 100");
    EXPECT_FLOAT_EQ(hud->HeartBeatAnimator->GetFloat("Speed"), 1.0f);
    EXPECT_FALSE(hud->DamageFlasher->IsTriggerSet("Flash"));
}

TEST_F(InGameUITest, ScoreGrenadesAndRoundAreShownAsText) {
    player->RoundStats.TotalScore = 1234567;
    hud->UpdateScore();
    EXPECT_EQ(hud->ScoreText->GetText(), "1,234,567");
    player->PowerupManager->Grenades.Count = 3;
    hud->UpdateGrenades();
    EXPECT_EQ(hud->GrenadesText->GetText(), "3");
    round->Level = 7;
    // Pausing first gives UpdateLevel something to undo; otherwise the last check would pass on a
    // display that was never paused.
    hud->OnPause();
    hud->UpdateLevel();
    EXPECT_EQ(hud->LevelText->GetText(), "7");
    EXPECT_FALSE(hud->IsPaused()) << "a new round resets the display's pause";
}

// Without bosses a bar is the plain enemy fraction. With bosses it is the mean of two fractions:
// in the half-killed case, spawned is (40 / 40 + 1 / 2) / 2 = 0.75 and killed is (20 / 40 + 1 / 2)
// / 2 = 0.5.
TEST_F(InGameUITest, RoundProgressAveragesEnemiesAndBosses) {
    struct Case {
        const char* name;
        int spawned, total, killed, bosses, bossesSpawned, bossesKilled;
        float spawnedBar, killedBar;
        // Kept apart from killedBar because the two part ways when a round is finished:
        // KilledProgress stays at 1 while the bar returns to 0.
        float storedKilled;
    };
    const Case cases[] = {
        {"ordinary round", 10, 40, 5, 0, 0, 0, 0.25f, 0.125f, 0.125f},
        {"boss round half killed", 40, 40, 20, 2, 1, 1, 0.75f, 0.5f, 0.5f},
        {"an empty round has nothing left to do", 0, 0, 0, 0, 0, 0, 0.0f, 0.0f, 1.0f},
        {"every enemy and boss dead: the bars go back", 40, 40, 40, 2, 2, 2, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud->EnemiesProgressBarText->SetText("");
        hud->UpdateEnemies(c.spawned, c.total, c.killed, c.bosses, c.bossesSpawned, c.bossesKilled);
        // Both bars move over time, and the cases share one display, so each case gets a second to
        // settle before its fills are read.
        StepFor(1);
        EXPECT_NEAR(Fill(hud->EnemiesSpawnedProgressBar), c.spawnedBar, 1e-5f);
        EXPECT_NEAR(Fill(hud->EnemiesKilledProgressBar), c.killedBar, 1e-5f);
        EXPECT_FLOAT_EQ(hud->KilledProgress, c.storedKilled);
        EXPECT_EQ(hud->EnemiesProgressBarText->GetText(), "Level Progress");
    }
}

TEST_F(InGameUITest, TimeLeftShowsOneDecimalAndFillsTheBarAtOnce) {
    hud->UpdateTimeleft(42.46f, 60);
    EXPECT_EQ(hud->EnemiesProgressBarText->GetText(), "Time left 42.5");
    // No frame is stepped before this check, unlike for the other bars: the fill must already be 1
    // - 42.46 / 60, about 0.292.
    EXPECT_NEAR(Fill(hud->EnemiesKilledProgressBar), 1 - 42.46f / 60, 1e-5f);
    // More time left than the limit would give 1 - 70 / 60, a negative fill. The bar must stop at
    // 0 while the text still shows the real 70.0.
    hud->UpdateTimeleft(70, 60);
    EXPECT_EQ(hud->EnemiesProgressBarText->GetText(), "Time left 70.0");
    EXPECT_FLOAT_EQ(Fill(hud->EnemiesKilledProgressBar), 0.0f);
    hud->UpdateTimeleft(5, 0);
    EXPECT_FLOAT_EQ(Fill(hud->EnemiesKilledProgressBar), 1.0f) << "no time at all reads as used up";
}

TEST_F(InGameUITest, HeartIconIsTheImageOnTheHeartbeatAnimatorsObject) {
    // This display is created inactive, so the animator can be assigned before activation. That
    // order matters, because the icon is looked up at activation: it is checked before any frame
    // has run.
    auto& display = Prepare<UI::InGameUI>("Display");
    display.HeartBeatAnimator = hud->HeartBeatAnimator;
    display.GetGameObject().SetActive(true);
    EXPECT_EQ(display.HealthIcon.Get(), heartImage);
    Step();
    EXPECT_EQ(display.DefaultDamageColor, engine::colors::kWhite) << "no overlay: the default stays";
}

TEST_F(InGameUITest, MissingWidgetsAreSkipped) {
    auto& bare = Prepare<UI::InGameUI>("Bare Display");
    // The player is set and the widgets are left unassigned, so a failure here points at a widget
    // that is used without a check.
    bare.Player = player;
    bare.GetGameObject().SetActive(true);
    bare.UpdateHealth(true);
    bare.UpdateScore();
    bare.UpdateGrenades();
    bare.UpdateLevel();
    bare.UpdateEnemies(1, 2, 0, 0, 0, 0);
    bare.UpdateTimeleft(3, 4);
    bare.UpdateMultiKillBonus(10, 2);
    EXPECT_EQ(CountLogs(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
