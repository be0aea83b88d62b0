// The hub: every page of the main menu scene is placed, wired to the menu and to each other, and
// closed back onto the main page (the main page's buttons: MainMenu2Test).
#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "MenuFixture.h"
#include "engine/render/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "menus/CardLevelSelectionController.h"
#include "menus/ChallengeLevelSelectOption.h"
#include "menus/FeedbackController.h"
#include "menus/LevelCard.h"
#include "menus/PowerupSelectionModal.h"
#include "menus/SceneButtonBindings.h"
#include "online/BackendSession.h"
#include "online/store/VideoAdPlayer.h"
#include "ui_toolkit/Popover.h"
#include "ui_toolkit/TabbedPanel.h"
#include "weapons/GunHolder.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Page = UI::MainMenu2::Page;

// Adds to the menu fixture what is needed to judge pages by what the player sees and can touch:
// their alpha and whether they take the pointer. The stack alone would not tell whether a page
// that was popped is still drawn or still blocks the one below.
class MainMenuSceneTest : public MenuFixture {
protected:
    Page& PageOf(const std::string& objectName) { return Find<Page>(objectName); }

    static float Alpha(const engine::Component& component) {
        return engine::CanvasGroup::EffectiveAlpha(component.GetGameObject());
    }
    static bool TakesRaycasts(const engine::Component& component) {
        return engine::CanvasGroup::AllowsRaycasts(component.GetGameObject());
    }
    // The pages on screen: drawn (alpha above 0) or catching the pointer.
    std::vector<std::string> VisiblePages() {
        std::vector<std::string> names;
        // Inactive pages are searched too and dropped by the next condition. A fully transparent
        // page that still takes the pointer counts as visible, since it would swallow clicks meant
        // for the page under it.
        for (Page* page : world.FindObjectsOfType<Page>(true)) {
            if (page->GetGameObject().ActiveInHierarchy() && (Alpha(*page) > 0 || TakesRaycasts(*page)))
                names.push_back(page->GetGameObject().Name());
        }
        // Sorted, so that a comparison does not depend on the order in which the world returns the
        // pages.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The pushers of the menu's own objects, by object name.
    std::vector<UI::PagePusher*> MenuPushers() {
        std::vector<UI::PagePusher*> pushers;
        // Only the menu's direct children are looked at; pushers deeper down, inside the pages,
        // are not part of this list.
        for (engine::Transform* child : Menu().GetGameObject().GetTransform().Children()) {
            if (auto* pusher = child->GetGameObject().GetComponent<UI::PagePusher>())
                pushers.push_back(pusher);
        }
        return pushers;
    }
};

TEST_F(MainMenuSceneTest, EveryPusherOfTheMenuOpensItsPageAndPoppingItReturnsQuietly) {
    StartMenu();
    const std::vector<UI::PagePusher*> pushers = MenuPushers();
    ASSERT_GE(pushers.size(), 10u) << "one per page the main page opens";
    std::set<const Page*> pages;
    for (UI::PagePusher* pusher : pushers) {
        SCOPED_TRACE(pusher->GetGameObject().Name());
        EXPECT_EQ(pusher->Menu.Get(), menu);
        Page* page = pusher->Page.Get();
        ASSERT_NE(page, nullptr);
        // The insert reports false when the page is already in the set, which is how two pushers
        // wired to one page are caught.
        EXPECT_TRUE(pages.insert(page).second) << "two pushers open the same page";
        const std::size_t from = log.Entries().size();
        pusher->Push();
        EXPECT_EQ(Top(), page);
        // Popped directly and not by a close button, so this test depends on the pushers' wiring
        // alone. The stack must be back to one page before the next pusher is tried.
        Menu().PopPage();
        Frames(1);
        EXPECT_EQ(Top(), &PageOf("Main Page"));
        EXPECT_EQ(Menu().PageStack.size(), 1u);
        EXPECT_EQ(ComplaintsSince(from), std::vector<std::string>{});
    }
}

TEST_F(MainMenuSceneTest, AfterStartUpOnlyTheMainPageIsVisible) {
    StartMenu();
    Frames(1);
    EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Main Page"});
    EXPECT_FLOAT_EQ(Alpha(PageOf("Main Page")), 1);
    // Looked up by object name, since VisiblePages sees only objects that carry a Page component.
    // Alpha and raycasts are checked apart, because a hidden object has to give up both.
    for (const char* name : {"Error Page", "Loading Page", "Underlay"}) {
        SCOPED_TRACE(name);
        engine::GameObject* object = FindObject(name);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*object), 0);
        EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(*object));
    }
}

TEST_F(MainMenuSceneTest, TheFullScreenUnderlaysTakeNoPointerWhileHidden) {
    StartMenu();
    Frames(1);
    auto* raycaster = Menu().GetGameObject().GetComponent<engine::GraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    auto* button = ButtonIn("Main Page", "Settings Button");
    ASSERT_NE(button, nullptr);
    // The ray goes through the middle of a main page button, a point that the full-screen pages
    // cover as well.
    const engine::Vec3 center = button->GetGameObject().GetComponent<engine::RectTransform>()->WorldCenter();
    const engine::Vec2 point(center.x, center.y);
    bool buttonHit = false;
    // The list holds what lies under the point, so a graphic of a hidden page fails the test
    // wherever it stands in the order.
    for (engine::Graphic* hit : raycaster->Raycast(point)) {
        SCOPED_TRACE(hit->GetGameObject().Name());
        buttonHit = buttonHit || &hit->GetGameObject() == &button->GetGameObject();
        for (const char* hidden : {"Error Page", "Loading Page"})
            EXPECT_FALSE(hit->GetGameObject().GetTransform().IsChildOf(FindObject(hidden)->GetTransform()));
    }
    // Without this an empty hit list would pass, as the loop would have nothing to check.
    EXPECT_TRUE(buttonHit);
}

TEST_F(MainMenuSceneTest, PushingAPageShowsItAndPoppingHidesItAgain) {
    StartMenu();
    Frames(1);
    struct Case {
        const char* button;
        const char* page;
    };
    const Case cases[] = {{"Store Button", "Currency Store"},
                          {"Account Button", "Account Page"},
                          {"Settings Button", "Settings Page"},
                          {"Level Select Button", "Level Select"},
                          {"Map Button", "Level Map"},
                          {"Guns Button", "Gun List"},
                          {"Profile Button", "Profile Page"},
                          {"Assignments Button", "Assignments"},
                          {"News Button", "News"},
                          {"Sale Button", "Sale Modal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::size_t from = log.Entries().size();
        // Looked up before the click, so the same object is compared while it is on the stack and
        // after it has left.
        Page& page = PageOf(c.page);
        ASSERT_TRUE(ClickIn("Main Page", c.button));
        ASSERT_EQ(Top(), &page);
        // Alpha and raycasts are read after a frame, both when the page is pushed and when it is
        // popped.
        Frames(1);
        EXPECT_FLOAT_EQ(Alpha(page), 1);
        EXPECT_TRUE(TakesRaycasts(page));
        Menu().PopPage();
        Frames(1);
        EXPECT_FLOAT_EQ(Alpha(page), 0);
        EXPECT_FALSE(TakesRaycasts(page));
        // Beyond the page's own values, this catches any other page that the push brought up and
        // the pop left behind.
        EXPECT_EQ(VisiblePages(), std::vector<std::string>{"Main Page"});
        EXPECT_EQ(ComplaintsSince(from), std::vector<std::string>{});
    }
}

TEST_F(MainMenuSceneTest, TheLeaderboardsButtonLoadsTheBoardsOfTheStoredDifficultyAndBackReturns) {
    StartMenu();
    // The board page ignores clicks within its double-click delay of the game's start.
    RunFor(1.0f);
    ASSERT_TRUE(ClickIn("Main Page", "Leaderboards Button"));
    // From the bottom up: the main page, the board page, the loading page. That is why index 1
    // below is the leaderboard.
    ASSERT_EQ(Menu().PageStack.size(), 3u) << "the loading page over the board page";
    EXPECT_EQ(Menu().PageStack[1].Get(), &PageOf("Leaderboard"));
    ASSERT_EQ(Last().operation, "GetLeaderboard");
    EXPECT_EQ(Last().body["StatisticName"], "Daily_Normal_Classic");
    const json empty = {
        {"Leaderboard", json::array()}, {"NextReset", "2026-12-27T00:00:00Z"}, {"Version", 1}};
    // The weekly board is asked for only after the daily one has answered, so the two answers have
    // to be given one by one. The second one takes the loading page away.
    Succeed(empty);
    EXPECT_EQ(Last().body["StatisticName"], "Weekly_Normal_Classic");
    Succeed(empty);
    EXPECT_EQ(Top(), &PageOf("Leaderboard"));
    RunFor(1.0f);
    ASSERT_TRUE(ClickIn("Leaderboard", "Back Button"));
    EXPECT_EQ(Top(), &PageOf("Main Page"));
}

TEST_F(MainMenuSceneTest, TheMapsModalsAndTheFeedbackPageCloseThroughTheirBindings) {
    StartMenu();
    struct Case {
        const char* below;  // the page the modal shows over; null for the main page
        const char* page;
        const char* close;
    };
    const Case cases[] = {{"Level Map", "Challenge Modal", "Close Challenge Button"},
                          {"Level Map", "Token Modal", "Close Token Button"},
                          {nullptr, "Feedback Page", "Close Feedback Button"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The map's modals get their map underneath, so closing one has to return to the map and
        // not to the main page. The feedback page has nothing below it but the main page.
        if (c.below)
            Menu().PushPage(PageOf(c.below));
        Page& page = PageOf(c.page);
        Menu().PushPage(page);
        ASSERT_EQ(Top(), &page);
        Frames(1);
        ASSERT_TRUE(ClickIn(c.page, c.close)) << "a pushed page's button takes clicks";
        EXPECT_EQ(Top(), &PageOf(c.below ? c.below : "Main Page"));
        // The close button removed only the modal; the map has to go as well before the next case
        // starts.
        if (c.below)
            Menu().PopPage();
        EXPECT_EQ(Top(), &PageOf("Main Page"));
    }
}

// Fields deep inside a template are out of the scene's reach; these pages take them from their owners.
TEST_F(MainMenuSceneTest, TheMapsChallengePanelUsesItsMapsMenuAndTheScenesVideoPlayer) {
    // Only the wiring is examined, so the login can stay unanswered and no page needs to be
    // opened. For the same reason the search below includes inactive children.
    LoadMainMenu();
    std::vector<UI::ChallengeLevelSelectOption*> panels;
    FindObject("Level Map")->GetComponentsInChildren(panels, true);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->MainMenu.Get(), menu);
    std::vector<UI::IAP::VideoAdPlayer*> players = world.FindObjectsOfType<UI::IAP::VideoAdPlayer>(true);
    ASSERT_EQ(players.size(), 1u) << "one video player per scene";
    EXPECT_EQ(panels[0]->AdPlayer.Get(), players[0]);
    // The level page must use the very same player as the map's panel, not just one of the same
    // type.
    EXPECT_EQ(Find<UI::CardLevelSelectionController>("Level Select").AdPlayer.Get(), players[0]);
}

TEST_F(MainMenuSceneTest, SendingFeedbackMailsItAndClosesThePageThroughThePromptersMenu) {
    StartMenu();
    auto& feedback = Find<UI::FeedbackController>("Feedback Page");
    // With no menu of its own, the page can only close by way of another object's reference, which
    // is what the end of this test relies on.
    ASSERT_FALSE(feedback.MainMenu) << "the scene cannot set it";
    Menu().PushPage(PageOf("Feedback Page"));
    Frames(1);
    // The first click only moves the form on; the mail goes out with the second.
    ASSERT_TRUE(ClickIn("Feedback Page", "Next Button"));
    ASSERT_TRUE(ClickIn("Feedback Page", "Next Button")) << "the second click sends";
    const auto& urls = engine::Application::Of(world).OpenedUrls();
    ASSERT_FALSE(urls.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(urls.back().rfind("mailto:", 0), 0u) << urls.back();
    EXPECT_EQ(Top(), &PageOf("Main Page"));
}

TEST_F(MainMenuSceneTest, TheAccountPagesOwnButtonsCheckTheirForms) {
    StartMenu();
    struct Case {
        const char* button;
        const char* error;
    };
    // Each button must raise the error text of its own form, so a swapped wiring would show here.
    const Case cases[] = {{"registerButton", "RegisterErrorText"}, {"recoverButton", "RecoverErrorText"}};
    ASSERT_TRUE(ClickIn("Main Page", "Account Button"));
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Counted anew for each form: the empty address has to be caught before a request is made.
        const std::size_t sent = Sent();
        ASSERT_TRUE(ClickIn("Account Page", c.button));
        EXPECT_TRUE(Shown(c.error));
        EXPECT_EQ(TextOf(c.error), "Email Address is required.");
        EXPECT_EQ(Sent(), sent) << "an empty form sends nothing";
    }
}

TEST_F(MainMenuSceneTest, TheMenuHoldsTheLoadoutModalThroughItsUnlockStatusRole) {
    LoadMainMenu();
    EXPECT_EQ(Menu().PowerupSelectionModal.Get(), &PageOf("Powerup Loadout"));
    // The cast shows that the object held by the menu also implements the unlock status role,
    // which the pointer comparison above cannot tell.
    EXPECT_NE(dynamic_cast<UI::PowerupUnlockStatus*>(Menu().PowerupSelectionModal.Get()), nullptr);
}

TEST_F(MainMenuSceneTest, TheReviewPromptIsAskedForAfterALogin) {
    struct Case {
        int level;
        bool shown;
    };
    // Levels on either side of the limit of 5, with the run count the same in both, so only the
    // level decides. The run count and the level are set again in each pass, after the reset and
    // before the start that logs in.
    for (const Case c : {Case{6, true}, Case{4, false}}) {
        SCOPED_TRACE(c.level);
        ResetGameState();
        // Every fifth run of a player of level 5 or more is asked.
        preferences.SetInt(Utility::Constants::APPLICATION_RUNS, 5);
        Game().PlayerStats.Level = c.level;
        StartMenu();
        auto& prompt = Find<QuarnSoftware::UI::Popover>("Review Prompt");
        EXPECT_EQ(prompt.IsVisible, c.shown);
    }
}

TEST_F(MainMenuSceneTest, TheGunHolderListsEveryGunOfTheAssets) {
    LoadMainMenu();
    auto* holder = world.FindObjectOfType<Guns::GunHolder>(true);
    ASSERT_NE(holder, nullptr);
    // Sets make the order irrelevant, and comparing them catches both a gun file the holder lacks
    // and a listed gun that has no file.
    std::set<std::string> listed;
    for (const auto& gun : holder->Guns) {
        // Checked before the gun is followed for its name; the path tells which entry failed to
        // load.
        ASSERT_TRUE(gun) << gun.path;
        listed.insert(gun->Name);
    }
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "guns"))
        files.insert(entry.path().stem().string());
    EXPECT_EQ(listed, files);
    EXPECT_EQ(Game().AllGuns.size(), files.size()) << "the holder publishes them";
}

// The whole way from the main page to the level's load, against the backend embedded in the process.
class MainMenuBackendTest : public MainMenuSceneTest {
protected:
    // The base set-up comes first, because the session is built from the fixture's world and keeps
    // its data below the fixture's directory.
    void SetUp() override {
        MainMenuSceneTest::SetUp();
        // A directory of its own: the fixture's credential store uses the test directory's file.
        const std::filesystem::path data = directory / "backend";
        std::filesystem::create_directories(data);
        session.emplace(world,
                        Social::Playfab::BackendSessionConfig{
                            "", data, std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend"});
    }
    void TearDown() override {
        // The session was made from the world, so it is ended before the base class tears its own
        // state down.
        session.reset();
        MainMenuSceneTest::TearDown();
    }

    // Runs frames until the call answered.
    bool LogIn() {
        // Empty until the callback runs, which keeps "no answer yet" apart from "refused". Waiting
        // stops after 50 frames, and both a refusal and no answer come back as false.
        std::optional<bool> answer;
        Social::Playfab::PlayFabInterface::Initialize(
            [&](const auto& response) { answer = response.IsSuccess; });
        for (int frame = 0; frame < 50 && !answer; ++frame)
            Frames(1);
        return answer.value_or(false);
    }

    UI::LevelCard* ShownCard(const std::string& scene) {
        std::vector<UI::LevelCard*> cards;
        // Only active children are searched, so a card on a tab that is not selected is not found
        // and the result is null.
        FindObject("Level Select")->GetComponentsInChildren(cards, false);
        auto found = std::find_if(cards.begin(), cards.end(),
                                  [&](const UI::LevelCard* card) { return card->SceneName == scene; });
        return found == cards.end() ? nullptr : *found;
    }

    // Optional, because the session can only be built in SetUp and has to end at a chosen moment
    // in TearDown.
    std::optional<Social::Playfab::BackendSession> session;
};

TEST_F(MainMenuBackendTest, PlayingGrapevineClassicEndlessLoadsItsSceneWithTheGameStateSet) {
    // Logged in before the scene loads, so the menu skips its own login and stays on the main
    // page.
    ASSERT_TRUE(LogIn());
    LoadMainMenu();
    RunFor(1.0f);
    ASSERT_EQ(Menu().PageStack.size(), 1u) << "a logged-in start lands on the main page";

    ASSERT_TRUE(ClickIn("Main Page", "Level Select Button"));
    EXPECT_EQ(Top(), &PageOf("Level Select"));
    // The endless tab, as a click on its header selects it.
    Find<QuarnSoftware::UI::Tabs::TabbedPanel>("Mode Tabs").OnSelect(1);
    RunFor(1.0f);
    UI::LevelCard* card = ShownCard("Grapevine");
    ASSERT_NE(card, nullptr) << "the endless tab shows the Grapevine card";
    std::vector<engine::Button*> buttons;
    // The card's buttons are searched whether active or not, and then picked by object name.
    card->GetGameObject().GetComponentsInChildren(buttons, true);
    auto classic = std::find_if(buttons.begin(), buttons.end(), [](engine::Button* b) {
        return b->GetGameObject().Name() == "Classic Button";
    });
    ASSERT_NE(classic, buttons.end());
    ASSERT_TRUE((*classic)->Click());

    // The click writes the level, difficulty and mode at once; no frame is run before they are
    // read.
    EXPECT_EQ(Game().Level, "Grapevine");
    EXPECT_EQ(Game().Difficulty, Model::Difficulty::Classic);
    EXPECT_FALSE(Game().IsTimeTrial) << "endless";
    auto& loadout = Find<UI::PowerupSelectionModal>("Powerup Loadout");
    EXPECT_EQ(Top(), &loadout);
    ASSERT_TRUE(loadout.LoadLevelOperation);
    EXPECT_EQ(loadout.LoadLevelOperation->SceneName(), "Grapevine");
    // The level's load has begun but may not switch scenes yet, so the player can still choose in
    // the loadout. That is also why the world still reports a pending load.
    EXPECT_FALSE(loadout.LoadLevelOperation->AllowSceneActivation()) << "held until Ready";
    EXPECT_TRUE(world.Scenes().HasPendingLoad());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
