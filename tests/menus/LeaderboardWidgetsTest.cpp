/*
 * Checks three menu templates one at a time: a leaderboard row, the button that opens the boards
 * and the reward modal. Each test places its template under the menu canvas, lets one frame pass
 * so that the components can start, then drives the component directly and reads back colours,
 * texts or sent requests. The stored difficulty and the pending reward are set before the template
 * is placed, so the widgets find them when they start.
 */
#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "core/Utils.h"
#include "menus/LeaderboardButton.h"
#include "menus/LeaderboardEntry.h"
#include "menus/LeaderboardRewardModal.h"
#include "online/AuthenticationContext.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class LeaderboardWidgetsTest : public MenuFixture {
protected:
    // A missing template is reported with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value. The null pointer therefore reaches the caller, and each test
    // stops on it with its own ASSERT_NE.
    engine::GameObject* Place(const std::string& path) {
        engine::GameObject* object =
            world.Instantiate(world.Assets().LoadTemplate(path), &canvasObject.GetTransform());
        EXPECT_NE(object, nullptr) << path;
        Frames(1);
        return object;
    }
};

TEST_F(LeaderboardWidgetsTest, RowTemplateStandsOnItsOwn) {
    engine::GameObject* object = Place("Templates/Menus/LeaderboardEntry");
    ASSERT_NE(object, nullptr);
    auto& row = *object->GetComponent<UI::LeaderboardEntry>();
    ASSERT_TRUE(row.RankText && row.ScoreAndNameText && row.RewardText && row.RewardImage &&
                row.BackgroundImage && row.PlayerLevelIconDisplayer);
    row.SetLocalPlayer();
    EXPECT_EQ(row.BackgroundImage->GetColor(), engine::Color(Utility::Constants::QUARN_COLOR));
    row.SetNotLocalPlayer();
    EXPECT_EQ(row.BackgroundImage->GetColor(), UI::LeaderboardEntry::NOT_LOCAL_PLAYER_COLOR);

    // A click without a handler does nothing; with one it passes the row's player.
    EXPECT_TRUE(object->GetComponent<engine::Button>()->Click());
    std::string clicked;
    row.PlayFabId = "ID7";
    row.PlayerName = "Ann";
    row.Weekly = true;
    row.OnClickDetails = [&](const std::string& id, const std::string& name, bool weekly) {
        clicked = id + "/" + name + (weekly ? "/weekly" : "/daily");
    };
    EXPECT_TRUE(object->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(clicked, "ID7/Ann/weekly");
}

TEST_F(LeaderboardWidgetsTest, ButtonNamesTheStoredDifficulty) {
    Utility::Utils::SetDifficulty("Nightmare");
    engine::GameObject* object = Place("Templates/Menus/LeaderboardButton");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(TextOf("Leaderboard Button Text"), "Nightmare Classic Leaderboards");
    // The handler is called directly with no frame after it, so the label has to change within the
    // call.
    object->GetComponent<UI::LeaderboardButton>()->OnDifficultyChange("Hard");
    EXPECT_EQ(TextOf("Leaderboard Button Text"), "Hard Classic Leaderboards");
}

TEST_F(LeaderboardWidgetsTest, RewardModalAnnouncesAndClearsThePendingAmount) {
    Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    Game().UserData.LeaderboardRewardAmount = "150";
    engine::GameObject* object = Place("Templates/Menus/LeaderboardRewardModal");
    ASSERT_NE(object, nullptr);
    auto& page = *object->GetComponent<UI::MainMenu2::Page>();
    page.Enter(true);
    EXPECT_EQ(TextOf("Reward Text"),
              "Wow! <color=#00ff00>Amazing!</color>\r\nYou earned <color=#D0A839>150 "
              "GP</color> for your score on leaderboards!");
    // Counted after Enter, so the sent + 1 below means that leaving the modal makes exactly one
    // request, whatever was sent while it opened.
    const std::size_t sent = Sent();
    page.Exit(true);
    EXPECT_EQ(Game().UserData.LeaderboardRewardAmount, "0");
    ASSERT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().body["FunctionName"], "ClearGameInfo");
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
