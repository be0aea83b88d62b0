// The daily login check, the daily assignments and the title news, on a scripted transport.
#include "core/CollectAssignmentRewardResponse.h"
#include "online/DailyRewardResponse.h"
#include "online/PlayFabInterface.h"
#include "tests/online/SessionFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Model::API::CollectAssignmentRewardResponse;
using Models::DailyRewardResponse;

class PlayFabInterfaceDailyTest : public SessionFixture {
protected:
    // HasLoggedInToday is derived as the opposite of rewarded, so a scripted answer cannot claim
    // both a first login of the day and an earlier one.
    static json DailyAnswer(bool rewarded, int reward, int streak, int allowance) {
        return ScriptResult({{"IsRewardedLogin", rewarded},
                             {"Reward", reward},
                             {"Streak", streak},
                             {"HasLoggedInToday", !rewarded},
                             {"FreeVideoAllowance", allowance}});
    }
};

// The reward is added to the local balance, 300 + 50 = 350, and a login without reward leaves 300.
// The free videos come from the answer in both rows, so they do not depend on a reward being paid.
TEST_F(PlayFabInterfaceDailyTest, DailyCheckAddsTheRewardAndSetsTheFreeVideos) {
    struct Case {
        const char* name;
        bool rewarded;
        int reward;
        int currencyAfter;
    };
    const Case cases[] = {{"rewarded", true, 50, 350}, {"not rewarded", false, 0, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // The rows share one game state, so the balance and the allowance are put back each time;
        // otherwise the second row would start from 350.
        Game().Currency = 300;
        Game().FreeVideoAllowance = 0;
        PlayFabInterface::DailyRewardCheck(Record());
        EXPECT_EQ(Function(), "DailyRewardCheck");
        // The function takes no argument, and the request must leave the member out altogether.
        EXPECT_FALSE(Last().body.contains("FunctionParameter"));
        Succeed(DailyAnswer(c.rewarded, c.reward, 4, 2));
        Response answer = OnlyAnswer();
        ASSERT_TRUE(answer.IsSuccess);
        EXPECT_EQ(Game().Currency, c.currencyAfter);
        EXPECT_EQ(Game().FreeVideoAllowance, 2);
        const auto* record = DataOf<DailyRewardResponse>(answer);
        // DataOf gives a pointer that is null when the answer does not hold this type, so it is
        // checked before the record is read.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->IsRewardedLogin, c.rewarded);
        EXPECT_EQ(record->HasLoggedInToday, !c.rewarded);
        EXPECT_EQ(record->Streak, 4);
    }
}

// A failed check must change neither the balance nor the free videos. A script error keeps its own
// message, while an answer that cannot be used gets one fixed text.
TEST_F(PlayFabInterfaceDailyTest, FailedDailyCheckLeavesTheBalance) {
    struct Case {
        const char* name;
        json data;
        const char* message;
    };
    // The last reward is the largest 32-bit signed integer. Added to the balance of 300 it would
    // pass that limit, so the whole answer is refused instead of wrapping round to a negative
    // balance.
    const Case cases[] = {
        {"script error", ScriptError("database is busy"), "database is busy"},
        {"no result", ScriptResult(nullptr), "Invalid daily reward answer"},
        {"reward of the wrong type", ScriptResult({{"Reward", "fifty"}}), "Invalid daily reward answer"},
        {"reward that overflows", ScriptResult({{"Reward", 2147483647}}), "Invalid daily reward answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Game().Currency = 300;
        Game().FreeVideoAllowance = 1;
        PlayFabInterface::DailyRewardCheck(Record());
        Succeed(c.data);
        EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, c.message);
        EXPECT_EQ(Game().Currency, 300);
        EXPECT_EQ(Game().FreeVideoAllowance, 1);
    }
    // Here the request itself fails, unlike the rows above, where it succeeds and the script's
    // data is at fault. This path is checked through its error log entry.
    PlayFabInterface::DailyRewardCheck(Record());
    Fail(503, "ServiceUnavailable", 1123, "timed out");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error doing daily reward check: timed out"), 1);
}

// The answers of the three calls pile up in one list, which is why each step reads the last entry.
// As with the challenge recipe, a null result is a failure although the request succeeded.
TEST_F(PlayFabInterfaceDailyTest, AssignmentsAnswerTheResultOrTheScriptsFailure) {
    json assignments = {{"Assignments", json::array()}, {"ResetTime", "2026-12-27T00:00:00Z"}};
    PlayFabInterface::GetDailyAssignments(Record());
    EXPECT_EQ(Function(), "GetDailyAssignments");
    Succeed(ScriptResult(assignments));
    ASSERT_NE(DataOf<json>(answers.back()), nullptr);
    EXPECT_EQ(*DataOf<json>(answers.back()), assignments);

    PlayFabInterface::GetDailyAssignments(Record());
    Succeed(ScriptError("No assignments are configured"));
    EXPECT_FALSE(answers.back().IsSuccess);
    EXPECT_EQ(answers.back().ErrorMessage.Message, "No assignments are configured");

    PlayFabInterface::GetDailyAssignments(Record());
    Succeed(ScriptResult(nullptr));
    EXPECT_FALSE(answers.back().IsSuccess);
    EXPECT_EQ(answers.back().ErrorMessage.Message, "GetDailyAssignments answered no result");
}

// NewCurrency is the final balance and replaces the local 900 with 640. The level-up reward of 80
// is reported in the record but not added again, which would give 720.
TEST_F(PlayFabInterfaceDailyTest, CollectionReplacesTheBalanceWithTheServers) {
    Game().Currency = 900;
    PlayFabInterface::CollectAssignmentReward("Kill50Ghouls", true, Record());
    EXPECT_EQ(Function(), "CollectAssignmentReward");
    EXPECT_EQ(Argument(), (json{{"dataName", "Kill50Ghouls"}, {"watchedAd", true}}));
    Succeed(
        ScriptResult({{"NewCurrency", 640},
                      {"Success", true},
                      {"DataName", "Kill50Ghouls"},
                      {"LevelUpRewards", json::array({{{"Type", "GP"}, {"Amount", 80}, {"Level", 4}}})}}));
    Response answer = OnlyAnswer();
    ASSERT_TRUE(answer.IsSuccess);
    EXPECT_EQ(Game().Currency, 640) << "lower than the local balance, still the server's";
    const auto* record = DataOf<CollectAssignmentRewardResponse>(answer);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->DataName, "Kill50Ghouls");
    // Stops the test before the index below if the reward list is empty.
    ASSERT_EQ(record->LevelUpRewards.size(), 1u);
    EXPECT_EQ(record->LevelUpRewards[0].Amount, 80);
}

// An answer counts only as a whole, and without a usable one the local 900 stays. NewCurrency has
// to be a number, so the text "640" is refused. Malformed rewards spoil the answer even beside a
// valid NewCurrency, so the balance must not be set before the rest has been read.
TEST_F(PlayFabInterfaceDailyTest, CollectionWithoutAValidBalanceKeepsTheLocalOne) {
    struct Case {
        const char* name;
        json data;
        const char* message;
    };
    const Case cases[] = {
        {"script error", ScriptError("Assignment is not complete"), "Assignment is not complete"},
        {"no result", ScriptResult(nullptr), "Invalid assignment reward answer"},
        {"no NewCurrency", ScriptResult({{"Success", true}}), "Invalid assignment reward answer"},
        {"NewCurrency as text", ScriptResult({{"NewCurrency", "640"}}), "Invalid assignment reward answer"},
        {"rewards malformed", ScriptResult({{"NewCurrency", 640}, {"LevelUpRewards", 3}}),
         "Invalid assignment reward answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Game().Currency = 900;
        PlayFabInterface::CollectAssignmentReward("Kill50Ghouls", false, Record());
        Succeed(c.data);
        EXPECT_EQ(OnlyAnswer().ErrorMessage.Message, c.message);
        EXPECT_EQ(Game().Currency, 900);
    }
}

// Acceptance sets the balance to the Currency in the answer, 500 to 425, and each refusal leaves
// 500.
TEST_F(PlayFabInterfaceDailyTest, RefreshChargesOnlyWhenTheServerAccepted) {
    struct Case {
        const char* name;
        json data;
        bool success;
        const char* message;
    };
    // Only a Message inside a returned Error object reaches the player. The script error "Not
    // enough GP" is replaced by the general text, unlike in the token purchase, and so is an Error
    // that has just a Code.
    const Case cases[] = {
        {"accepted", ScriptResult({{"Assignments", json::array()}, {"Currency", 425}}), true, ""},
        {"Error without Message", ScriptResult({{"Error", {{"Code", 3}}}}), false,
         "Error refreshing assignments"},
        {"Error with Message", ScriptResult({{"Error", {{"Message", "Come back tomorrow"}}}}), false,
         "Come back tomorrow"},
        {"script error", ScriptError("Not enough GP"), false, "Error refreshing assignments"},
        {"no result", ScriptResult(nullptr), false, "Error refreshing assignments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        Game().Currency = 500;
        PlayFabInterface::RefreshAssignments(Record());
        EXPECT_EQ(Function(), "RefreshAssignments");
        Succeed(c.data);
        Response answer = OnlyAnswer();
        EXPECT_EQ(answer.IsSuccess, c.success);
        EXPECT_EQ(answer.ErrorMessage.Message, c.message);
        EXPECT_EQ(Game().Currency, c.success ? 425 : 500);
    }
}

// The caller gets the News array itself, without the object around it. A reply that has no News
// member is still a success and gives an empty array, so callers need no separate case for it.
TEST_F(PlayFabInterfaceDailyTest, NewsAsksForOneItem) {
    PlayFabInterface::GetLatestNews(Record());
    EXPECT_EQ(Last().operation, "GetTitleNews");
    EXPECT_EQ(Last().body["Count"], 1);
    json news = json::array({{{"NewsId", "n1"}, {"Title", "Patch"}, {"Body", "Fixes"}}});
    Succeed({{"News", news}});
    ASSERT_NE(DataOf<json>(OnlyAnswer()), nullptr);
    EXPECT_EQ(*DataOf<json>(OnlyAnswer()), news);

    PlayFabInterface::GetLatestNews(Record());
    Succeed(json::object());
    // The first answer is still in the list, so the second is read from its end.
    EXPECT_EQ(*DataOf<json>(answers.back()), json::array()) << "no news is an empty list";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
