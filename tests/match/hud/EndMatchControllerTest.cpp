// The end-of-match screen: the sequence started by the round controller, the upload's retries, the
// level bar through the levels gained with their rewards, the count-ups and play-again.
#include "match/hud/EndMatchController.h"

#include <gtest/gtest.h>

#include "core/Pauser.h"
#include "core/Utils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/RoundSpawner.h"
#include "match/hud/LevelUpReward.h"
#include "player/Player.h"
#include "tests/core/RuntimeFixture.h"
#include "tests/match/AnimatorProbe.h"
#include "tests/match/hud/EndScreenDoubles.h"
#include "tests/match/hud/FakeMatchEndServices.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::Utils;
using Reward = UI::EndMatchController::RewardsResponse;
using Services = FakeMatchEndServices;

// Builds the screen by hand around recording doubles. The screen stays inactive until Open, so a
// test can first set the game state that the screen reads when it is activated. EndGame then leads
// to an upload that stays pending until the test answers it, and Wait moves time on for the
// delayed steps.
class EndMatchControllerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Game().Level = "Grapevine";
        Game().IsTimeTrial = false;
        // The level held before the match. The rewards test raises it to 6 before answering the
        // upload, which makes 5 and 6 the gained levels.
        Game().PlayerStats.Level = 4;
        player = &Prepare<Player>("Player (never created)");
        player->Id = "player";
        round = &Prepare<RoundSpawner>("Round (never created)");
        round->Players = {player};
        // Comes back as LevelsCompleted in the recorded upload.
        round->Level = 7;
        pauser = &world.CreateGameObject("Pauser").AddComponent<Utility::Pauser>();
        MakeBar();
        screen = &Prepare<UI::EndMatchController>("End Screen");
        engine::GameObject& object = screen->GetGameObject();
        canvas = &object.AddComponent<engine::Canvas>();
        // Starts switched off so that a test can see EndGame switch it on.
        canvas->SetEnabled(false);
        // Left as added: the first test expects the screen itself to have disabled it by the end
        // of Open, and EndGame to enable it again.
        raycaster = &object.AddComponent<engine::GraphicRaycaster>();
        screenAnimator = &AddAnimatorProbe(object, {"FadeIn"});
        // No field of the screen receives this component, unlike the other parts. It has to sit on
        // the screen's own object to be found.
        services = &object.AddComponent<Services>();
        screen->TitleText = &object.AddComponent<engine::Text>();
        screen->Spawner = round;
        screen->Pauser = pauser;
        screen->ProgressIndicator = bar;
        // This helper and the next two write into the screen's fields, so they must run after the
        // screen is made. MakeBar only fills the fixture's pointer and can run earlier.
        MakeBanner(object);
        MakeLeaderboard(object);
        MakePlayAgainButton(object);
        overlay = &AddAnimatorProbe(world.CreateGameObject("Loading"), {"FadeIn"});
        screen->LoadingOverlay = overlay;
    }

    void MakeBar() {
        engine::GameObject& object = world.CreateGameObject("Level Bar");
        bar = &object.AddComponent<RecordingLevelBar>();
        bar->ProgressBarImage = &object.AddComponent<engine::Image>();
    }
    void MakeBanner(engine::GameObject& parent) {
        engine::GameObject& object = world.CreateGameObject("Banner", &parent.GetTransform());
        banner = &object.AddComponent<UI::LevelUpReward>();
        AddAnimatorProbe(object, {"SlideIn"});
        banner->LevelUpText = &object.AddComponent<engine::Text>();
        screen->RewardsNotification = banner;
    }
    void MakeLeaderboard(engine::GameObject& parent) {
        leaderboard = &world.CreateGameObject("Leaderboard", &parent.GetTransform())
                           .AddComponent<RecordingLeaderboard>();
        screen->LeaderboardModal = leaderboard;
    }
    void MakePlayAgainButton(engine::GameObject& parent) {
        engine::GameObject& object = world.CreateGameObject("Play Again", &parent.GetTransform());
        playAgain = &object.AddComponent<engine::Button>();
        // The button's text is a child object that no screen field refers to. The play-again test
        // checks that the screen still reaches and rewrites it.
        caption = &world.CreateGameObject("Caption", &object.GetTransform()).AddComponent<engine::Text>();
        caption->SetText("Play Again");
        screen->PlayAgainSelectable = playAgain;
    }

    // A new screen in a fresh game state, for the next case of a table.
    void Fresh() {
        // The order matters: SetUp builds into the state TearDown has cleared. SetUp assigns the
        // fixture's pointers anew, so a pointer copied by a test before this call must not be used
        // after it, and Open and any game settings have to be repeated.
        TearDown();
        SetUp();
    }

    // The step after activation gives the screen one frame to initialise before a test calls
    // EndGame or PlayAgain.
    void Open() {
        screen->GetGameObject().SetActive(true);
        world.Step(kFrame);
    }

    static Services::UploadAnswer Uploaded(std::vector<Reward> rewards) {
        Services::UploadAnswer answer;
        answer.IsSuccess = true;
        answer.Rewards = std::move(rewards);
        return answer;
    }
    // IsSuccess keeps its default, which the tests rely on being false. Only the message is filled
    // in.
    static Services::UploadAnswer UploadFailed() {
        Services::UploadAnswer answer;
        answer.ErrorMessage = "Service unavailable";
        return answer;
    }
    // Answers the newest request, which after a failure is the retry. The assertion leaves only
    // this helper, not the calling test.
    void AnswerUpload(const Services::UploadAnswer& answer) {
        ASSERT_FALSE(services->Uploads.empty());
        services->Uploads.back().done(answer);
    }
    void Wait(float seconds) { StepTo(Now() + seconds); }
    std::string Banner() const { return banner->LevelUpText->GetText(); }

    Player* player = nullptr;
    RoundSpawner* round = nullptr;
    Utility::Pauser* pauser = nullptr;
    RecordingLevelBar* bar = nullptr;
    UI::EndMatchController* screen = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GraphicRaycaster* raycaster = nullptr;
    engine::Animator* screenAnimator = nullptr;
    engine::Animator* overlay = nullptr;
    Services* services = nullptr;
    UI::LevelUpReward* banner = nullptr;
    RecordingLeaderboard* leaderboard = nullptr;
    engine::Button* playAgain = nullptr;
    engine::Text* caption = nullptr;
};

TEST_F(EndMatchControllerTest, EndGameShowsTheOutcomeAndUploadsOnce) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        if (!victory)
            Fresh();
        // Taken before Open steps a frame. The upload's StartTime must equal it, so the match
        // start is the moment of activation and not the later call to EndGame.
        const float created = Now();
        Open();
        EXPECT_FALSE(raycaster->Enabled());
        screen->EndGame(victory);
        // A second call with the opposite outcome must change nothing: the title keeps the first
        // outcome and only one upload is recorded.
        screen->EndGame(!victory);
        EXPECT_EQ(screen->TitleText->GetText(), victory ? "Victory!" : "Game Over");
        EXPECT_TRUE(Game().IsPaused);
        EXPECT_TRUE(canvas->Enabled());
        EXPECT_TRUE(raycaster->Enabled());
        EXPECT_TRUE(screenAnimator->IsTriggerSet("FadeIn"));
        // The counter is picked by the level name and the mode set in SetUp: Grapevine, not a time
        // trial.
        EXPECT_EQ(player->RoundStats.GrapevineClassicPlays, 1);
        ASSERT_EQ(services->Uploads.size(), 1u);
        EXPECT_EQ(services->Uploads[0].LevelsCompleted, 7);
        EXPECT_EQ(services->Uploads[0].StartTime, created);
    }
}

TEST_F(EndMatchControllerTest, UploadIsTriedThreeTimesAndTheLeaderboardFollowsEitherWay) {
    struct Case {
        int failures;
        bool animated;
    };
    // Both cases end at three requests. Two failures are followed by a success on the third try,
    // while three failures use up the attempts and must not cause a fourth.
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.failures) + " failures");
        if (c.failures == 3)
            Fresh();
        Open();
        screen->EndGame(false);
        // No frame passes between the answers, so each retry has to be requested inside the
        // failure callback for the next round of the loop to find it.
        for (int i = 0; i < c.failures; ++i)
            AnswerUpload(UploadFailed());
        if (c.failures < UI::EndMatchController::MAX_UPLOAD_ATTEMPTS)
            AnswerUpload(Uploaded({}));
        EXPECT_EQ(services->Uploads.size(), 3u);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Could not update stats. 3 fails."), !c.animated);
        // With no rewards and the level still 4 there are no level steps, so a success goes
        // straight to the single incremental step. After a final failure the bar does not move at
        // all.
        EXPECT_EQ(bar->Incrementals, c.animated ? 1 : 0);
        // The page is entered at once and without audio, but its contents are requested later.
        EXPECT_EQ(leaderboard->Entered, std::vector<bool>{false});
        // The two waits bracket that delay: nothing is shown 0.75 s after the answer, and the
        // leaderboard is shown by 1.25 s.
        Wait(0.75f);
        EXPECT_EQ(leaderboard->Shown, 0);
        Wait(0.5f);
        EXPECT_EQ(leaderboard->Shown, 1);
    }
}

// What a caller waiting for the screen (the headless bot) sees: nothing until the retries are over,
// then the last answer with the rewards in the backend's order.
TEST_F(EndMatchControllerTest, TheFinalUploadAnswerIsKeptOnceTheRetriesAreOver) {
    struct Case {
        int failures;
        bool success;
    };
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(std::to_string(c.failures) + " failures");
        if (c.failures > 0)
            Fresh();
        Open();
        screen->EndGame(false);
        for (int i = 0; i < c.failures; ++i) {
            // Checked before each failure is answered, so even with two failures behind it the
            // third, still pending attempt must not expose an answer.
            EXPECT_EQ(screen->FinalUploadAnswer(), nullptr);
            AnswerUpload(UploadFailed());
        }
        if (c.success)
            AnswerUpload(Uploaded({{"GP", 60, 6}, {"Unlock", 0, 5}}));
        const Services::UploadAnswer* answer = screen->FinalUploadAnswer();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->IsSuccess, c.success);
        if (c.success) {
            ASSERT_TRUE(answer->Rewards.has_value());
            ASSERT_EQ(answer->Rewards->size(), 2u);
            // Level 6 was sent ahead of level 5 and must still come first: the stored answer is
            // not reordered for display.
            EXPECT_EQ((*answer->Rewards)[0].Level, 6);
        } else {
            EXPECT_EQ(answer->ErrorMessage, "Service unavailable");
        }
    }
}

TEST_F(EndMatchControllerTest, EachGainedLevelFillsTheBarWithOneRewardThenTheRestFollow) {
    SelectGlockWithOptions({{7, "Laser Sight"}, {8, "Lead Rounds"}});
    Open();
    screen->EndGame(false);
    // Must be set before the upload is answered, because the answer's callback starts the level
    // steps at once. Going from 4 to 6 gives two steps, 5 and 6.
    Game().PlayerStats.Level = 6;
    // Sent out of level order on purpose. The banners are expected by rising level: 100 GP for 5,
    // 200 GP for 6, then the gun unlocks for 7 and 8.
    AnswerUpload(Uploaded({{"GunUnlock", 0, 8}, {"GP", 200, 6}, {"GunUnlock", 0, 7}, {"GP", 100, 5}}));
    EXPECT_EQ(bar->LevelUps, std::vector<int>{5});
    EXPECT_EQ(Banner(), "LEVEL UP! Received <#ACAC00>100 GP</color>!");
    // The steps come 0.5 s apart, at 0, 0.5 and 1 s after the answer. Waiting 0.75 s lands between
    // the second and third, so each check sees exactly one new step.
    Wait(0.75f);
    EXPECT_EQ(bar->LevelUps, (std::vector<int>{5, 6}));
    EXPECT_EQ(Banner(), "LEVEL UP! Received <#ACAC00>200 GP</color>!");
    EXPECT_EQ(bar->Incrementals, 0);
    Wait(0.75f);
    EXPECT_EQ(bar->Incrementals, 1);
    EXPECT_EQ(Banner(), "Glock LEVELED UP! Unlocked Laser Sight!");
    // The last step came 1 s after the answer; its second reward follows 2 s later.
    Wait(1.25f);
    EXPECT_EQ(Banner(), "Glock LEVELED UP! Unlocked Laser Sight!");
    // Time since the answer is now 0.75 + 0.75 + 1.25 + 0.25 = 3 s, which is the last step at 1 s
    // plus the 2 s gap between rewards.
    Wait(0.25f);
    EXPECT_EQ(Banner(), "Glock LEVELED UP! Unlocked Lead Rounds!");
    // Waits well past another reward gap to show that the sequence has ended and no step is
    // repeated.
    Wait(4);
    EXPECT_EQ(bar->LevelUps.size(), 2u);
    EXPECT_EQ(bar->Incrementals, 1);
}

TEST_F(EndMatchControllerTest, CountUpRisesToTheTargetWithThousandsSeparators) {
    player->RoundStats.TotalScore = 1234;
    player->RoundStats.Experience = 1250;
    screen->ScoreNumberText = &world.CreateGameObject("Score").AddComponent<engine::Text>();
    screen->ExperienceText = &world.CreateGameObject("Experience").AddComponent<engine::Text>();
    screen->DamageDoneNumberText = &world.CreateGameObject("Damage").AddComponent<engine::Text>();
    // No damage is set for the player here, and this marker must survive UpdateDamageDone instead
    // of being replaced by a count.
    screen->DamageDoneNumberText->SetText("-");
    Open();
    screen->EndGame(false);
    screen->UpdateScore();
    screen->UpdateExperience();
    screen->UpdateDamageDone();
    std::vector<std::string> shown{screen->ScoreNumberText->GetText()};
    // EndGame has already paused the game, so the count has to advance while paused. Only changed
    // texts are kept, which lets the check below demand a strict rise between neighbours.
    for (int frame = 0; frame < 12; ++frame) {
        world.Step(kFrame);
        if (shown.back() != screen->ScoreNumberText->GetText())
            shown.push_back(screen->ScoreNumberText->GetText());
    }
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "1,234");
    // A jump from 0 straight to 1,234 would give two entries. Eight or more prove a gradual rise.
    EXPECT_GE(shown.size(), 8u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        auto number = [](std::string text) {
            // std::stoi stops at the first non-digit, so "1,234" would read as 1 if the comma
            // stayed.
            std::erase(text, ',');
            return std::stoi(text);
        };
        EXPECT_LT(number(shown[i - 1]), number(shown[i])) << shown[i];
    }
    EXPECT_EQ(screen->ExperienceText->GetText(), "+1,250");
    EXPECT_EQ(screen->DamageDoneNumberText->GetText(), "-");
}

TEST_F(EndMatchControllerTest, PlayAgainIsDisabledOnlyForAChallengeWithoutTokens) {
    struct Case {
        Model::Difficulty difficulty;
        int tokens;
        bool interactable;
        const char* caption;
    };
    // The token count matters only for Challenge: with no tokens, Classic still leaves the button
    // usable.
    for (const Case& c : {Case{Model::Difficulty::Challenge, 0, false, "Out of Challenge Tokens"},
                          Case{Model::Difficulty::Challenge, 2, true, "Play Again"},
                          Case{Model::Difficulty::Classic, 0, true, "Play Again"}}) {
        SCOPED_TRACE(std::to_string(c.tokens) + " tokens");
        if (c.caption != std::string("Out of Challenge Tokens"))
            Fresh();
        // Set after Fresh, which would discard it, and before Open, during which the button is
        // updated.
        Game().Difficulty = c.difficulty;
        Game().ChallengeTokens = c.tokens;
        Open();
        EXPECT_EQ(playAgain->Interactable, c.interactable);
        EXPECT_EQ(caption->GetText(), c.caption);
    }
}

TEST_F(EndMatchControllerTest, PlayAgainBuysTheUsedBoostsAgainBeforeStartingTheMatch) {
    // Marked in the opposite order to the purchases expected below, so the order of requests
    // cannot come from the order of marking.
    Utils::SetBoosted("Grenade", true);
    Utils::SetBoosted("Health", true);
    Game().Difficulty = Model::Difficulty::Hard;
    Open();
    screen->PlayAgain();
    EXPECT_TRUE(overlay->IsTriggerSet("FadeIn"));
    ASSERT_EQ(services->Boosts.size(), 2u);
    EXPECT_EQ(services->Boosts[0].Powerup, "Health");
    EXPECT_EQ(services->Boosts[1].Powerup, "Grenade");
    // The flags are cleared when the purchases are sent. A boost counts again only once its own
    // answer confirms it, as Health does below.
    EXPECT_FALSE(Utils::IsBoosted("Health"));
    EXPECT_FALSE(Utils::IsBoosted("Grenade"));
    Services::BoostAnswer bought;
    bought.IsSuccess = true;
    bought.Data = {{"Success", true}, {"Powerup", "Health"}};
    services->Boosts[0].done(bought);
    EXPECT_TRUE(Utils::IsBoosted("Health"));
    // One of two purchases is still open, so the match must wait.
    EXPECT_TRUE(services->Starts.empty());
    // A refusal carries no Data, so the powerup's name cannot be read from it and an error is
    // logged. Grenade simply stays cleared, and the match starts anyway because every purchase now
    // has an answer.
    Services::BoostAnswer refused;
    refused.ErrorMessage = "Not enough GP";
    services->Boosts[1].done(refused);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "Unable to un-boost powerup because response doesn't include which powerup was boosted!"));
    EXPECT_FALSE(Utils::IsBoosted("Grenade"));
    ASSERT_EQ(services->Starts.size(), 1u);
    EXPECT_EQ(services->Starts[0].difficulty, Model::Difficulty::Hard);
    EXPECT_EQ(services->Starts[0].Level, "Grapevine");
    // Health is flagged as boosted again at this point, so a second press that was not ignored
    // would buy it a third time.
    screen->PlayAgain();
    EXPECT_EQ(services->Boosts.size(), 2u);
}

TEST_F(EndMatchControllerTest, BoostAnswersGivenInsideTheCallStartTheMatchOnceAfterTheLast) {
    Utils::SetBoosted("PerfectAim", true);
    Utils::SetBoosted("DoubleDamage", true);
    // Each answer now arrives before BoostPowerup returns, so the first purchase is finished
    // before the second is even requested. Starting whenever no answer is outstanding would start
    // the match twice.
    services->AnswerBoostsAtOnce = true;
    Open();
    screen->PlayAgain();
    EXPECT_EQ(services->Boosts.size(), 2u);
    EXPECT_TRUE(Utils::IsBoosted("PerfectAim"));
    EXPECT_TRUE(Utils::IsBoosted("DoubleDamage"));
    ASSERT_EQ(services->Starts.size(), 1u);
    Services::Answer failed;
    failed.ErrorMessage = "Not logged into PlayFab!";
    // A failed start is only reported in the log.
    services->Starts[0].done(failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error playing again: Not logged into PlayFab!"));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
