// Rewarded videos end to end on the client: free videos, the advertising stand-in, the backend
// calls around a video, the extra-life modal and the button label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "online/store/FreeVideoTokenButtonTextChanger.h"
#include "online/store/OptInAdModal.h"
#include "online/store/VideoAdPlayer.h"
#include "services/RewardedVideoProvider.h"
#include "tests/online/store/StoreFixture.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

using Model::API::AdType;

// Adds a simulated video provider and one player to the logged-in state. Each close of a video is
// recorded in closed as a type name and a result, for example "EXTRA_LIFE false", so one
// comparison covers type, result, order and count.
class VideoAdPlayerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.AddSystem<engine::AnimationSystem>(world);
        // The provider is added before the player is created, so the player finds it from its
        // first frame on. The settings name the one placement, say that it is ready and fix how
        // the video finishes.
        ads = &world.AddSystem<services::RewardedVideoProvider>(
            world.Time(), services::RewardedVideoSettings{
                              {"rewardedVideo"}, true, services::AdFinishState::Finished, 0.5f});
        ads->Initialize("1234567", true);
        player = &world.CreateGameObject("Ads").AddComponent<VideoAdPlayer>();
        player->OnAdClosed.Subscribe([this](AdType type, bool completed) {
            closed.push_back(std::string(Model::API::AdTypeName(type)) + (completed ? " true" : " false"));
        });
        // Gives the player a frame to start before a test calls it.
        Frames(1);
    }
    // The function names of the requests sent so far.
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        // Script calls are listed by the function they run; a request without "FunctionName" falls
        // back to its operation name.
        for (const auto& request : transport->Requests())
            names.push_back(request.body.value("FunctionName", request.operation));
        return names;
    }
    // Runs until the video ends and its end reaches the backend.
    void WatchVideo() { Frames(40); }

    services::RewardedVideoProvider* ads = nullptr;
    VideoAdPlayer* player = nullptr;
    std::vector<std::string> closed;
};

TEST_F(VideoAdPlayerTest, FreeVideosAreSpentOnTheServerBeforeAnyVideoIsShown) {
    Game().FreeVideoAllowance = 2;
    player->ShowAd(AdType::CHALLENGE_TOKEN);
    player->ShowAd(AdType::CHALLENGE_TOKEN);
    // The allowance drops at the call and not at the answer. With 2 free videos the two calls
    // leave 0 at once, so a quick further click cannot spend the same one again.
    EXPECT_EQ(Game().FreeVideoAllowance, 0);
    EXPECT_FALSE(ads->IsShowing());
    ASSERT_EQ(Functions(), (std::vector<std::string>{"SubtractVideoToken", "SubtractVideoToken"}));
    EXPECT_EQ(Last().body["FunctionParameter"]["adType"], "CHALLENGE_TOKEN");
    EXPECT_TRUE(closed.empty()) << "the grant is not in place before the server answers";
    // Answered by id, because the Succeed helper reaches only the latest request and the first
    // would stay pending.
    for (const auto& request : transport->Requests())
        transport->Succeed(request.id, ScriptResult({{"UpdateCurrency", true}, {"CT", 2}, {"FV", 0}}));
    Frames(1);
    EXPECT_EQ(closed, (std::vector<std::string>{"CHALLENGE_TOKEN true", "CHALLENGE_TOKEN true"}));
    // Balances in an answer are totals and not increments: both answers carry CT 2 and the result
    // is 2, not 4.
    EXPECT_EQ(Game().ChallengeTokens, 2);

    // The allowance is now 0, so this call takes the video path instead of asking the server for a
    // free one.
    player->ShowAd(AdType::CHALLENGE_TOKEN);
    Frames(1);
    EXPECT_TRUE(ads->IsShowing()) << "the third request shows the video";
}

TEST_F(VideoAdPlayerTest, AFreeVideoTheServerRefusesClosesAsNotCompleted) {
    Game().FreeVideoAllowance = 1;
    player->ShowAd(AdType::ASSIGNMENT_COLLECTION);
    // The transport succeeds and only the script reports an error; the player has to treat that as
    // a refusal, not as a grant.
    Succeed(ScriptError("No free videos left today"));
    EXPECT_EQ(closed, std::vector<std::string>{"ASSIGNMENT_COLLECTION false"});
}

TEST_F(VideoAdPlayerTest, AFinishedVideoIsLoggedAndClosedAfterItsBalancesApply) {
    player->ShowAd(AdType::CHALLENGE_TOKEN);
    // No free videos are set up, so the call goes straight to a video, whose start reaches the
    // backend within two frames.
    Frames(2);
    ASSERT_EQ(Functions(), std::vector<std::string>{"LogAdStarted"});
    EXPECT_EQ(Last().body["FunctionParameter"],
              (json{{"placementId", "rewardedVideo"}, {"adType", "CHALLENGE_TOKEN"}}));
    WatchVideo();
    ASSERT_EQ(Functions(), (std::vector<std::string>{"LogAdStarted", "LogAdCompleted"}));
    EXPECT_EQ(Last().body["FunctionParameter"], (json{{"placementId", "rewardedVideo"}, {"success", true}}));
    // The video is over but its completion is unanswered, so nobody is told yet. "LogAdStarted" is
    // left unanswered throughout, which shows that closing waits only for the completion.
    EXPECT_TRUE(closed.empty());
    // This subscriber runs inside the close event, so it sees whether the balance was applied
    // before the event and not merely by the end of the test. The comparison of closed below
    // proves that the event fired.
    player->OnAdClosed.Subscribe([this](AdType, bool) { EXPECT_EQ(Game().ChallengeTokens, 3); });
    Succeed(ScriptResult({{"UpdateCurrency", true}, {"CT", 3}, {"VT", 1}}));
    EXPECT_EQ(closed, std::vector<std::string>{"CHALLENGE_TOKEN true"});
    EXPECT_EQ(Game().VideoTokens, 1);
}

TEST_F(VideoAdPlayerTest, ASkippedOrFailedVideoClosesAsNotCompletedAfterTheBackendsAnswer) {
    struct Case {
        services::AdFinishState outcome;
        const char* warning;
    };
    const Case cases[] = {
        {services::AdFinishState::Skipped, "Ad ended with not FINISHED state: SKIPPED. No reward."},
        {services::AdFinishState::Failed, "Ad ended with not FINISHED state: FAILED. No reward."}};
    // Both cases share one world and one log. Only closed is cleared, which is enough because the
    // two warnings differ and the second cannot match the first one's entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        closed.clear();
        ads->SetSettings({{"rewardedVideo"}, true, c.outcome, 0.5f});
        player->ShowAd(AdType::EXTRA_LIFE);
        WatchVideo();
        EXPECT_EQ(Last().body["FunctionParameter"]["success"], false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_TRUE(closed.empty());
        // Even a failed answer closes the video, so an unreachable backend cannot leave the caller
        // waiting.
        Fail("ServiceUnavailable", 1123, "down");
        EXPECT_EQ(closed, std::vector<std::string>{"EXTRA_LIFE false"});
    }
}

TEST_F(VideoAdPlayerTest, AnAdvertisingErrorWhileWaitingClosesTheVideoAsNotCompleted) {
    // The false marks the placement as not ready, so the provider reports an error instead of
    // showing a video.
    ads->SetSettings({{"rewardedVideo"}, false, services::AdFinishState::Finished, 0.5f});
    player->ShowAd(AdType::CHALLENGE_TOKEN);
    Frames(1);
    EXPECT_EQ(closed, std::vector<std::string>{"CHALLENGE_TOKEN false"});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Error showing ad: Placement rewardedVideo is not ready"));
    // No video started, so neither its start nor its end is reported to the backend.
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(VideoAdPlayerTest, ASecondPlayerInTheSceneIsReported) {
    // The fixture already holds one player; the frame after this lets the second one start and
    // notice it.
    world.CreateGameObject("More Ads").AddComponent<VideoAdPlayer>();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, VideoAdPlayer::DUPLICATE_PLAYER_ERROR));
}

// Uses the plain store fixture, so its world has no rewarded video provider.
class VideoAdPlayerWithoutServiceTest : public StoreFixture {};

TEST_F(VideoAdPlayerWithoutServiceTest, AVideoClosesAsNotCompletedWithoutAnAdvertisingService) {
    auto& player = world.CreateGameObject("Ads").AddComponent<VideoAdPlayer>();
    Frames(1);
    std::vector<bool> closed;
    player.OnAdClosed.Subscribe([&](AdType, bool completed) { closed.push_back(completed); });
    player.ShowAd(AdType::EXTRA_LIFE);
    // No frame runs between the call and this check: without a provider the close event fires
    // inside ShowAd, so listeners must be subscribed beforehand.
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error showing ad: no advertising service"));
}

// Adds the extra-life modal on top of the player and records each outcome it reports.
class OptInAdModalTest : public VideoAdPlayerTest {
protected:
    void SetUp() override {
        VideoAdPlayerTest::SetUp();
        engine::GameObject& object = world.CreateGameObject("Opt In");
        // The object stays inactive while the animator and the player are put in place, so the
        // modal finds both when it is activated.
        object.SetActive(false);
        animator = &AddAnimator(object);
        modal = &object.AddComponent<OptInAdModal>();
        modal->VideoAdPlayer = player;
        object.SetActive(true);
        modal->OnSuccessfullyWatchedAd.Subscribe([this](bool completed) { outcomes.push_back(completed); });
    }
    engine::Animator* animator = nullptr;
    OptInAdModal* modal = nullptr;
    std::vector<bool> outcomes;
};

TEST_F(OptInAdModalTest, AWatchedExtraLifeVideoRevivesAndOtherTypesAreIgnored) {
    modal->Show();
    EXPECT_TRUE(TakeTrigger(*animator, "ZoomIn"));
    modal->Yes();
    EXPECT_TRUE(TakeTrigger(*animator, "ZoomOut"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Opt In Ad Modal Clicked Yes"));
    // Fired by hand while the extra-life video is still pending. The player's event is shared by
    // all ad types, so the modal has to filter by type or a reward from elsewhere would revive the
    // player.
    player->OnAdClosed.Invoke(AdType::ASSIGNMENT_COLLECTION, true);
    EXPECT_TRUE(outcomes.empty());
    // The earlier ZoomOut was cleared when it was read, so a true here could only come from the
    // event just fired.
    EXPECT_FALSE(TakeTrigger(*animator, "ZoomOut"));
    WatchVideo();
    // The answer carries no balances, yet the video still counts as watched.
    Succeed(ScriptResult({{"UpdateCurrency", true}}));
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_TRUE(TakeTrigger(*animator, "ZoomOut"));
}

TEST_F(OptInAdModalTest, DecliningEndsTheOfferWithoutAVideo) {
    modal->No();
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Opt In Ad Modal Clicked No"));
    // Two frames are enough for a started video to send its first request, as the finished-video
    // test shows, so zero requests means that none was started.
    Frames(2);
    EXPECT_EQ(Sent(), 0u);
}

// Script errors and transport errors both have to end in a callback with false. Comparing the
// whole list also proves that each question was answered once.
TEST_F(OptInAdModalTest, ThePermissionIsFalseOnAnyFailure) {
    std::vector<bool> allowed;
    auto record = [&](bool a) { allowed.push_back(a); };
    modal->ShouldShowAdForLife(record);
    Succeed(ScriptResult({{"ShowAdForLife", true}}));
    modal->ShouldShowAdForLife(record);
    Succeed(ScriptError("boom"));
    modal->ShouldShowAdForLife(record);
    Fail("ServiceUnavailable", 1123, "down");
    EXPECT_EQ(allowed, (std::vector<bool>{true, false, false}));
}

TEST_F(OptInAdModalTest, SetupWritesTheTextsItHas) {
    engine::GameObject& texts = world.CreateGameObject("Texts");
    auto& title = world.CreateGameObject("Title", &texts.GetTransform()).AddComponent<engine::Text>();
    auto& yes = world.CreateGameObject("Yes", &texts.GetTransform()).AddComponent<engine::Text>();
    // The content and "no" texts stay unset, so both Setup calls must cope with missing
    // references.
    modal->TitleText = title;
    modal->YesButtonText = yes;
    yes.SetText("Yes");
    // Without button texts the call leaves the label as it was; the longer form below replaces it.
    modal->Setup("Extra life?", "Watch a video");
    EXPECT_EQ(title.GetText(), "Extra life?");
    EXPECT_EQ(yes.GetText(), "Yes");
    modal->Setup("Extra life?", "Watch a video", "Sure", "Nope");
    EXPECT_EQ(yes.GetText(), "Sure");
}

TEST_F(VideoAdPlayerTest, TheButtonLabelFollowsTheAllowanceInTheNextFrame) {
    Game().FreeVideoAllowance = 1;
    engine::GameObject& button = world.CreateGameObject("Button");
    // The label sits on a child of the button, so the component has to look below its own object
    // for the text.
    auto& label = world.CreateGameObject("Label", &button.GetTransform()).AddComponent<engine::Text>();
    button.AddComponent<FreeVideoTokenButtonTextChanger>();
    Frames(1);
    EXPECT_EQ(label.GetText(), "FREE");
    // Nothing announces this change; the component picks it up by itself during the next frame.
    Game().FreeVideoAllowance = 0;
    Frames(1);
    EXPECT_EQ(label.GetText(), "Watch Ad");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
