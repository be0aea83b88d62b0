// The progression, leaderboard, challenge and daily calls against the real backend, embedded in the
// process.
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "engine/base/Guid.h"
#include "online/DailyRewardResponse.h"
#include "online/PlayFabInterface.h"
#include "online/StatsUpload.h"
#include "tests/online/EmbeddedBackendFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Models::DailyRewardResponse;

// From noon to 01:00 the next day: a new UTC day while the session (24 h) still holds.
constexpr std::int64_t THIRTEEN_HOURS_MS = 13 * 3'600'000;

// Each test starts with a logged-in player, makes its calls one at a time through Run and checks
// both the answer and the local copy in Game(). Several tests end with RelogIn, because agreement
// with the local copy alone would not show what the server kept.
class OnlineCallsBackendTest : public EmbeddedBackendFixture {
protected:
    void SetUp() override {
        EmbeddedBackendFixture::SetUp();
        // The base SetUp has to run first, since the login needs the backend it embeds. A failed
        // ASSERT in SetUp makes gtest skip the test body, so no test runs without a session.
        Response login = LogIn();
        ASSERT_TRUE(login.IsSuccess) << login.ErrorMessage.Message;
    }

    Response Name(const std::string& name) {
        return Run([&](auto done) { PlayFabInterface::SetUserName(name, done); });
    }

    // The data of a successful answer.
    static json DataOf(const Response& response) {
        // The pointer form of any_cast gives null instead of throwing when the answer holds
        // another type. The caller then gets a null json, and looking up a key in it yields null,
        // so the expectation fails instead of the test aborting.
        const json* data = std::any_cast<json>(&response.ResponseData);
        return data ? *data : json();
    }

    // Tells server state from local state: a value that only the local copy held does not survive
    // this, so the checks after it read what the login brought back.
    Response RelogIn() {
        Restart();
        return LogIn();
    }
};

// The first two names cost nothing, so the third is the first one that has to be paid for. The
// test then checks that the refusal leaves neither a new name nor a pending one that a later
// ChangeName could charge for.
TEST_F(OnlineCallsBackendTest, PaidRenameRefusedByTheServerLeavesNoPendingName) {
    ASSERT_TRUE(Name("Grim Wald").IsSuccess);
    ASSERT_TRUE(Name("Tutor").IsSuccess) << "the free rename after the automatic name";
    ASSERT_EQ(Game().Username, "Tutor");
    Game().Currency = 500;  // the local copy thinks it can pay; the server holds 250

    Response refused = Run([](auto done) { PlayFabInterface::ChangeUsername("Dunmore", done); });
    EXPECT_FALSE(refused.IsSuccess);
    EXPECT_EQ(refused.ErrorMessage.Message, "Not enough GP");
    EXPECT_EQ(Game().Username, "Tutor");

    // Calls the ChangeName script directly instead of going through ChangeUsername, to see whether
    // the server still holds a name to confirm.
    Response confirm = Run([](auto done) {
        PlayFabInterface::Send("ExecuteCloudScript", PlayFabInterface::GetCloudScriptRequest("ChangeName"),
                               done, [](const services::BackendResult& result) {
                                   // The request itself can succeed while the script refuses, so
                                   // the verdict is taken from the script's result. The callback
                                   // handed to Send is reached again through result, which is why
                                   // this lambda captures nothing.
                                   bool paid = PlayFabInterface::IsCloudScriptResponseSuccess(result);
                                   PlayFabInterface::SafeCallCallbackFromResult(result, Response(paid));
                               });
    });
    EXPECT_FALSE(confirm.IsSuccess) << "nothing is left pending to be charged for later";
    // After the new login the balance is 250: the 500 set above was only local, and neither the
    // refusal nor the confirmation took anything.
    ASSERT_TRUE(RelogIn().IsSuccess);
    EXPECT_EQ(Game().Username, "Tutor");
    EXPECT_EQ(Game().Currency, 250);
}

TEST_F(OnlineCallsBackendTest, DailyCheckPaysOncePerDayAndFollowsTheStreak) {
    // Uses EXPECT because ASSERT returns without a value and cannot be used in a lambda that
    // returns one. An answer without a record becomes a default record, which the checks below
    // then judge.
    auto check = [this] {
        Response answer = Run([](auto done) { PlayFabInterface::DailyRewardCheck(done); });
        EXPECT_TRUE(answer.IsSuccess) << answer.ErrorMessage.Message;
        const auto* record = std::any_cast<DailyRewardResponse>(&answer.ResponseData);
        return record ? *record : DailyRewardResponse();
    };
    DailyRewardResponse first = check();
    EXPECT_TRUE(first.IsRewardedLogin);
    EXPECT_EQ(first.Streak, 1);
    EXPECT_EQ(Game().Currency, 250 + first.Reward);
    // A second check on the same day still succeeds, but reports the earlier login and pays 0.
    DailyRewardResponse again = check();
    EXPECT_TRUE(again.HasLoggedInToday);
    EXPECT_EQ(again.Reward, 0);
    nowMs += THIRTEEN_HOURS_MS;
    DailyRewardResponse next = check();
    EXPECT_EQ(next.Streak, 2);
    // The repeated check added nothing, so the balance is the opening 250 plus the two paid
    // rewards. It is kept in a variable because the new login replaces the game state it is
    // compared with.
    int local = Game().Currency;
    EXPECT_EQ(local, 250 + first.Reward + next.Reward);
    ASSERT_TRUE(RelogIn().IsSuccess);
    EXPECT_EQ(Game().Currency, local) << "the local copy mirrors the server";
}

// Follows the balance through a paid refresh and a refused collection: 250 at the start, 175 after
// the refresh, and still 175 after the refusal and a new login.
TEST_F(OnlineCallsBackendTest, AssignmentsRefreshAndRefusedCollection) {
    Response today = Run([](auto done) { PlayFabInterface::GetDailyAssignments(done); });
    ASSERT_TRUE(today.IsSuccess) << today.ErrorMessage.Message;
    json assignments = DataOf(today)["Assignments"];
    ASSERT_TRUE(assignments.is_array());
    ASSERT_FALSE(assignments.empty());

    Response refreshed = Run([](auto done) { PlayFabInterface::RefreshAssignments(done); });
    ASSERT_TRUE(refreshed.IsSuccess) << refreshed.ErrorMessage.Message;
    // The refresh costs 75: 250 - 75 = 175.
    EXPECT_EQ(Game().Currency, 175);
    // The name comes from the refreshed list, so it belongs to a current assignment and the
    // refusal is about its progress, not about an unknown name.
    std::string dataName = DataOf(refreshed)["Assignments"][0].value("DataName", "");
    Response collected =
        Run([&](auto done) { PlayFabInterface::CollectAssignmentReward(dataName, false, done); });
    EXPECT_FALSE(collected.IsSuccess);
    EXPECT_EQ(collected.ErrorMessage.Message, "Assignment is not complete");
    EXPECT_EQ(Game().Currency, 175);
    ASSERT_TRUE(RelogIn().IsSuccess);
    EXPECT_EQ(Game().Currency, 175);
}

// A new player is below level 10. Reading the challenge works regardless of level, while playing
// it and buying a token are refused.
TEST_F(OnlineCallsBackendTest, ChallengeCallsBelowTheChallengeLevel) {
    Response challenge = Run([](auto done) { PlayFabInterface::GetActiveChallenge(done); });
    ASSERT_TRUE(challenge.IsSuccess) << challenge.ErrorMessage.Message;
    EXPECT_TRUE(DataOf(challenge).contains("Name"));
    EXPECT_EQ(DataOf(challenge)["ResetTime"], "2026-12-28T00:00:00Z") << "the next Monday";

    EXPECT_FALSE(Run([](auto done) { PlayFabInterface::CheckCanPlayChallenge(done); }).IsSuccess);
    Response bought = Run([](auto done) { PlayFabInterface::PurchaseChallengeToken(done); });
    EXPECT_FALSE(bought.IsSuccess);
    EXPECT_EQ(bought.ErrorMessage.Message, "The challenge unlocks at level 10");
    // A refused purchase must change neither side of the trade: the tokens stay at 3 and the
    // balance at 250.
    EXPECT_EQ(Game().ChallengeTokens, 3);
    EXPECT_EQ(Game().Currency, 250);
}

// The difficulty given to StartGame decides the board: a Classic match is looked up on
// Daily_Normal_Classic, and its loadout under the mode Normal.
TEST_F(OnlineCallsBackendTest, MatchScoresOnItsBoardWithItsLoadout) {
    Response started = Run(
        [](auto done) { PlayFabInterface::StartGame(Model::Difficulty::Classic, false, "Grapevine", done); });
    ASSERT_TRUE(started.IsSuccess) << started.ErrorMessage.Message;
    PlayFabInterface::PlayerStats match;
    match.TotalScore = 1800;
    // The new GUID identifies this match, so the upload counts as a match of its own.
    ASSERT_TRUE(Upload(match, engine::NewGuid()).IsSuccess);

    Response board =
        Run([](auto done) { PlayFabInterface::GetLeaderboard("Daily_Normal_Classic", true, done); });
    ASSERT_TRUE(board.IsSuccess) << board.ErrorMessage.Message;
    json entries = DataOf(board)["Leaderboard"];
    // Must be an ASSERT, because the lines below index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["PlayFabId"], Utility::Utils::GetPlayFabPlayerId());
    EXPECT_EQ(entries[0]["StatValue"], 1800);

    std::string me = Utility::Utils::GetPlayFabPlayerId();
    Response loadout =
        Run([&](auto done) { PlayFabInterface::GetLoadout(me, "Normal", false, false, done); });
    ASSERT_TRUE(loadout.IsSuccess) << loadout.ErrorMessage.Message;
    EXPECT_EQ(DataOf(loadout)["Gun"], "Glock");
    // A player id with no recorded match fails instead of answering with an empty loadout.
    EXPECT_FALSE(Run([](auto done) {
                     PlayFabInterface::GetLoadout("0000000000000000", "Normal", false, false, done);
                 }).IsSuccess);
}

TEST_F(OnlineCallsBackendTest, PurchasesApplyTheServersBalance) {
    PlayFabInterface::PlayerStats match;
    // 450 experience is enough to reach level 2, which the Health boost needs.
    match.Experience = 450;
    ASSERT_TRUE(Upload(match, engine::NewGuid()).IsSuccess);
    ASSERT_GE(Game().PlayerStats.Level, 2) << "Health unlocks at level 2";
    // Read after the upload, so anything the match paid is already included and the differences
    // below come from the purchases alone.
    int before = Game().Currency;

    Response boosted = Run([](auto done) { PlayFabInterface::BoostPowerup("Health", done); });
    ASSERT_TRUE(boosted.IsSuccess) << boosted.ErrorMessage.Message;
    EXPECT_EQ(Game().Currency, before - 25);
    // The second boost is refused while the first is active. The balance check after the Minigun
    // attempt also covers this one: only one charge of 25 may show.
    Response again = Run([](auto done) { PlayFabInterface::BoostPowerup("Health", done); });
    EXPECT_EQ(again.ErrorMessage.Message, "Powerup already boosted");

    Response minigun = Run([](auto done) { PlayFabInterface::PurchaseUnlock("Minigun", false, done); });
    EXPECT_FALSE(minigun.IsSuccess);
    EXPECT_EQ(Game().Currency, before - 25);
    ASSERT_TRUE(RelogIn().IsSuccess);
    EXPECT_EQ(Game().Currency, before - 25);
    EXPECT_TRUE(Game().UserData.Health_Boosted);
}

// The answer is a list even for a single item, so the test checks that it holds exactly one entry
// before reading it.
TEST_F(OnlineCallsBackendTest, NewsAnswersTheNewestItem) {
    Response news = Run([](auto done) { PlayFabInterface::GetLatestNews(done); });
    ASSERT_TRUE(news.IsSuccess) << news.ErrorMessage.Message;
    ASSERT_EQ(DataOf(news).size(), 1u);
    EXPECT_EQ(DataOf(news)[0]["NewsId"], "news-0002");
}

// With no reward pending the callback is not called at all, so this test cannot wait with Run and
// steps a fixed number of frames itself.
TEST_F(OnlineCallsBackendTest, NoPendingBoardRewardAnswersNothing) {
    bool answered = false;
    PlayFabInterface::CheckLeaderboardRewardAmount([&](const Response&) { answered = true; });
    for (int frame = 0; frame < 5; ++frame)
        world.Step(0.02f);
    EXPECT_FALSE(answered);
    // Clearing takes no callback. The GetUserData sent after it supplies the answer to wait for
    // and brings the user data in which the cleared amount, a string, is checked.
    Response cleared = Run([](auto done) {
        PlayFabInterface::ClearLeaderboardRewardAmount();
        PlayFabInterface::GetUserData(done);
    });
    EXPECT_TRUE(cleared.IsSuccess);
    EXPECT_EQ(Game().UserData.LeaderboardRewardAmount, "0");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
