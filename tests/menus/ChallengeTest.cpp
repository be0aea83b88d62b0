/*
 * Checks two users of the weekly challenge: the controller that fetches it into the game state,
 * and the map option that shows it, sells tokens for it and starts it. In both, a test triggers a
 * request, answers it by function name and runs a frame, because the parsed answer is handed over
 * only then. Tokens, currency and expiry live in the shared game state, so tests set them before
 * the call that reads them. The option tests also follow the page stack, which shows whether play,
 * the token modal or an error came next.
 */
#include "menus/ChallengeController.h"
#include "menus/ChallengeLevelSelectOption.h"

#include "LevelMapFixture.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::ChallengeLevelSelectOption;

// These lengths are in seconds, the unit that AddSeconds takes.
constexpr double kDay = 86400;
constexpr double kHour = 3600;
constexpr double kMinute = 60;
// Keeps a countdown's whole minutes the same while the test runs.
constexpr double kSlack = 30;

// A handle that was not wired gives "(none)", so the check fails with a readable text instead of a
// null access.
std::string Showing(const engine::Handle<engine::Text>& text) {
    return text.Get() ? text.Get()->GetText() : "(none)";
}

class ChallengeControllerTest : public LevelMapFixture {
protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        engine::GameObject& object = world.CreateGameObject("Challenge Fetch");
        AddAnimator(object);
        fetch = &object.AddComponent<UI::ChallengeController>();
        fetch->LoadingIndicator = object.GetComponent<engine::Animator>();
        fetch->RetryOverlay = &world.CreateGameObject("Retry Overlay");
        // Hidden at the start, so that seeing it later proves the failed fetch opened it.
        fetch->RetryOverlay->SetActive(false);
        Frames(1);
    }
    UI::ChallengeController* fetch = nullptr;
};

TEST_F(ChallengeControllerTest, FetchesOnlyWithoutAnUnexpiredRecipe) {
    struct Case {
        const char* name;
        bool held;
        double expiresIn;
        bool fetches;
    };
    // The recipe and its expiry are both needed to skip the fetch. In the first case the expiry is
    // a day ahead, yet the missing recipe alone causes a request.
    const Case cases[] = {
        {"no recipe held", false, kDay, true},
        {"held, expiring later", true, kHour, false},
        {"held, expired", true, -kHour, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().ChallengeGameSpawnInfo =
            c.held ? std::make_shared<Model::GameSpawnInfoScriptableObject>() : nullptr;
        Game().ChallengeExpireTime = world.Clock().UtcNow().AddSeconds(c.expiresIn);
        const std::size_t sent = Sent();
        fetch->GetChallenge();
        EXPECT_EQ(Sent() - sent, c.fetches ? 1u : 0u);
        // The request is answered before the next case, so it does not stay pending when that case
        // counts its own.
        if (c.fetches)
            AnswerFunction("GetActiveChallenge", Recipe(kDay));
    }
}

TEST_F(ChallengeControllerTest, TheParsedAnswerReachesTheGameStateOnlyInTheNextFrame) {
    fetch->GetChallenge();
    EXPECT_TRUE(AnimatorOf(*fetch).IsTriggerSet("FadeIn"));
    // The recipe carries an offset of 120 minutes, while the held time must have an offset of 0
    // and still mean the same moment.
    const json recipe = Recipe(2 * kDay, 120);
    AnswerFunction("GetActiveChallenge", recipe);
    Frames(1);
    EXPECT_TRUE(AnimatorOf(*fetch).IsTriggerSet("FadeOut"));
    EXPECT_EQ(Game().ChallengeGameSpawnInfo->Name, "Bone Storm");
    EXPECT_EQ(Game().ChallengeGameSpawnInfo->Level, "Grapevine");
    EXPECT_EQ(Game().ChallengeExpireTime, *engine::ParseIso8601(recipe["ResetTime"].get<std::string>()));
    EXPECT_EQ(Game().ChallengeExpireTime.offsetMinutes, 0) << "held in UTC";
    EXPECT_EQ(fetch->SpawnInfo.Description, "Skeletons only");
}

TEST_F(ChallengeControllerTest, AnUnreadableChallengeLeavesTheHeldRecipeEmpty) {
    struct Case {
        const char* name;
        json result;
    };
    // The three cases are a missing time, a time that cannot be parsed and a result of the wrong
    // shape. None is kept in part: even a readable name such as "Bone Storm" is dropped when the
    // time is bad.
    const Case cases[] = {
        {"no reset time", {{"Name", "Bone Storm"}, {"Level", "Grapevine"}}},
        {"unreadable reset time", {{"Name", "Bone Storm"}, {"ResetTime", "next week"}}},
        {"not a recipe", json::array({1, 2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back to null, so the recipe found afterwards comes from this answer and not from the
        // case before.
        Game().ChallengeGameSpawnInfo = nullptr;
        fetch->GetChallenge();
        AnswerFunction("GetActiveChallenge", c.result);
        Frames(1);
        ASSERT_TRUE(Game().ChallengeGameSpawnInfo);
        EXPECT_EQ(Game().ChallengeGameSpawnInfo->Name, "");
        // The minimum date counts as expired, so the empty recipe does not stop a later
        // GetChallenge from asking again.
        EXPECT_EQ(Game().ChallengeExpireTime, Utility::GlobalGameVariables::MIN_DATE_TIME);
    }
}

TEST_F(ChallengeControllerTest, AFailedFetchShowsTheRetryOverlayAndKeepsTheHeldRecipe) {
    fetch->GetChallenge();
    Fail("Server busy");
    EXPECT_TRUE(Logged("Error retrieving response from challenges api: Server busy"));
    EXPECT_TRUE(fetch->RetryOverlay->ActiveSelf());
    // Nothing was held before, and a failed request leaves it so. An unreadable answer differs,
    // since that one stores an empty recipe.
    EXPECT_FALSE(Game().ChallengeGameSpawnInfo);
}

class ChallengeOptionTest : public LevelMapFixture {
protected:
    void SetUp() override {
        LevelMapFixture::SetUp();
        Game().ChallengeTokens = 1;
        Game().Currency = 500;
        Game().VideoTokens = 2;
        Game().ChallengeTokenRefreshTime =
            world.Clock().UtcNow().AddSeconds(5 * kHour + 6 * kMinute + kSlack);
    }
    // Builds the map (the option fetches when it starts) and answers the fetch.
    void Arrive(json recipe) {
        // The first call builds the map and later calls send a new request from the same option,
        // so a loop can call this once per case. Building again would add a second option.
        if (!challenge)
            BuildMap(20, {{"Grapevine", 1}, {"Chicago", 1}}, true);
        else
            challenge->SendGetChallengeRequest();
        AnswerFunction("GetActiveChallenge", std::move(recipe));
        Frames(1);
    }
};

TEST_F(ChallengeOptionTest, ShowsTheChallengeWithItsCountdownsInEveryTimeZone) {
    // The offsets are in minutes: UTC, 5:30 ahead and 8:00 behind. They change how the reset time
    // is written but not the moment it means, so the countdown has to read the same each time.
    for (int offset : {0, 330, -480}) {
        SCOPED_TRACE(offset);
        Arrive(Recipe(2 * kDay + 3 * kHour + 4 * kMinute + kSlack, offset));
        EXPECT_EQ(Showing(challenge->TimeleftText), "2d 3h 4m");
        EXPECT_EQ(Showing(challenge->TitleText), "Bone Storm");
        EXPECT_EQ(Showing(challenge->DescriptionText), "Skeletons only");
        EXPECT_EQ(Showing(challenge->LevelPreviewText), "This Week's Challenge: Grapevine");
        EXPECT_EQ(challenge->Level, "Grapevine");
        EXPECT_EQ(challenge->GetActiveChallenge().Level, "Grapevine");
        EXPECT_EQ(Showing(challenge->ChallengeTokenRefrehText),
                  "1 Challenge Token. Next Free Token in 5h 6m");
        EXPECT_TRUE(challenge->GetGameObject().ActiveSelf()) << "the week's challenge is on this level";
        EXPECT_EQ(Game().ChallengeGameSpawnInfo->Name, "Bone Storm");
    }
}

TEST_F(ChallengeOptionTest, TheTokenTextIsSingularForExactlyOneToken) {
    Arrive(Recipe(kDay));
    struct Case {
        int tokens;
        const char* text;
    };
    for (const Case& c : {Case{0, "0 Challenge Tokens. Next Free Token in 5h 6m"},
                          Case{1, "1 Challenge Token. Next Free Token in 5h 6m"},
                          Case{2, "2 Challenge Tokens. Next Free Token in 5h 6m"}}) {
        SCOPED_TRACE(c.tokens);
        Game().ChallengeTokens = c.tokens;
        // One frame more than a second of them, so the once-a-second countdown has rewritten the
        // text with the new token count.
        Frames(static_cast<int>(1.0f / kFrame) + 1);
        EXPECT_EQ(Showing(challenge->ChallengeTokenRefrehText), c.text);
    }
}

TEST_F(ChallengeOptionTest, TwoFetchesLeaveOneCountdown) {
    Arrive(Recipe(kDay));
    // Taken while the first countdown is running. An equal count after the second answer means
    // that its countdown replaced the first and did not join it.
    const std::size_t running = world.Routines().RunningCount();
    challenge->SendGetChallengeRequest();
    AnswerFunction("GetActiveChallenge", Recipe(2 * kDay + kSlack));
    Frames(1);
    EXPECT_EQ(world.Routines().RunningCount(), running);
    // Two days and 30 seconds show as 2d 0h 0m. The first answer had one day, so a leftover
    // countdown would write a smaller number here.
    EXPECT_EQ(Showing(challenge->TimeleftText), "2d 0h 0m") << "the later answer wins";
}

TEST_F(ChallengeOptionTest, TheTokenModalOffersAVideoOnlyWhileVideosRemain) {
    struct Case {
        int videos;
        bool button;
        const std::string& text;
    };
    for (const Case& c : {Case{0, false, ChallengeLevelSelectOption::NO_TOKENS_TEXT},
                          Case{2, true, ChallengeLevelSelectOption::DEFAULT_MESSAGE}}) {
        SCOPED_TRACE(c.videos);
        // Set before the fetch is answered, because the modal's button and text are brought up to
        // date in the course of that.
        Game().VideoTokens = c.videos;
        Arrive(Recipe(kDay));
        EXPECT_EQ(challenge->WatchAdButton->ActiveSelf(), c.button);
        EXPECT_EQ(Showing(challenge->AdDescriptionText), c.text);
    }
    // The text names the same price that the purchase tests use, where 500 GP become 350 and 149
    // GP are too few. A new price has to be changed in both places.
    EXPECT_NE(ChallengeLevelSelectOption::NO_TOKENS_TEXT.find("cost <#D0A839>150 GP</color>"),
              std::string::npos);
    EXPECT_NE(ChallengeLevelSelectOption::NO_TOKENS_TEXT.find("maximum of 2"), std::string::npos);
}

TEST_F(ChallengeOptionTest, PlayingChecksTheTokenWithTheBackendFirst) {
    Arrive(Recipe(kDay));
    challenge->Level = "Grapevine";
    challenge->PlayChallenge();
    // The spinner covers the wait for the backend. The game starts and the loading page opens only
    // after the check has succeeded.
    EXPECT_EQ(Top(), Menu().LoadingSpinner.Get());
    AnswerFunction("CheckCanPlayChallenge", {{"Success", true}});
    EXPECT_EQ(Last().body["FunctionName"], "StartGame");
    EXPECT_EQ(Game().Difficulty, Model::Difficulty::Challenge);
    EXPECT_EQ(Top(), loadingLevelPage);
}

TEST_F(ChallengeOptionTest, WithoutATokenOrWhenRefusedTheTokenModalOpens) {
    Arrive(Recipe(kDay));
    // With no token held locally the modal opens at once and the backend is not asked.
    Game().ChallengeTokens = 0;
    const std::size_t sent = Sent();
    challenge->PlayChallenge();
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(Top(), tokenModal);
    // Taken off so that the second half has to open the modal again to pass.
    Menu().PopPage();

    // Now the local count allows play but the backend refuses, and the backend's answer decides.
    Game().ChallengeTokens = 1;
    challenge->PlayChallenge();
    AnswerFunction("CheckCanPlayChallenge", {{"Success", false}});
    EXPECT_EQ(Top(), tokenModal);
    EXPECT_TRUE(Logged("Error! Player does not have enough challenge tokens. Showing purchase modal."));
}

TEST_F(ChallengeOptionTest, ABoughtTokenIsPlayedAtOnce) {
    Arrive(Recipe(kDay));
    Game().ChallengeTokens = 0;
    Menu().PushPage(*tokenModal);
    challenge->PurchaseChallengeAttempt();
    AnswerFunction("PurchaseChallengeToken", {{"Success", true}});
    // The purchase adds the token and takes 150 of the 500 GP. The token still counts as 1 here
    // because the play check that follows has not been answered yet.
    EXPECT_EQ(Game().ChallengeTokens, 1);
    EXPECT_EQ(Game().Currency, 350);
    EXPECT_FALSE(Menu().IsPageInStack(*tokenModal));
    EXPECT_EQ(Last().body["FunctionName"], "CheckCanPlayChallenge");
}

TEST_F(ChallengeOptionTest, BuyingATokenNeedsTheGPAndARefusalOffersARetry) {
    Arrive(Recipe(kDay));
    Game().Currency = 149;
    const std::size_t sent = Sent();
    challenge->PurchaseChallengeAttempt();
    EXPECT_EQ(Sent(), sent) << "fewer than 150 GP buys nothing";

    // Exactly the price is enough for a request to go out, so the limit lies between 149 and 150.
    Game().Currency = 150;
    Menu().PushPage(*tokenModal);
    challenge->PurchaseChallengeAttempt();
    Fail("Insufficient funds");
    EXPECT_EQ(Top(), &Find<UI::ErrorPage>("Error Page"));
    EXPECT_TRUE(Logged("Error purchasing challenge token: Insufficient funds"));
    ASSERT_TRUE(Click("Retry Button"));
    // Retry sends the purchase itself again; the player does not have to go back through the token
    // modal.
    EXPECT_EQ(Last().body["FunctionName"], "PurchaseChallengeToken");
}

TEST_F(ChallengeOptionTest, AnUnfinishedVideoShowsTheAdvertisementError) {
    Arrive(Recipe(kDay));
    Menu().PushPage(*tokenModal);
    Menu().ShowLoading("Retrieving Ad");
    // Neither video was finished, so the type alone makes the difference: for an extra life the
    // option does nothing and the spinner stays on top.
    challenge->OnAdClosed(Model::API::AdType::EXTRA_LIFE, false);
    EXPECT_EQ(Top(), Menu().LoadingSpinner.Get()) << "other videos are not the option's";
    challenge->OnAdClosed(Model::API::AdType::CHALLENGE_TOKEN, false);
    EXPECT_EQ(Top(), &Find<UI::ErrorPage>("Error Page"));
    // The token modal was pushed below the spinner, so it has to be removed from the stack and not
    // just covered by the error page.
    EXPECT_FALSE(Menu().IsPageInStack(*tokenModal));
    EXPECT_TRUE(Logged("Error completing advertisement"));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
