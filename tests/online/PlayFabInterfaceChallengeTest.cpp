// The weekly challenge's server calls and the guards of every progression, challenge and daily
// call, on a scripted transport.
#include <functional>

#include "core/Constants.h"
#include "online/PlayFabInterface.h"
#include "tests/online/SessionFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Call = std::function<void(PlayFabInterface::Callback)>;

// Tests start with the session SessionFixture gives them, so a test that wants none has to take it
// away itself.
class PlayFabInterfaceChallengeTest : public SessionFixture {
protected:
    // The answer data of a call whose request gets the given ExecuteCloudScript data.
    Response Answered(const Call& call, json data) {
        // Drops what earlier calls left behind, so that OnlyAnswer finds just the answer of this
        // call.
        answers.clear();
        call(Record());
        // The call has only sent its request so far; this scripted reply is what sets off the
        // answer.
        Succeed(std::move(data));
        return OnlyAnswer();
    }
};

// Each row makes its call twice, once with a recording callback and once with none, and the
// session guard must stop both. The expected texts are exact: GetLatestNews words its refusal
// differently from the other rows.
TEST_F(PlayFabInterfaceChallengeTest, GuardedCallsAnswerAtOnceWithoutASession) {
    struct Case {
        const char* name;
        Call call;
        const char* message;
    };
    const Case cases[] = {
        {"SetUserName", [](auto cb) { PlayFabInterface::SetUserName("Grimwald", cb); },
         "Not logged into PlayFab!"},
        {"ChangeUsername", [](auto cb) { PlayFabInterface::ChangeUsername("Grimwald", cb); },
         "Not logged into PlayFab!"},
        {"PurchaseUnlock", [](auto cb) { PlayFabInterface::PurchaseUnlock("Minigun", false, cb); },
         "Not logged into PlayFab!"},
        {"BoostPowerup", [](auto cb) { PlayFabInterface::BoostPowerup("Health", cb); },
         "Not logged into PlayFab!"},
        {"StartGame",
         [](auto cb) { PlayFabInterface::StartGame(Model::Difficulty::Classic, false, "Chicago", cb); },
         "Not logged into PlayFab!"},
        {"GetLeaderboard", [](auto cb) { PlayFabInterface::GetLeaderboard("Challenge1Score", true, cb); },
         "Not logged into PlayFab!"},
        {"GetFriendsLeaderboard",
         [](auto cb) { PlayFabInterface::GetFriendsLeaderboard("Challenge1Score", cb); },
         "Not logged into PlayFab!"},
        {"GetActiveChallenge", [](auto cb) { PlayFabInterface::GetActiveChallenge(cb); },
         "Not logged into PlayFab!"},
        {"CheckCanPlayChallenge", [](auto cb) { PlayFabInterface::CheckCanPlayChallenge(cb); },
         "Not logged into PlayFab!"},
        {"PurchaseChallengeToken", [](auto cb) { PlayFabInterface::PurchaseChallengeToken(cb); },
         "Not logged into PlayFab!"},
        {"DailyRewardCheck", [](auto cb) { PlayFabInterface::DailyRewardCheck(cb); },
         "Not logged into PlayFab!"},
        {"GetDailyAssignments", [](auto cb) { PlayFabInterface::GetDailyAssignments(cb); },
         "Not logged into PlayFab!"},
        {"CollectAssignmentReward",
         [](auto cb) { PlayFabInterface::CollectAssignmentReward("Kill50", false, cb); },
         "Not logged into PlayFab!"},
        {"RefreshAssignments", [](auto cb) { PlayFabInterface::RefreshAssignments(cb); },
         "Not logged into PlayFab!"},
        {"GetLatestNews", [](auto cb) { PlayFabInterface::GetLatestNews(cb); }, "Not logged in!"},
    };
    // Both signs of a login are removed, the context and the flag, so a guard that reads either
    // one finds no session.
    Game().AuthenticationContext.reset();
    Game().IsLoggedIn = false;
    // A balance well above zero, so that a refused purchase is refused for the session and not for
    // an empty purse.
    Game().Currency = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        c.call(Record());
        // Nothing is pumped before this line, so an answer that waited for a later step would be
        // missing here. The assertion also protects the index below.
        ASSERT_EQ(answers.size(), 1u) << "answered before returning";
        EXPECT_EQ(answers[0].ErrorMessage.Message, c.message);
        // The refusal path must tolerate a missing callback too.
        c.call(nullptr);
    }
    // Gives postponed work a chance to run before the requests are counted.
    Pump();
    EXPECT_EQ(Sent(), 0u);
}

// All three replies arrive as successful requests, so the outcome depends on what the script
// returned: an object is handed on unchanged, a script error passes on its own message, and a null
// result becomes a failure that names the function.
TEST_F(PlayFabInterfaceChallengeTest, ActiveChallengeAnswersTheRecipeOrTheScriptsFailure) {
    Call call = [](auto cb) { PlayFabInterface::GetActiveChallenge(cb); };
    json recipe = {{"Name", "Bone Week"}, {"Level", "Chicago"}, {"ResetTime", "2026-12-28T00:00:00Z"}};
    Response found = Answered(call, ScriptResult(recipe));
    EXPECT_EQ(Function(), "GetActiveChallenge");
    ASSERT_TRUE(found.IsSuccess);
    ASSERT_NE(DataOf<json>(found), nullptr);
    EXPECT_EQ(*DataOf<json>(found), recipe);

    Response refused = Answered(call, ScriptError("No active challenge"));
    EXPECT_FALSE(refused.IsSuccess);
    EXPECT_EQ(refused.ErrorMessage.Message, "No active challenge");

    Response empty = Answered(call, ScriptResult(nullptr));
    EXPECT_FALSE(empty.IsSuccess);
    EXPECT_EQ(empty.ErrorMessage.Message, "GetActiveChallenge answered no result");
}

// The static check and the call built on it must agree on each row. The text "True" counts as
// true, while other text, a missing member, a null result and a script error all count as false.
TEST_F(PlayFabInterfaceChallengeTest, ScriptSuccessReadsTheSuccessMemberAsABoolean) {
    struct Case {
        const char* name;
        json data;
        bool success;
    };
    const Case cases[] = {
        {"true", ScriptResult({{"Success", true}}), true},
        {"text True", ScriptResult({{"Success", "True"}}), true},
        {"false", ScriptResult({{"Success", false}}), false},
        {"no member", ScriptResult({{"CT", 2}}), false},
        {"not a boolean", ScriptResult({{"Success", "sure"}}), false},
        {"no result", ScriptResult(nullptr), false},
        {"script error", ScriptError("Not enough challenge tokens"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services::BackendResult result;
        // The request itself is marked as successful, so only the script's data can decide the
        // check.
        result.ok = true;
        result.data = c.data;
        EXPECT_EQ(PlayFabInterface::IsCloudScriptResponseSuccess(result), c.success);
        Response answer = Answered([](auto cb) { PlayFabInterface::CheckCanPlayChallenge(cb); }, c.data);
        EXPECT_EQ(answer.IsSuccess, c.success);
        // A refusal carries no text here, not even for the script error row;
        // PurchaseChallengeToken does pass the script's message on.
        EXPECT_EQ(answer.ErrorMessage.Message, "");
    }
}

// CT and GP in the answer are the new balances, not differences. Tokens go from 1 to 2, where
// adding would give 3, and currency goes from 400 to 250, where subtracting would give 150.
TEST_F(PlayFabInterfaceChallengeTest, BoughtTokenMirrorsTheChargeAndARefusalChangesNothing) {
    Call buy = [](auto cb) { PlayFabInterface::PurchaseChallengeToken(cb); };
    Game().Currency = 400;
    Game().ChallengeTokens = 1;
    Response bought = Answered(buy, ScriptResult({{"Success", true}, {"CT", 2}, {"GP", 250}}));
    EXPECT_EQ(Function(), "PurchaseChallengeToken");
    EXPECT_TRUE(bought.IsSuccess);
    EXPECT_EQ(bought.ErrorMessage.Message, "");
    EXPECT_EQ(Game().ChallengeTokens, 2);
    EXPECT_EQ(Game().Currency, 250);

    // Runs on the state the purchase left, so the 2 tokens and 250 currency below show that a
    // refusal touches neither balance.
    Response refused = Answered(buy, ScriptError("Not enough GP"));
    EXPECT_FALSE(refused.IsSuccess);
    EXPECT_EQ(refused.ErrorMessage.Message, "Not enough GP");
    EXPECT_EQ(Game().ChallengeTokens, 2);
    EXPECT_EQ(Game().Currency, 250);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
