// Leaderboards, a leader's loadout and the pending leaderboard reward, on a scripted transport.
#include "core/Constants.h"
#include "core/Utils.h"
#include "online/PlayFabInterface.h"
#include "tests/online/SessionFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Utility::Constants;

class PlayFabInterfaceLeaderboardTest : public SessionFixture {};

// The player id comes from the saved preference, not from an argument. It takes the place of
// StartPosition, as the board is centred on that player, and the reply is handed on whole, Version
// included.
TEST_F(PlayFabInterfaceLeaderboardTest, FocusedBoardIsReadAroundTheStoredPlayer) {
    Utility::Utils::SetPlayFabPlayerId(PLAYER_ID);
    PlayFabInterface::GetLeaderboard("Weekly_Hard_Classic", true, Record());
    EXPECT_EQ(Last().operation, "GetLeaderboardAroundPlayer");
    EXPECT_EQ(Last().body["StatisticName"], "Weekly_Hard_Classic");
    EXPECT_EQ(Last().body["PlayFabId"], PLAYER_ID);
    EXPECT_EQ(Last().body["MaxResultsCount"], Constants::LEADERBOARD_RESULTS);
    EXPECT_EQ(Last().body["ProfileConstraints"], (json{{"ShowDisplayName", true}, {"ShowStatistics", true}}));
    EXPECT_FALSE(Last().body.contains("StartPosition"));
    EXPECT_EQ(Last().sessionTicket, TICKET);
    json board = {
        {"Leaderboard", json::array({{{"PlayFabId", PLAYER_ID}, {"Position", 0}, {"StatValue", 90}}})},
        {"Version", 3}};
    Succeed(board);
    Response answer = OnlyAnswer();
    ASSERT_TRUE(answer.IsSuccess);
    ASSERT_NE(DataOf<json>(answer), nullptr);
    EXPECT_EQ(*DataOf<json>(answer), board);
}

// The opposite request: a fixed start at 0 and no player id. A failure gives one answer and two
// log entries, an Info line from this call and an Error line with the general prefix.
TEST_F(PlayFabInterfaceLeaderboardTest, WholeBoardStartsAtTheTopAndErrorsAreAnswered) {
    PlayFabInterface::GetLeaderboard("Daily_Normal_Classic", false, Record());
    EXPECT_EQ(Last().operation, "GetLeaderboard");
    EXPECT_EQ(Last().body["StartPosition"], 0);
    EXPECT_FALSE(Last().body.contains("PlayFabId"));
    Fail(400, "StatisticNotFound", 1194, "Statistic not found");
    EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, "Statistic not found");
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Info, "Error retrieving Leaderboard: Statistic not found"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "PlayFab Error: "), 1);
}

// This board asks for at most 10 entries, includes Facebook friends and sends no profile
// constraints, unlike the focused board. An empty list is still a success.
TEST_F(PlayFabInterfaceLeaderboardTest, FriendsBoardGoesOnTheLibrarySession) {
    PlayFabInterface::GetFriendsLeaderboard("Challenge1Score", Record());
    EXPECT_EQ(Last().operation, "GetFriendLeaderboard");
    EXPECT_EQ(Last().body["IncludeFacebookFriends"], true);
    EXPECT_EQ(Last().body["MaxResultsCount"], 10);
    EXPECT_FALSE(Last().body.contains("ProfileConstraints"));
    Succeed({{"Leaderboard", json::array()}});
    EXPECT_TRUE(OnlyAnswer().IsSuccess);
}

// The member is the lower-case "success", while the challenge calls read "Success". A boolean true
// or the text "True" passes. The number 1 does not, since numbers are not converted, and a missing
// member counts as a refusal even when a loadout is present.
TEST_F(PlayFabInterfaceLeaderboardTest, LoadoutNeedsASuccessThatReadsAsTrue) {
    struct Case {
        const char* name;
        json data;
        bool success;
    };
    const Case cases[] = {
        {"boolean true", ScriptResult({{"success", true}, {"Gun", "M4A1"}}), true},
        {"text True", ScriptResult({{"success", "True"}, {"Gun", "M4A1"}}), true},
        {"text False", ScriptResult({{"success", "False"}}), false},
        {"boolean false", ScriptResult({{"success", false}}), false},
        {"lower-case text false", ScriptResult({{"success", "false"}}), false},
        {"unparseable text", ScriptResult({{"success", "yes please"}}), false},
        {"a number", ScriptResult({{"success", 1}}), false},
        {"no member", ScriptResult({{"Gun", "M4A1"}}), false},
        {"no result", ScriptResult(nullptr), false},
        {"script error", ScriptError("Unknown player"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        PlayFabInterface::GetLoadout("ABCDEF0123456789", "Hard", true, false, Record());
        EXPECT_EQ(Function(), "GetPlayerLoadout");
        EXPECT_EQ(Argument(), (json{{"playerId", "ABCDEF0123456789"},
                                    {"difficulty", "Hard"},
                                    {"isWeekly", true},
                                    {"isTimeTrial", false}}));
        Succeed(c.data);
        Response answer = OnlyAnswer();
        EXPECT_EQ(answer.IsSuccess, c.success);
        // The loadout is read only for a success; each refusal gives the same text, so the
        // script's "Unknown player" does not reach the caller.
        if (c.success) {
            ASSERT_NE(DataOf<json>(answer), nullptr);
            EXPECT_EQ((*DataOf<json>(answer))["Gun"], "M4A1");
        } else {
            EXPECT_EQ(answer.ErrorMessage.Message, "Could not retrieve loadout for user");
        }
    }
}

// The amount arrives and is kept as text, but has to parse as a number above zero. "250" is stored
// and answered; "0", "-5", "lots" and a missing entry leave the callback uncalled, so a caller
// must not wait for an answer.
TEST_F(PlayFabInterfaceLeaderboardTest, PendingRewardIsAnsweredOnlyWhenPositive) {
    struct Case {
        const char* name;
        json data;
        bool answered;
    };
    const Case cases[] = {
        {"250", {{"LeaderboardRewardAmount", {{"Value", "250"}}}}, true},
        {"0", {{"LeaderboardRewardAmount", {{"Value", "0"}}}}, false},
        {"negative", {{"LeaderboardRewardAmount", {{"Value", "-5"}}}}, false},
        {"not a number", {{"LeaderboardRewardAmount", {{"Value", "lots"}}}}, false},
        {"missing", json::object(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Starts each row at "0", so the amount stored by the first row cannot show up in the
        // later ones.
        Game().UserData.LeaderboardRewardAmount = "0";
        PlayFabInterface::CheckLeaderboardRewardAmount(Record());
        EXPECT_EQ(Last().operation, "GetUserReadOnlyData");
        EXPECT_EQ(Last().body["Keys"], json::array({"LeaderboardRewardAmount"}));
        Succeed({{"Data", c.data}});
        EXPECT_EQ(answers.size(), c.answered ? 1u : 0u);
        EXPECT_EQ(Game().UserData.LeaderboardRewardAmount, c.answered ? "250" : "0");
    }
    // The last row was not answered and left the list empty, so the single answer below belongs to
    // this failed request. An error is reported, whereas having no reward is met with silence.
    PlayFabInterface::CheckLeaderboardRewardAmount(Record());
    Fail(401, "NotAuthenticated", 1074, "This API method requires a valid session: NotAuthenticated");
    ASSERT_EQ(answers.size(), 1u) << "a backend failure is answered";
    EXPECT_FALSE(answers[0].IsSuccess);
}

// The function sent is named ClearGameInfo, not after the method. The call takes no callback, so
// its reply must pass without an answer to anyone.
TEST_F(PlayFabInterfaceLeaderboardTest, ClearingTheRewardSendsTheFunctionWithoutArgument) {
    PlayFabInterface::ClearLeaderboardRewardAmount();
    EXPECT_EQ(Function(), "ClearGameInfo");
    EXPECT_FALSE(Last().body.contains("FunctionParameter"));
    Succeed(ScriptResult({{"Success", true}}));
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
