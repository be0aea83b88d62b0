// The end screen's backend services against the embedded backend: answers and their data as the
// end screen reads them.
#include "online/OnlineMatchEndServices.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "tests/online/EmbeddedBackendFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

using Services = UI::MatchEndServices;

// Puts the services and a player on one object in the world. SetUp does not log in, so a test that
// needs a session calls LogIn itself and the guard test simply leaves it out.
class OnlineMatchEndServicesTest : public EmbeddedBackendFixture {
protected:
    void SetUp() override {
        EmbeddedBackendFixture::SetUp();
        engine::GameObject& object = world.CreateGameObject("End Screen");
        // Switched off before the components are added, so both sit on an inactive object and act
        // only when a test calls them.
        object.SetActive(false);
        services = &object.AddComponent<OnlineMatchEndServices>();
        player = &object.AddComponent<Player>();
    }

    // Runs frames until the answer came.
    template <class A, class Start>
    A Await(Start start) {
        // Steps at most 20 frames and stops as soon as the callback has filled the answer. If none
        // came, the failure is recorded and a default answer returned, so the caller can go on.
        std::optional<A> answer;
        start([&](const A& given) { answer = given; });
        for (int frame = 0; frame < 20 && !answer; ++frame)
            world.Step(0.02f);
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(A{});
    }

    Services::UploadAnswer UploadMatch() {
        return Await<Services::UploadAnswer>(
            [&](auto done) { services->UploadMatchStats(*player, 3, 0, 0, done); });
    }

    // Both belong to the game object created in SetUp, so the fixture does not delete them.
    OnlineMatchEndServices* services = nullptr;
    Player* player = nullptr;
};

// Each call must still answer without a session, with the same text, so the end screen is not left
// waiting.
TEST_F(OnlineMatchEndServicesTest, WithoutASessionEveryCallFailsWithTheGuardText) {
    EXPECT_EQ(UploadMatch().ErrorMessage, "Not logged into PlayFab!");
    auto boost = Await<Services::BoostAnswer>([&](auto done) { services->BoostPowerup("Health", done); });
    EXPECT_FALSE(boost.IsSuccess);
    EXPECT_EQ(boost.ErrorMessage, "Not logged into PlayFab!");
    EXPECT_TRUE(boost.Data.is_null());
    auto start = Await<Services::Answer>(
        [&](auto done) { services->StartGame(Model::Difficulty::Classic, false, "Grapevine", done); });
    EXPECT_FALSE(start.IsSuccess);
    EXPECT_EQ(start.ErrorMessage, "Not logged into PlayFab!");
}

TEST_F(OnlineMatchEndServicesTest, AnUploadAnswersItsRewardsAndASecondAttemptCountsTheMatchOnce) {
    ASSERT_TRUE(LogIn().IsSuccess);
    player->RoundStats.Experience = 4000;
    player->RoundStats.TotalScore = 900;
    Services::UploadAnswer first = UploadMatch();
    ASSERT_TRUE(first.IsSuccess) << first.ErrorMessage;
    ASSERT_TRUE(first.Rewards.has_value());
    // Taken between the two uploads: if the second counted the 4000 experience again, the level
    // could rise above it.
    const int level = Utility::GlobalGameVariables::Instance().PlayerStats.Level;
    Services::UploadAnswer again = UploadMatch();
    ASSERT_TRUE(again.IsSuccess) << again.ErrorMessage;
    ASSERT_TRUE(again.Rewards.has_value());
    EXPECT_EQ(again.Rewards->size(), first.Rewards->size());
    EXPECT_EQ(Utility::GlobalGameVariables::Instance().PlayerStats.Level, level);
}

// A session exists here, so the refusal comes from the script and not from the login guard.
TEST_F(OnlineMatchEndServicesTest, ARefusedBoostCarriesTheScriptMessageAndNoPowerup) {
    ASSERT_TRUE(LogIn().IsSuccess);
    auto boost = Await<Services::BoostAnswer>([&](auto done) { services->BoostPowerup("Magic", done); });
    EXPECT_FALSE(boost.IsSuccess);
    EXPECT_EQ(boost.ErrorMessage, "Unknown powerup: Magic");
    // Accepts null data as well as an object without the key.
    EXPECT_FALSE(boost.Data.is_object() && boost.Data.contains("Powerup"));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
