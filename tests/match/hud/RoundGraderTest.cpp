// The round grade: stars by health kept and speed, the title, fireworks, and the star chain.
#include "match/hud/RoundGrader.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "match/hud/FireworksPlayer.h"
#include "match/hud/RoundGradeStar.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "tests/core/RuntimeFixture.h"
#include "tests/match/AnimatorProbe.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using EventType = RoundSpawner::RoundEventType;

// Drives the grader through the round's START and END events and reads the result from the title,
// animator triggers, particles and sound. Player health and the last spawn time are set by hand,
// as they are what the grade is worked out from.
class RoundGraderTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        round = &Prepare<RoundSpawner>("Round (never created)");
        Player& made = Prepare<Player>("Player (never created)");
        health = &made.GetGameObject().AddComponent<PlayerHealth>();
        made.Health = health;
        grader = &Prepare<UI::RoundGrader>("Grade");
        engine::GameObject& panel = grader->GetGameObject();
        modal = &AddAnimatorProbe(panel, {"FadeIn", "FadeOut"});
        grader->Title = &panel.AddComponent<engine::Text>();
        grader->RoundSpawner = round;
        grader->Player = &made;
        // Pointers to the three separate fields let one loop create each star and store it in its
        // slot.
        engine::Handle<UI::RoundGradeStar>* slots[] = {&grader->Star1, &grader->Star2, &grader->Star3};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& object =
                world.CreateGameObject("Star" + std::to_string(i + 1), &panel.GetTransform());
            starAnimators[i] = &AddAnimatorProbe(object, {"Animate", "Reset"});
            stars[i] = &object.AddComponent<UI::RoundGradeStar>();
            *slots[i] = stars[i];
        }
        engine::GameObject& show = world.CreateGameObject("Fireworks", &panel.GetTransform());
        particles = &show.AddComponent<engine::ParticleSystem>();
        // Nothing may play by itself, so particles seen playing, or the sound seen enabled, can
        // only come from a grade that launched the fireworks.
        particles->PlayOnAwake = false;
        particles->Loop = false;
        particles->Duration = 1;
        sound = &show.AddComponent<engine::AudioSource>();
        sound->PlayOnAwake = false;
        sound->SetEnabled(false);
        auto& fireworks = show.AddComponent<FireworksPlayer>();
        fireworks.ParticleSystem = particles;
        fireworks.AudioSource = sound;
        grader->Fireworks.push_back(&fireworks);
        // Activated once everything is wired, then given one frame before a test raises any round
        // event.
        panel.SetActive(true);
        world.Step(kFrame);
    }

    // A round from START at health 100 to END at the given health, `afterLastSpawn` seconds after
    // its last spawn.
    void PlayRound(int endHealth, float afterLastSpawn) {
        // Has to be in place before START, which records it as the health to compare with at the
        // end.
        health->CurrentHealth = 100;
        round->OnRoundEvent.Invoke(EventType::START, "Starting Level 1");
        round->LastEnemySpawnTime = Now();
        StepTo(Now() + afterLastSpawn);
        // Likewise set before END, because the grade is worked out while that event is handled.
        health->CurrentHealth = endHealth;
        round->OnRoundEvent.Invoke(EventType::END, "Level 1 Completed");
    }

    // The panel's fade-in starts the chain; each star's animation end continues it.
    int PlayStarChain() {
        grader->OnStarAnimationCompleted();
        int animated = 0;
        for (int i = 0; i < 3; ++i) {
            // Stops at the first star that was not triggered. With two stars earned, the first and
            // second are triggered in turn, the third is not, and the result is 2. Triggers left
            // from an earlier run would be counted as well, so callers reset them.
            if (!starAnimators[i]->IsTriggerSet("Animate"))
                break;
            ++animated;
            stars[i]->AnimationCompleted();
        }
        return animated;
    }

    std::string Title() const { return grader->Title->GetText(); }

    RoundSpawner* round = nullptr;
    PlayerHealth* health = nullptr;
    UI::RoundGrader* grader = nullptr;
    engine::Animator* modal = nullptr;
    engine::Animator* starAnimators[3] = {};
    UI::RoundGradeStar* stars[3] = {};
    engine::ParticleSystem* particles = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(RoundGraderTest, StarsAndTitleFollowHealthKeptAndSpeed) {
    struct Case {
        int endHealth;
        float afterLastSpawn;
        int stars;
        const char* title;
        bool fireworks;
    };
    // Finishing gives one star, ending with at least 90 of the 100 health a second, and ending
    // within 30 s of the last spawn a third. Both limits are inclusive: 90 health at 40 s and 80
    // health at 30 s each give two, while 89 health at 30.25 s misses both. The perfect title and
    // the fireworks also need no health lost, which 95 fails.
    for (const Case& c : {Case{95, 10, 3, "AAAMAZING!", false}, Case{100, 10, 3, "Perfection.", true},
                          Case{80, 40, 1, "Round Complete.", false}, Case{90, 40, 2, "Good!", false},
                          Case{80, 30, 2, "Good!", false}, Case{89, 30.25f, 1, "Round Complete.", false}}) {
        SCOPED_TRACE(std::to_string(c.endHealth) + " health, " + std::to_string(c.afterLastSpawn) + " s");
        grader->ResetStars();
        sound->SetEnabled(false);
        PlayRound(c.endHealth, c.afterLastSpawn);
        EXPECT_EQ(grader->StarsToAnimate, c.stars);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(particles->IsPlaying(), c.fireworks);
        EXPECT_EQ(sound->Enabled(), c.fireworks);
        EXPECT_TRUE(modal->IsTriggerSet("FadeIn"));
        // Cleared so that the next case has to set it again. The particles and star triggers below
        // are reset for the same reason.
        modal->ResetTrigger("FadeIn");
        EXPECT_EQ(PlayStarChain(), c.stars);
        particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        for (engine::Animator* star : starAnimators)
            star->ResetTrigger("Animate");
    }
}

TEST_F(RoundGraderTest, RoundEndedDeadShowsNothing) {
    // Zero health at END means the player died, and no grade is given.
    PlayRound(0, 5);
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(modal->IsTriggerSet("FadeIn"));
    // Goes past the 7 s after which a shown grade fades out, proving that no fade-out was
    // scheduled either.
    StepTo(Now() + 8);
    EXPECT_FALSE(modal->IsTriggerSet("FadeOut"));
}

TEST_F(RoundGraderTest, GradeFadesOutAfterFadeOutTime) {
    PlayRound(100, 1);
    const float shownAt = Now();
    // The two checks bracket a fade-out time of 7 s, a quarter of a second on each side.
    StepTo(shownAt + 6.75f);
    EXPECT_FALSE(modal->IsTriggerSet("FadeOut"));
    StepTo(shownAt + 7.25f);
    EXPECT_TRUE(modal->IsTriggerSet("FadeOut"));
}

TEST_F(RoundGraderTest, LastPauseExtendsTheKillWindow) {
    // 40 s after the last spawn, 12 s of them paused: within 30 s of play.
    health->CurrentHealth = 100;
    round->OnRoundEvent.Invoke(EventType::START, "Starting Level 1");
    round->LastEnemySpawnTime = Now();
    StepTo(Now() + 10);
    // The handlers are called directly and the clock keeps running, so the grader must subtract
    // the pause itself: 10 + 12 + 18 = 40 s, less 12 s paused, leaves 28 s. Without the
    // subtraction the speed star would be lost and the result would be 2.
    grader->OnPause();
    StepTo(Now() + 12);
    grader->OnResume();
    StepTo(Now() + 18);
    round->OnRoundEvent.Invoke(EventType::END, "Level 1 Completed");
    EXPECT_EQ(grader->StarsToAnimate, 3);
}

TEST_F(RoundGraderTest, BossRoundIsGradedAgainstTheLastOrdinaryStart) {
    health->CurrentHealth = 60;
    round->OnRoundEvent.Invoke(EventType::START, "Starting Level 2");
    // Raised before the boss appears to show that BOSS_SPAWN does not record a new starting
    // health. Measured from 100, ending at 60 would be a loss of 40; measured from the ordinary
    // start at 60, nothing was lost.
    health->CurrentHealth = 100;
    round->OnRoundEvent.Invoke(EventType::BOSS_SPAWN, "BOSS LEVEL!");
    // Stamped right before END so that the speed star is earned too, which the perfect title
    // needs.
    round->LastEnemySpawnTime = Now();
    health->CurrentHealth = 60;
    round->OnRoundEvent.Invoke(EventType::END, "Level 3 Completed");
    EXPECT_EQ(grader->StartingHealth, 60);
    EXPECT_EQ(Title(), "Perfection.");
}

TEST_F(RoundGraderTest, ResetStarsResetsEveryStarAndTheCounts) {
    PlayRound(100, 1);
    // Running the whole chain first makes sure the counts are not already zero when they are
    // reset.
    ASSERT_EQ(PlayStarChain(), 3);
    // Clears the chain's own triggers, so the last check can only see a star animated after the
    // reset.
    for (engine::Animator* star : starAnimators)
        star->ResetTrigger("Animate");
    grader->ResetStars();
    for (engine::Animator* star : starAnimators)
        EXPECT_TRUE(star->IsTriggerSet("Reset"));
    EXPECT_EQ(grader->StarsAnimated, 0);
    EXPECT_EQ(grader->StarsToAnimate, 0);
    // A late animation end animates nothing more.
    grader->OnStarAnimationCompleted();
    // With zero stars to animate, the late call has no star left to start.
    EXPECT_FALSE(starAnimators[0]->IsTriggerSet("Animate"));
}

TEST_F(RoundGraderTest, FireworksSwitchTheirSoundOffWhenTheParticlesStop) {
    PlayRound(100, 1);
    ASSERT_TRUE(sound->Enabled());
    particles->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    // The sound is switched off by a per-frame check, not by the call to Stop, so one frame has to
    // pass first.
    world.Step(kFrame);
    EXPECT_TRUE(particles->IsStopped());
    EXPECT_FALSE(sound->Enabled());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
