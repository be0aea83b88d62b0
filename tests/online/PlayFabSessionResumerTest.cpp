/*
 * Checks what happens to the session when the application regains focus. With a session in place,
 * the resumer asks for the deployed version, and an authentication error on that request leads to
 * a silent login. The tests count requests from a baseline taken after LogIn, so the login's own
 * traffic is left out.
 */
#include "online/PlayFabSessionResumer.h"

#include "engine/render/Application.h"
#include "tests/online/OnlineFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing {
namespace {

class PlayFabSessionResumerTest : public OnlineFixture {
protected:
    PlayFabSessionResumer& AddResumer() {
        return world.CreateGameObject("Session").AddComponent<PlayFabSessionResumer>();
    }
    // Focus is dropped first so that the second call is a real change from unfocused to focused.
    void RegainFocus() {
        engine::Application& application = engine::Application::Of(world);
        application.SetFocused(false);
        application.SetFocused(true);
    }
};

TEST_F(PlayFabSessionResumerTest, ValidSessionSendsOnlyTheVersionCheck) {
    LogIn();
    answers.clear();
    AddResumer();
    std::size_t before = Sent();
    RegainFocus();
    ASSERT_EQ(Sent(), before + 1);
    EXPECT_EQ(Last().operation, "GetTitleData");
    EXPECT_EQ(Last().body["Keys"], (json{"DeployedVersion"}));
    Succeed(TitleData("DeployedVersion", "1"));
    EXPECT_EQ(Sent(), before + 1);
    // The check is the resumer's own business, so no answer may reach the recorder used by LogIn.
    EXPECT_TRUE(answers.empty());
}

TEST_F(PlayFabSessionResumerTest, ExpiredSessionLeadsToOneSilentLogin) {
    LogIn();
    answers.clear();
    AddResumer();
    std::size_t before = Sent();
    RegainFocus();
    Fail(401, "NotAuthenticated", 1074, "This API method requires a valid session: NotAuthenticated");
    EXPECT_EQ(Last().operation, "LoginWithCustomID");
    Succeed(LoginAnswer());
    Succeed(TitleData("CloudscriptVersion", "479"));
    // The three requests are the refused version check, the login and the title data read that
    // follows it. A second version check or login would raise the count.
    EXPECT_EQ(Sent(), before + 3);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Game().IsLoggedIn);
}

TEST_F(PlayFabSessionResumerTest, NothingHappensWithoutASessionOrWhenFocusIsLost) {
    AddResumer();
    RegainFocus();
    EXPECT_EQ(Sent(), 0u) << "no session: the menu's login does the work";
    LogIn();
    std::size_t before = Sent();
    // A session exists by now, so the silence is due to the direction of the change and not to a
    // missing login.
    engine::Application::Of(world).SetFocused(false);
    EXPECT_EQ(Sent(), before);
}

TEST_F(PlayFabSessionResumerTest, SurvivesSceneLoadsAndStopsListeningWhenDestroyed) {
    LogIn();
    PlayFabSessionResumer& resumer = AddResumer();
    EXPECT_EQ(resumer.GetGameObject().GetScene(), &world.Scenes().DontDestroyScene());
    std::size_t before = Sent();
    world.Destroy(resumer.GetGameObject());
    // Lets the destruction take effect before focus changes; the listener must be gone by then.
    Pump();
    RegainFocus();
    EXPECT_EQ(Sent(), before);
}

TEST_F(PlayFabSessionResumerTest, TwoResumersEachAsk) {
    LogIn();
    AddResumer();
    AddResumer();
    std::size_t before = Sent();
    // Resumers share no guard: one focus change with two of them gives two requests.
    RegainFocus();
    EXPECT_EQ(Sent(), before + 2);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab::Testing
