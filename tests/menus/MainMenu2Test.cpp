/*
 * Runs the main menu against a transport whose requests the test answers by hand, and checks the
 * page stack, the labels and the next request after each answer. A fresh start goes through login,
 * the daily check and the version check in that order, so a test must answer them in that order to
 * reach a later step. Tests that need only a running menu call StartMenu and begin on the main
 * page. The last fixture works without the scene: it adds the menu to an empty world to see how it
 * copes when its build resource cannot be used.
 */
#include "menus/MainMenu2.h"

#include <algorithm>

#include "MenuFixture.h"
#include "core/ConstantsErrorMessages.h"
#include "core/Utils.h"
#include "engine/render/Application.h"
#include "engine/ui/EventTrigger.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/ErrorPage.h"
#include "online/AuthenticationContext.h"
#include "tests/core/GameStateFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Utility::Constants;

class MainMenu2Test : public MenuFixture {
protected:
    UI::MainMenu2::Page& PageNamed(const std::string& name) { return Find<UI::MainMenu2::Page>(name); }
    // Whether the daily, version or leaderboard-reward check went out.
    bool AnyCheckSent() const {
        // Searches the whole request list and not just the latest entry. The operation is compared
        // before "Keys" is read, because indexing a const json object by a key it lacks is
        // undefined; "FunctionName" is read with a default for the same reason.
        for (const auto& request : transport->Requests()) {
            if (request.body.value("FunctionName", "") == "DailyRewardCheck" ||
                request.operation == "GetUserReadOnlyData" ||
                (request.operation == "GetTitleData" &&
                 request.body["Keys"] == json::array({"DeployedVersion"})))
                return true;
        }
        return false;
    }
};

TEST_F(MainMenu2Test, TheSceneBuildsWithoutComplaint) {
    LoadMainMenu();
    // The pages' delayed start-up work (card lists, icon and tier loads) included.
    RunFor(1.0f);
    // Counted from the first log entry, so complaints made while the scene was loading are
    // included.
    EXPECT_EQ(ComplaintsSince(0), std::vector<std::string>{});
}

TEST_F(MainMenu2Test, AFreshStartLogsInChecksTheVersionAndLandsOnTheMainPage) {
    LoadMainMenu();
    EXPECT_EQ(Top(), &PageNamed("Loading Page"));
    EXPECT_EQ(TextOf("Loading Text"), "Logging in");
    EXPECT_EQ(Last().operation, "LoginWithCustomID");
    // Both hold while the login is still waiting for its answer: the tutorial is on, and the first
    // run is already marked as used.
    EXPECT_TRUE(Game().RunningTutorial);
    EXPECT_FALSE(Utility::Utils::IsFirstRun());

    AnswerLogin();
    EXPECT_TRUE(Logged("Login Success"));
    // True means the player has already logged in today, so no reward page gets in the way.
    AnswerDailyCheck(true);
    EXPECT_EQ(Top(), &PageNamed("Main Page")) << "the daily answer takes the loading page away";
    EXPECT_EQ(Last().operation, "GetTitleData");
    // 797 is the scene's own build number, so the check passes and adds no page.
    Succeed(TitleData("DeployedVersion", "797"));
    ASSERT_EQ(Menu().PageStack.size(), 1u);
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
}

TEST_F(MainMenu2Test, AFirstLoginWithoutANameGetsOneAndSkipsTheLaterChecks) {
    preferences.SetString("PlayFabPlayerId", PLAYER_ID);
    LoadMainMenu();
    // The empty name is what makes the menu ask for a display name instead of going on to the
    // daily check.
    AnswerLogin("");
    ASSERT_EQ(Last().operation, "UpdateUserTitleDisplayName");
    EXPECT_EQ(Last().body["DisplayName"], "PlayerA1B2");
    Succeed({{"DisplayName", "PlayerA1B2"}});
    EXPECT_EQ(Game().Username, "PlayerA1B2");
    ASSERT_EQ(Menu().PageStack.size(), 1u);
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
    EXPECT_FALSE(AnyCheckSent()) << "no daily, version or reward check follows";
}

// A failed naming is only logged. The main page still comes up without an error page, and the
// later checks are skipped just as they are after a successful naming.
TEST_F(MainMenu2Test, AFailedNameAssignmentIsLoggedAndTheMenuGoesOn) {
    preferences.SetString("PlayFabPlayerId", PLAYER_ID);
    LoadMainMenu();
    AnswerLogin("");
    Fail("Name taken");
    EXPECT_TRUE(Logged("Set username error: Name taken"));
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
    EXPECT_FALSE(AnyCheckSent());
}

TEST_F(MainMenu2Test, TheDailyRewardShowsOnlyOnTheFirstLoginOfTheDay) {
    for (bool loggedInToday : {false, true}) {
        SCOPED_TRACE(loggedInToday ? "second login today" : "first login today");
        // Both passes share one fixture, so the login and currency of the first would otherwise
        // carry over into the second.
        ResetGameState();
        LoadMainMenu();
        AnswerLogin();
        AnswerDailyCheck(loggedInToday, 50);
        // One comparison covers both passes: the reward page must be on top on the first login and
        // must not be on the second.
        EXPECT_EQ(Top() == &PageNamed("Daily Login Reward"), !loggedInToday);
        EXPECT_EQ(TextOf("Currency Text"), loggedInToday ? "0" : "50");
        EXPECT_EQ(Last().operation, "GetTitleData") << "the version check follows either way";
    }
}

TEST_F(MainMenu2Test, AFailedDailyCheckIsLoggedAndTheVersionCheckStillRuns) {
    LoadMainMenu();
    AnswerLogin();
    // The daily check is the latest request here, so this failure goes to it and not to the login.
    Fail("Script timed out");
    EXPECT_TRUE(Logged("Error getting daily reward check (no reward info will be shown): Script timed out"));
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
    EXPECT_EQ(Last().operation, "GetTitleData");
}

TEST_F(MainMenu2Test, ReturningLoggedInSkipsTheLoginAndAsksForAPendingBoardReward) {
    // Both values have to be in place before the scene loads, since the menu chooses between
    // logging in and going straight on when it starts.
    Game().IsLoggedIn = true;
    Game().AuthenticationContext = std::make_shared<services::AuthenticationContext>("ticket", PLAYER_ID);
    LoadMainMenu();
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
    // Kept in one local, so that the iterators used below all belong to the same list.
    const auto requests = transport->Requests();
    EXPECT_TRUE(std::none_of(requests.begin(), requests.end(),
                             [](const auto& request) { return request.operation == "LoginWithCustomID"; }));
    const auto check = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.operation == "GetUserReadOnlyData";
    });
    ASSERT_NE(check, requests.end());
    // Answered by its id, because the reward check need not be the latest request. The test then
    // runs a frame itself before it looks at the stack.
    ASSERT_TRUE(transport->Succeed(check->id, {{"Data", {{"LeaderboardRewardAmount", {{"Value", "250"}}}}}}));
    Frames(1);
    EXPECT_EQ(Top(), &PageNamed("Leaderboard Reward Modal"));
}

TEST_F(MainMenu2Test, EachRetryOfAFailedLoginPopsOnePageAndSendsOneLogin) {
    LoadMainMenu();
    // The second round fails the login that the first retry sent. Anything piled up by a retry,
    // such as an error page left behind or a handler added twice, would show as a deeper stack or
    // a second request.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Fail("Network down");
        ASSERT_EQ(Top(), &PageNamed("Error Page"));
        EXPECT_EQ(TextOf("Error Title"), "Login Error");
        EXPECT_EQ(TextOf("Error Message"), "Network down" + Constants::ErrorMessages::Login::SUFFIX);
        EXPECT_FALSE(Shown("Continue Button"));
        EXPECT_FALSE(Shown("Close Button"));
        EXPECT_TRUE(Shown("Retry Button"));
        // The error page takes the place of the loading page over the main page, so the depth
        // stays at two through failure and retry alike.
        EXPECT_EQ(Menu().PageStack.size(), 2u);

        const std::size_t sent = Sent();
        ASSERT_TRUE(Click("Retry Button"));
        EXPECT_EQ(Sent(), sent + 1);
        EXPECT_EQ(Last().operation, "LoginWithCustomID");
        EXPECT_EQ(Top(), &PageNamed("Loading Page"));
        EXPECT_EQ(TextOf("Loading Text"), "Logging in");
        EXPECT_EQ(Menu().PageStack.size(), 2u);
    }
}

// The login error hides its Continue and Close buttons, so a click on the underlay must not be
// another way past it.
TEST_F(MainMenu2Test, ANonDismissibleErrorIgnoresItsUnderlay) {
    LoadMainMenu();
    Fail("Network down");
    ASSERT_EQ(Top(), &PageNamed("Error Page"));
    Find<engine::EventTrigger>("Underlay").Raise(engine::EventTriggerType::PointerClick);
    EXPECT_EQ(Top(), &PageNamed("Error Page"));
}

TEST_F(MainMenu2Test, AFailedVersionCheckShowsTheVersionErrorAndRetriesOnlyWhereItCan) {
    struct Case {
        const char* name;
        bool requestFails;
        bool retryShown;
        bool storeOpened;
    };
    // 9999 is above the build's 797, so the store page opens and a retry would be of no use. When
    // the request itself fails nothing is known about the version, so retry is offered and the
    // store stays closed.
    const Case cases[] = {
        {"deployed version newer than the build", false, false, true},
        {"backend unreachable", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        LoadMainMenu();
        AnswerLogin();
        AnswerDailyCheck(true);
        // Set while the version check is still waiting, so that the reward step after its answer
        // finds an amount to show.
        Game().UserData.LeaderboardRewardAmount = "150";
        const std::size_t urlsBefore = engine::Application::Of(world).OpenedUrls().size();
        if (c.requestFails)
            Fail("Service unavailable");
        else
            Succeed(TitleData("DeployedVersion", "9999"));

        EXPECT_EQ(TextOf("Error Title"), "Version Mismatch");
        EXPECT_EQ(Shown("Retry Button"), c.retryShown);
        const auto& urls = engine::Application::Of(world).OpenedUrls();
        // The size is compared first, which also keeps back() from being called on an empty list
        // when nothing was opened.
        EXPECT_EQ(urls.size() > urlsBefore && urls.back() == Menu().StorePageUrl, c.storeOpened);
        // A pending leaderboard reward lands above the error page.
        ASSERT_GE(Menu().PageStack.size(), 2u);
        EXPECT_EQ(Top(), &PageNamed("Leaderboard Reward Modal"));
        // The page just below the top. The size check above keeps the unsigned subtraction from
        // wrapping round.
        EXPECT_EQ(Menu().PageStack[Menu().PageStack.size() - 2].Get(), &PageNamed("Error Page"));
    }
}

TEST_F(MainMenu2Test, RetryingTheVersionCheckRepeatsOnlyTheVersionCheck) {
    LoadMainMenu();
    AnswerLogin();
    AnswerDailyCheck(true);
    Fail("Service unavailable");
    const std::size_t sent = Sent();
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().body["Keys"], json::array({"DeployedVersion"}));
    Succeed(TitleData("DeployedVersion", "797"));
    // Still one more than before the retry: the successful answer starts neither a login nor a
    // daily check.
    EXPECT_EQ(Sent(), sent + 1);
    ASSERT_EQ(Menu().PageStack.size(), 1u);
    EXPECT_EQ(Top(), &PageNamed("Main Page"));
}

TEST_F(MainMenu2Test, TheBackgroundFadesInAboveTheMainPageAndOutBackOnIt) {
    StartMenu();
    // Attached after the start-up, so the triggers read below come from this test's own pushes and
    // pops.
    engine::Animator& background = AddAnimator(world.CreateGameObject("Background"));
    Menu().BackgroundFade = &background;
    auto& settings = PageNamed("Settings Page");
    auto& buyMore = PageNamed("Buy More Currency Modal");

    Menu().PushPage(settings);
    EXPECT_TRUE(TakeTrigger(background, "FadeIn"));
    // The depth goes from 2 to 3 and back to 2, both above the main page, so neither trigger may
    // fire. Only the first step up from the main page fades in, and only the last step back to it
    // fades out.
    Menu().PushPage(buyMore);
    Menu().PopPage();
    EXPECT_FALSE(TakeTrigger(background, "FadeIn"));
    EXPECT_FALSE(TakeTrigger(background, "FadeOut"));
    Menu().PopPage();
    EXPECT_TRUE(TakeTrigger(background, "FadeOut"));
}

TEST_F(MainMenu2Test, ABuyMoreModalShowsTheMissingAmountEachTimeItOpens) {
    StartMenu();
    auto& modal = Find<UI::BuyMoreCurrencyModal>("Buy More Currency Modal");
    // Two different amounts in turn: a prompt written only on the first opening would still say
    // 150 the second time.
    for (int missing : {150, 25}) {
        modal.RequiredCurrency = missing;
        Menu().PushPage(modal);
        EXPECT_EQ(TextOf("Prompt"), "You need <#68CDFF>" + std::to_string(missing) +
                                        "</color> more <#D0A839>GP</color> to do that!");
        Menu().PopPage();
    }
}

TEST_F(MainMenu2Test, TheMenuCopiesTheBuildNumberAndShowsTheVersion) {
    // A value the scene does not use, so that reading 797 afterwards proves it was copied.
    Constants::BUILD_VERSION = "1";
    LoadMainMenu();
    EXPECT_EQ(Constants::BUILD_VERSION, "797");
    // The build resource arrives in the service pump before the label's start.
    EXPECT_EQ(TextOf("Version"), "Version: 1.0.797");
}

TEST_F(MainMenu2Test, ClearingTheDataForgetsPreferencesAndThePassword) {
    StartMenu();
    credentials.Set(Social::Playfab::PlayFabInterface::PASSWORD_STORAGE_KEY, "hunter2");
    preferences.SetString("ContactEmail", "a@b.c");
    ASSERT_TRUE(Click("Settings Button"));
    // The settings page gets a frame to settle before its button is clicked.
    Frames(1);
    ASSERT_TRUE(Click("Clear Data Button"));
    EXPECT_TRUE(Logged("Cleared prefs"));
    EXPECT_FALSE(preferences.HasKey("ContactEmail"));
    // This test never stored the player id itself, so its absence shows that more than the one key
    // set above is erased. The stored password and the session ticket live outside the preferences
    // and are checked separately.
    EXPECT_FALSE(preferences.HasKey("PlayFabPlayerId"));
    EXPECT_FALSE(credentials.Get(Social::Playfab::PlayFabInterface::PASSWORD_STORAGE_KEY).has_value());
    EXPECT_TRUE(client.SessionTicket().empty());
}

TEST_F(MainMenu2Test, TheMainPageOpensEveryPageAndEachCloseButtonComesBackQuietly) {
    StartMenu();
    const auto requests = transport->Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
        return request.operation == "GetCatalogItems";
    })) << "a successful login sets the store up";
    struct Case {
        const char* open;
        const char* page;
        const char* close;
    };
    const Case cases[] = {{"Store Button", "Currency Store", "Close Store Button"},
                          {"Account Button", "Account Page", "Close Account Button"},
                          {"Settings Button", "Settings Page", "Back Button"},
                          {"Level Select Button", "Level Select", "Close Level Select Button"},
                          {"Map Button", "Level Map", "Close Map Button"},
                          {"Guns Button", "Gun List", "Close Gun List Button"},
                          {"Profile Button", "Profile Page", "Close Profile Button"},
                          {"Assignments Button", "Assignments", "Close Assignments Button"},
                          {"News Button", "News", "Close News Button"},
                          {"Sale Button", "Sale Modal", "Close Sale Button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // A mark in the log for each page, so a complaint is reported under the page that caused
        // it.
        const std::size_t from = log.Entries().size();
        // Clicks are looked up within a page, because button names repeat: the settings page and
        // the leaderboard both have a "Back Button".
        ASSERT_TRUE(ClickIn("Main Page", c.open));
        EXPECT_EQ(Top(), &PageNamed(c.page));
        ASSERT_TRUE(ClickIn(c.page, c.close));
        EXPECT_EQ(Top(), &PageNamed("Main Page"));
        EXPECT_EQ(Menu().PageStack.size(), 1u);
        EXPECT_EQ(ComplaintsSince(from), std::vector<std::string>{});
    }
}

TEST_F(MainMenu2Test, LowerFoldersReachTheLoadingPageAndTheLoginThroughTheirRoles) {
    StartMenu();
    // Code that holds only the base controller has to find the store and login roles by casting,
    // which works as long as the menu class implements both.
    QuarnSoftware::UI::Utility::MenuController* stack = menu;
    auto* store = dynamic_cast<UI::IAP::StoreMenu*>(stack);
    auto* login = dynamic_cast<Social::Playfab::LoginMenu*>(stack);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(login, nullptr);

    store->ShowLoading("Purchasing");
    EXPECT_EQ(Top(), &PageNamed("Loading Page"));
    EXPECT_EQ(TextOf("Loading Text"), "Purchasing");
    // Takes the loading page away, so the login below has to put up its own with its own text.
    Menu().PopPage();

    const std::size_t sent = Sent();
    login->TryLogin();
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().operation, "LoginWithCustomID");
    EXPECT_EQ(TextOf("Loading Text"), "Logging in");
}

TEST_F(MainMenu2Test, LeavingForAnotherSceneEmptiesTheStackAndRemovesTheMenu) {
    StartMenu();
    Menu().PushPage(PageNamed("Settings Page"));
    // The handle turns false once the menu is destroyed, which can be tested, whereas the raw
    // pointer must not be followed after the load.
    const engine::Handle<UI::MainMenu2> handle(menu);
    world.Scenes().LoadScene("Splash");
    Frames(1);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// A menu built in code over an asset root whose build resource is missing or of another type.
class MainMenu2BuildResourceTest : public GameStateFixture {};

TEST_F(MainMenu2BuildResourceTest, AMissingOrWrongBuildResourceIsReportedAndTheBuildNumberStays) {
    struct Case {
        const char* name;
        const char* document;
    };
    // A null document means that no file is written at all; the other case has a file in the right
    // place with the wrong type.
    const Case cases[] = {{"missing", nullptr},
                          {"another type", "{\"type\": \"Sprite\", \"Name\": \"Build\"}"}};
    // The build number is static and other tests change it, so it is compared with its value on
    // entry and not with a fixed one.
    const std::string before = Utility::Constants::BUILD_VERSION;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory and a world for each pass. They are destroyed in reverse order, so the world
        // is gone before its asset root is.
        engine::testing::TempDirectory assets;
        if (c.document) {
            std::filesystem::create_directories(assets / "settings");
            engine::testing::WriteText(assets / "settings/Build.json", c.document);
        }
        engine::World world{engine::WorldConfig{assets.Path()}};
        // Cleared before the menu is added, so the message of the first pass cannot satisfy the
        // check of the second.
        log.Clear();
        world.CreateGameObject("Menu").AddComponent<UI::MainMenu2>();
        // A few steps give the menu time to start, look for the resource and report.
        for (int i = 0; i < 3; ++i)
            world.Step(0.02f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Build scriptable object not found in resources directory! Check build log "
                                 "for errors!"));
        EXPECT_EQ(Utility::Constants::BUILD_VERSION, before);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
