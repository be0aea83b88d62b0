/*
 * Checks how uploaded match statistics go out and how the answer changes the local game state. An
 * upload is sent as the UpdateStats cloud function; its answer is worked through in order:
 * statistics, rewards, then the currency award. A bad part stops the local update where it stands,
 * without undoing what was applied and without turning the callback's success into a failure. The
 * award is added once per match id, so the tests depend on which id an upload used. Rewards other
 * than "GP" lead to one further request for the balances.
 */
#include "online/AuthenticationContext.h"
#include "online/PlayFabInterface.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Rewards = std::vector<PlayFabInterface::RewardsResponse>;

class PlayFabInterfaceStatsTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The session is put straight into the game state without a login request, so the upload
        // is the first request the transport sees and the counts below start from it.
        Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>(TICKET, PLAYER_ID);
    }

    // Uploads under one fixed match id, so a second call within a test counts as the same match.
    // Tests that expect an award need "match-7" not to be credited yet when they start.
    void Upload() {
        PlayFabInterface::UpdateStats({{"TotalScore", 1200}, {"SpiderKills", 2}}, "match-7", Record());
    }

    // Builds a well-formed function result that tests then damage by erasing keys. "Stats" is an
    // array of objects whose counters are spread over its entries, and "NotACounter" is an unknown
    // name that must not stop the update. The award is a json so that a test can pass it as text.
    static json Answer(json rewards, json awarded = 60) {
        return {{"Stats", {{{"Level", 3}}, {{"Experience", 450}, {"NotACounter", 1}}}},
                {"Rewards", std::move(rewards)},
                {"CurrencyAwarded", std::move(awarded)},
                {"MatchId", "match-7"}};
    }

    // The pointer form of any_cast gives null when there is no value or one of another type, so
    // tests can tell missing rewards from an empty list. The pointer refers into the response and
    // must not outlive it.
    const Rewards* RewardsOf(const Response& response) {
        return std::any_cast<Rewards>(&response.ResponseData);
    }
};

TEST_F(PlayFabInterfaceStatsTest, UploadSendsTheStatisticsUnderTheMatchId) {
    Upload();
    services::ScriptedTransport::Request sent = Last();
    EXPECT_EQ(sent.body["FunctionName"], "UpdateStats");
    EXPECT_EQ(sent.body["FunctionParameter"],
              (json{{"stats", {{"TotalScore", 1200}, {"SpiderKills", 2}}}, {"matchId", "match-7"}}));
    EXPECT_EQ(sent.body["GeneratePlayStreamEvent"], true);
}

TEST_F(PlayFabInterfaceStatsTest, WithoutAMatchIdEachUploadGetsItsOwn) {
    PlayFabInterface::UpdateStats({{"TotalScore", 1}}, nullptr);
    std::string first = Last().body["FunctionParameter"]["matchId"];
    PlayFabInterface::UpdateStats({{"TotalScore", 1}}, nullptr);
    EXPECT_FALSE(first.empty());
    // The statistics are the same, yet the ids must differ: with a shared id the second upload
    // would pass for a repeat of the first match and its award would not be added.
    EXPECT_NE(Last().body["FunctionParameter"]["matchId"], first);
}

TEST_F(PlayFabInterfaceStatsTest, RewardsOfAnotherCurrencyTriggerOneBalanceRead) {
    Game().Currency = 100;
    Upload();
    // Two of the three rewards are not "GP", and still a single balance read may follow. "Extra"
    // is an unknown key that must not spoil its reward.
    Succeed(ScriptResult(Answer({{{"Type", "GP"}, {"Amount", 60}, {"Level", 3}},
                                 {{"Type", "Unlock"}, {"Amount", 0}, {"Level", 2}, {"Extra", "x"}},
                                 {{"Type", "GunUnlock"}, {"Amount", 0}, {"Level", 4}}})));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    const Rewards* rewards = RewardsOf(answers[0]);
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->size(), 3u);
    EXPECT_EQ((*rewards)[0].Type, "GP");
    EXPECT_EQ((*rewards)[0].Amount, 60);
    EXPECT_EQ((*rewards)[1].Type, "Unlock");
    EXPECT_EQ((*rewards)[1].Level, 2);
    EXPECT_EQ((*rewards)[2].Level, 4);
    // 100 plus the default award of 60. The sum comes from "CurrencyAwarded", not from the
    // reward's "Amount"; other tests get the same 60 with an empty reward list.
    EXPECT_EQ(Game().Currency, 160);
    EXPECT_EQ(Game().PlayerStats.Level, 3);
    EXPECT_EQ(Game().PlayerStats.Experience, 450);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Successfully updated stats"));

    std::vector<services::ScriptedTransport::Request> requests = transport->Requests();
    ASSERT_EQ(requests.size(), 2u) << "exactly one balance read";
    EXPECT_EQ(requests[1].operation, "GetUserInventory");
    // The read gives totals: GP is set to 160 again, not added, and CT brings the tokens that the
    // upload's answer did not contain.
    Succeed({{"VirtualCurrency", {{"GP", 160}, {"CT", 3}}}});
    EXPECT_EQ(Game().ChallengeTokens, 3);
    EXPECT_EQ(answers.size(), 1u) << "the balance read answers nobody";
}

TEST_F(PlayFabInterfaceStatsTest, GoldRewardsNeedNoBalanceRead) {
    Upload();
    Succeed(ScriptResult(Answer({{{"Type", "GP"}, {"Amount", 60}, {"Level", 3}}}, "60")));
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(Game().Currency, 60) << "a text amount is parsed";
}

TEST_F(PlayFabInterfaceStatsTest, EmptyRewardsAnswerAnEmptyArray) {
    Upload();
    // An empty list must still arrive as a Rewards value, so a caller can read it without a
    // special case.
    Succeed(ScriptResult(Answer(json::array(), 0)));
    ASSERT_EQ(answers.size(), 1u);
    const Rewards* rewards = RewardsOf(answers[0]);
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->empty());
}

TEST_F(PlayFabInterfaceStatsTest, MalformedAnswerStopsTheLocalUpdateAndStillSucceeds) {
    struct Case {
        const char* name;
        json functionResult;
        const char* log;
        int currency;
    };
    json noRewards = Answer(json::array());
    noRewards.erase("Rewards");
    json badReward = Answer({{{"Type", 5}}});
    json noAward = Answer(json::array());
    noAward.erase("CurrencyAwarded");
    // The first two cases carry an award of 60, yet the balance stays 0: rewards are read before
    // the award is added, and a failure there keeps it from being reached.
    const Case cases[] = {
        {"no Rewards", noRewards, "Error updating stats locally: the answer has no \"Rewards\"", 0},
        {"reward of the wrong form", badReward, "Error updating stats locally: reward Type is not a text: 5",
         0},
        {"no CurrencyAwarded", noAward, "Error updating stats locally: the answer has no \"CurrencyAwarded\"",
         0},
        {"not an object", "done", "Error updating stats locally: the function result is not an object", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        // Earlier cases set the level to 3 before they fail, so without this reset the check after
        // the loop would say nothing about the last case.
        Game().PlayerStats.Level = 0;
        Upload();
        Succeed(ScriptResult(c.functionResult));
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].IsSuccess);
        // No value at all, in contrast to an absent function result, which answers with an empty
        // list.
        EXPECT_FALSE(answers[0].ResponseData.has_value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log));
        EXPECT_EQ(Game().Currency, c.currency);
    }
    EXPECT_EQ(Game().PlayerStats.Level, 0) << "the last case failed before the statistics";
}

TEST_F(PlayFabInterfaceStatsTest, StatisticsAppliedBeforeAFailureStay) {
    json answer = Answer(json::array());
    answer.erase("Rewards");
    Upload();
    Succeed(ScriptResult(answer));
    EXPECT_EQ(Game().PlayerStats.Level, 3);
}

TEST_F(PlayFabInterfaceStatsTest, AbsentResultIsLoggedAndAnswersNoRewards) {
    Upload();
    // A null result takes another path than a result of the wrong form such as "done": it has its
    // own log line and hands over empty rewards.
    Succeed(ScriptResult(nullptr));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].IsSuccess);
    const Rewards* rewards = RewardsOf(answers[0]);
    ASSERT_NE(rewards, nullptr);
    EXPECT_TRUE(rewards->empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error! Invalid response received. Assume stats were not correctly updated!"));
}

TEST_F(PlayFabInterfaceStatsTest, ScriptErrorAnswersFailureWithoutText) {
    Upload();
    Succeed(ScriptError("Unknown statistic: Level"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    // The script's text goes to the log with its stack, and the callback gets an empty message, so
    // a caller has no text to show.
    EXPECT_EQ(answers[0].ErrorMessage.Message, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Error on cloud script: Unknown statistic: Level Stack: at f (1:1)"));
}

TEST_F(PlayFabInterfaceStatsTest, RequestErrorLogsBothLines) {
    Upload();
    // One failure gives two log lines, one from the general error report with the request path and
    // one from the upload itself. The callback gets the bare message without either prefix.
    Fail(503, "ServiceUnavailable", 1123, "offline");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].IsSuccess);
    EXPECT_EQ(answers[0].ErrorMessage.Message, "offline");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error updating stats: offline"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayFab Error: /Client/ExecuteCloudScript: offline"));
}

TEST_F(PlayFabInterfaceStatsTest, AwardThatOverflowsTheBalanceIsRefused) {
    Game().Currency = 2'000'000'000;
    Upload();
    // The sum would be 4,000,000,000, beyond the 2,147,483,647 that a 32-bit int can hold. The
    // award is dropped whole, not cut to the maximum.
    Succeed(ScriptResult(Answer(json::array(), 2'000'000'000)));
    EXPECT_EQ(Game().Currency, 2'000'000'000);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Error updating stats locally: "), 1u);
}

TEST_F(PlayFabInterfaceStatsTest, RepeatedAnswerOfOneMatchAddsTheAwardOnce) {
    Game().Currency = 100;
    Upload();
    // The first answer takes the balance from 100 to 160; the second, for the same match, leaves
    // it there.
    Succeed(ScriptResult(Answer(json::array(), 60)));
    Upload();
    Succeed(ScriptResult(Answer(json::array(), 60)));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].IsSuccess);
    EXPECT_NE(RewardsOf(answers[1]), nullptr) << "the repeated answer still carries its rewards";
    EXPECT_EQ(Game().Currency, 160);

    PlayFabInterface::UpdateStats({{"TotalScore", 5}}, "match-8", Record());
    // Answer() still names "match-7" in its "MatchId", yet the award is added, so the id the
    // upload was sent with decides, not the one in the answer. 160 becomes 220.
    Succeed(ScriptResult(Answer(json::array(), 60)));
    EXPECT_EQ(Game().Currency, 220) << "another match is awarded again";
}

TEST_F(PlayFabInterfaceStatsTest, AwardRefusedForOverflowIsAddedByALaterAnswer) {
    Game().Currency = 2'000'000'000;
    Upload();
    Succeed(ScriptResult(Answer(json::array(), 2'000'000'000)));
    // Lowered so that the next award fits: 10 plus 60 is 70. A match may be marked as credited
    // only after the addition has worked; marking it earlier would leave the balance at 10.
    Game().Currency = 10;
    Upload();
    Succeed(ScriptResult(Answer(json::array(), 60)));
    EXPECT_EQ(Game().Currency, 70) << "the first answer added nothing, so the match was not credited";
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
