// The facade's rewarded-video calls: requests, guards and the balances a video answers.
#include <gtest/gtest.h>

#include <any>

#include "tests/online/store/StoreFixture.h"

namespace QuarnSoftware::Dunmarch::UI::IAP::Testing {
namespace {

using Model::API::AdType;

// Exercises the rewarded-video calls of PlayFabInterface against requests that the tests answer
// themselves. A typical test makes a call, inspects the body through Last(), feeds a reply with
// Succeed or Fail, then checks what Record() put into answers and what changed in Game(). Two
// kinds of trouble are kept apart: a script error, which arrives inside a request that succeeded,
// and a request that failed. The calls treat these differently, so a change to one of them should
// be checked against both. LogAdStarted takes no callback and can be observed through its request
// and the log alone.
class PlayFabInterfaceAdsTest : public StoreFixture {};

TEST_F(PlayFabInterfaceAdsTest, AFreeVideoNamesItsTypeAndAppliesTheGrantedBalances) {
    // Starting from zero makes the 1 expected below provably the value from the reply.
    Game().ChallengeTokens = 0;
    PlayFabInterface::SubtractVideoToken(AdType::CHALLENGE_TOKEN, Record());
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last().body["FunctionName"], "SubtractVideoToken");
    EXPECT_EQ(Last().body["FunctionParameter"], (json{{"adType", "CHALLENGE_TOKEN"}}));
    // The reply's short keys land in separate fields: CT in ChallengeTokens, VT in VideoTokens, GP
    // in Currency and FV in FreeVideoAllowance.
    Succeed(ScriptResult({{"UpdateCurrency", true}, {"CT", 1}, {"VT", 1}, {"GP", 250}, {"FV", 1}}));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    EXPECT_EQ(Game().ChallengeTokens, 1);
    EXPECT_EQ(Game().VideoTokens, 1);
    EXPECT_EQ(Game().Currency, 250);
    EXPECT_EQ(Game().FreeVideoAllowance, 1);
}

TEST_F(PlayFabInterfaceAdsTest, AFreeVideoTheServerRefusesIsAFailure) {
    PlayFabInterface::SubtractVideoToken(AdType::EXTRA_LIFE, Record());
    // The request itself succeeds and the refusal sits in the script's result, so the call has to
    // look inside the reply before it reports success. The server's message reaches the caller
    // unchanged.
    Succeed(ScriptError("No free videos left today"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "No free videos left today");
}

TEST_F(PlayFabInterfaceAdsTest, GuardsAnswerAtOnceAndSendNothing) {
    Game().IsLoggedIn = false;
    // Both the flag and the context are cleared, so the test holds whichever of the two a guard
    // reads.
    Game().AuthenticationContext.reset();
    PlayFabInterface::SubtractVideoToken(AdType::GENERIC, Record());
    PlayFabInterface::LogAdCompleted("rewardedVideo", true, Record());
    PlayFabInterface::ShouldShowAdForLife(Record());
    PlayFabInterface::LogAdStarted("rewardedVideo", AdType::GENERIC);
    PlayFabInterface::GetSaleItem(Record());
    EXPECT_EQ(Sent(), 0u);
    // Five calls give four answers, because LogAdStarted has no callback to answer.
    ASSERT_EQ(answers.size(), 4u);
    // Answers arrive in call order: 0 to 2 belong to SubtractVideoToken, LogAdCompleted and
    // ShouldShowAdForLife. Index 3 is GetSaleItem, whose guard uses a different text.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(answers[i].ErrorMessage.Message, "Not logged into PlayFab!") << i;
    EXPECT_EQ(answers[3].ErrorMessage.Message, "Not logged in!");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LogAdStarted failed because user is not logged in"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "LogAdCompleted failed because the useer is not logged in"));
}

TEST_F(PlayFabInterfaceAdsTest, AFinishedVideoAppliesBalancesOnlyWhenTheServerSaysTheyChanged) {
    struct Case {
        const char* name;
        json answer;
        int challengeTokens;
        int freeVideos;
    };
    // The allowance starts at 9, so a 9 in the last column means it was left alone. "True" as text
    // counts as a set flag and "4" as text is read as a number. In the last row CT cannot be read
    // and stays 0, while FV is still applied: one bad balance does not stop the others.
    const Case cases[] = {
        {"flag true", ScriptResult({{"UpdateCurrency", true}, {"CT", 3}, {"FV", 2}}), 3, 2},
        {"flag as text", ScriptResult({{"UpdateCurrency", "True"}, {"CT", "4"}}), 4, 9},
        {"flag false", ScriptResult({{"UpdateCurrency", false}, {"CT", 5}}), 0, 9},
        {"refused", ScriptError("No video was started"), 0, 9},
        {"bad balance", ScriptResult({{"UpdateCurrency", true}, {"CT", "many"}, {"FV", 1}}), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restored for each row, otherwise a balance applied by an earlier row would hide a reply
        // that wrongly changed nothing.
        Game().ChallengeTokens = 0;
        Game().FreeVideoAllowance = 9;
        answers.clear();
        PlayFabInterface::LogAdCompleted("rewardedVideo", true, Record());
        EXPECT_EQ(Last().body["FunctionParameter"],
                  (json{{"placementId", "rewardedVideo"}, {"success", true}}));
        Succeed(c.answer);
        ASSERT_EQ(answers.size(), 1u);
        // Holds for the refused row too: here a script error means that no balance changes, yet
        // the caller is told success. SubtractVideoToken reports the same kind of reply as a
        // failure.
        EXPECT_TRUE(answers[0].IsSuccess);
        EXPECT_EQ(Game().ChallengeTokens, c.challengeTokens);
        EXPECT_EQ(Game().FreeVideoAllowance, c.freeVideos);
    }
    // Counted over the whole loop, so the four rows without an unreadable CT must not log this.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Invalid balance of CT"), 1u);
}

TEST_F(PlayFabInterfaceAdsTest, ARequestErrorOfTheVideoEndIsLoggedAndAnswered) {
    PlayFabInterface::LogAdCompleted("rewardedVideo", false, Record());
    // A failed request does reach the caller as a failure, unlike the script refusal in the table
    // above.
    Fail("ServiceUnavailable", 1123, "timed out");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error logging ad completed: timed out"));
}

TEST_F(PlayFabInterfaceAdsTest, TheVideoStartIsToldWithItsTypeAndNeverAnswered) {
    PlayFabInterface::LogAdStarted("rewardedVideo", AdType::ASSIGNMENT_COLLECTION);
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(Last().body["FunctionParameter"],
              (json{{"placementId", "rewardedVideo"}, {"adType", "ASSIGNMENT_COLLECTION"}}));
    Fail("ServiceUnavailable", 1123, "down");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error logging ad started: down"));
}

TEST_F(PlayFabInterfaceAdsTest, TheExtraLifeQuestionAnswersTheServersBoolean) {
    struct Case {
        const char* name;
        json answer;
        bool success;
        bool show;
    };
    // A reply without the key is a successful "no", whereas a script error is a failure with
    // nothing to show.
    const Case cases[] = {
        {"yes", ScriptResult({{"ShowAdForLife", true}}), true, true},
        {"no", ScriptResult({{"ShowAdForLife", false}}), true, false},
        {"absent", ScriptResult(json::object()), true, false},
        {"script error", ScriptError("boom"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        PlayFabInterface::ShouldShowAdForLife(Record());
        EXPECT_EQ(Last().body["FunctionName"], "ShouldShowAdForLife");
        Succeed(c.answer);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].IsSuccess, c.success);
        // The pointer form of any_cast gives null instead of throwing when no bool is stored. The
        // check below folds null into false, so a row expecting false passes with a stored false
        // or with no value.
        const bool* show = std::any_cast<bool>(&answers[0].ResponseData);
        EXPECT_EQ(show && *show, c.show);
    }
    answers.clear();
    PlayFabInterface::ShouldShowAdForLife(Record());
    Fail("ServiceUnavailable", 1123, "no route");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    // This failure is logged at Info level, not Error as for the other two logging calls, so a
    // search of the error log would not find it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Error with last Rewarded Ad time response: no route"));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::UI::IAP::Testing
