/*
 * Plays rewarded videos against the backend and checks the tokens, free videos and cooldowns that
 * follow. A video takes two calls, LogAdStarted and then LogAdCompleted, while a free video bought
 * with a gold pack replaces both with SubtractVideoToken. The tests follow the balances from the
 * seeded start of 1 CT, 2 VT and 1000 GP, and move the clock to reach the next day or the end of a
 * cooldown.
 */
#include "BackendFixture.h"

#include "backend/UtcTime.h"

namespace backend::test {
namespace {

class AdsTest : public BackendFixture {
protected:
    // The completion call carries no ad type, so the start call must come first to supply it.
    json Watch(const Player& player, const char* adType, bool finished) {
        Result(player, "LogAdStarted", {{"placementId", "rewardedVideo"}, {"adType", adType}});
        return Result(player, "LogAdCompleted", {{"placementId", "rewardedVideo"}, {"success", finished}});
    }
    // Buys the 600 GP pack, which carries a free-video allowance of 2.
    void BuyFreeVideos(const Player& player) {
        // The text is dumped once, then both sent and signed, because the signature covers its
        // exact bytes. Package name and product id match the seeded catalog. The order id is
        // fixed, so the tests buy once per player.
        std::string receipt = json{
            {"orderId", "GPA.1"},
            {"packageName", "com.example.dunmarch"},
            {"productId", "gold_600"},
            {"purchaseState", 0},
            {"purchaseToken",
             "t"}}.dump();
        Data("ValidateGooglePlayPurchase",
             {{"CurrencyCode", "USD"},
              {"PurchasePrice", 499},
              {"ReceiptJson", receipt},
              {"Signature", SignReceipt(receipt)}},
             player.ticket);
    }
};

TEST_F(AdsTest, AFinishedChallengeVideoTradesAVideoTokenForAChallengeToken) {
    Player player = Login();
    json balances = Watch(player, "CHALLENGE_TOKEN", true);
    EXPECT_EQ(balances, (json{{"UpdateCurrency", true}, {"CT", 2}, {"VT", 1}, {"GP", 1000}, {"FV", 0}}));
    // An unfinished video changes nothing, and the answer then leaves the balances out.
    EXPECT_EQ(Watch(player, "CHALLENGE_TOKEN", false), (json{{"UpdateCurrency", false}}));
    Watch(player, "CHALLENGE_TOKEN", true);
    EXPECT_EQ(Balance(player, "VT"), 0);
    // The third video of the day earns nothing; the refusal rolls back and keeps the balances.
    Result(player, "LogAdStarted", {{"placementId", "rewardedVideo"}, {"adType", "CHALLENGE_TOKEN"}});
    EXPECT_EQ(Refusal(player, "LogAdCompleted", {{"placementId", "rewardedVideo"}, {"success", true}}),
              "No video tokens left today");
    EXPECT_EQ(Balance(player, "CT"), 3);
    // Moving into the next UTC day refills VT from 0 to the seeded DailyVideoTokens of 2.
    SetNow(UtcTime::FromCivil(2024, 5, 14, 1));
    EXPECT_EQ(Balance(player, "VT"), 2);
}

TEST_F(AdsTest, CompletionWithoutAStartedVideoIsRefused) {
    Player player = Login();
    EXPECT_EQ(Refusal(player, "LogAdCompleted", {{"placementId", "rewardedVideo"}, {"success", true}}),
              "No video was started");
    EXPECT_EQ(Refusal(player, "LogAdStarted", {{"placementId", "banner"}, {"adType", "GENERIC"}}),
              "Unknown placement");
    EXPECT_EQ(Refusal(player, "LogAdStarted", {{"placementId", "rewardedVideo"}, {"adType", "BONUS"}}),
              "Unknown ad type: BONUS");
}

TEST_F(AdsTest, AFreeVideoGrantsWhatAFinishedVideoGrants) {
    Player player = Login();
    EXPECT_EQ(Refusal(player, "SubtractVideoToken", {{"adType", "CHALLENGE_TOKEN"}}),
              "No free videos left today");
    BuyFreeVideos(player);
    // This check also pays the first daily login reward, the 10 GP in the total below.
    EXPECT_EQ(Result(player, "DailyRewardCheck")["FreeVideoAllowance"], 2);
    json balances =
        Result(player, "SubtractVideoToken", {{"adType", "CHALLENGE_TOKEN"}});  // GP: 1000 + 600 + 10
    EXPECT_EQ(balances, (json{{"UpdateCurrency", true}, {"CT", 2}, {"VT", 1}, {"GP", 1610}, {"FV", 1}}));
    // Without an ad type only the free video is spent.
    EXPECT_EQ(Result(player, "SubtractVideoToken")["FV"], 0);
    EXPECT_EQ(Balance(player, "CT"), 2);
    // The allowance comes back to 2 on the next day without another purchase.
    SetNow(UtcTime::FromCivil(2024, 5, 14, 1));
    EXPECT_EQ(Result(player, "DailyRewardCheck")["FreeVideoAllowance"], 2);
}

TEST_F(AdsTest, AFreeVideoCanDoubleAnAssignment) {
    Player player = Login();
    BuyFreeVideos(player);
    Result(player, "SubtractVideoToken", {{"adType", "ASSIGNMENT_COLLECTION"}});
    Result(player, "StartGame", {{"difficulty", 0}, {"isTimeTrial", 0}, {"level", "Grapevine"}});
    // Together the two uploads meet all four seeded templates: 10 kills, 1 boss, a score of 500
    // and 2 matches. Whichever assignment is listed first is therefore complete.
    UploadMatch(player, {{"EnemiesKilled", 10}, {"BossesKilled", 1}, {"TotalScore", 500}}, "a");
    UploadMatch(player, json::object(), "b");
    std::string dataName = Result(player, "GetDailyAssignments")["Assignments"][0]["DataName"];
    EXPECT_EQ(
        Result(player, "CollectAssignmentReward", {{"dataName", dataName}, {"watchedAd", true}})["Success"],
        true);
}

TEST_F(AdsTest, TheExtraLifeOfferWaitsForItsCooldown) {
    Player player = Login();
    EXPECT_EQ(Result(player, "ShouldShowAdForLife")["ShowAdForLife"], true);
    Watch(player, "EXTRA_LIFE", true);
    EXPECT_EQ(Result(player, "ShouldShowAdForLife")["ShowAdForLife"], false);
    // The seeded cooldown is 600 seconds from the watched video: refused at 599, offered again at
    // 600.
    AdvanceSeconds(599);
    EXPECT_EQ(Result(player, "ShouldShowAdForLife")["ShowAdForLife"], false);
    AdvanceSeconds(1);
    EXPECT_EQ(Result(player, "ShouldShowAdForLife")["ShowAdForLife"], true);
}

}  // namespace
}  // namespace backend::test
