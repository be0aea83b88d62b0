/*
 * Checks how a tab becomes a game mode, how that tab fills with cards over time, and how a chosen
 * level leads to the loadout or to the token offer. MakeController wires the tabs, a card prefab
 * and four levels, and a test then runs a frame before it reads anything. The preferences, the
 * game state and the page stack are shared by the cases of one test, so the loops reset what they
 * read. The last two tests do without the controller and call Setup on a LevelCard directly to
 * check its locks.
 */
#include "menus/CardLevelSelectionController.h"

#include "LockOverlayFixture.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "menus/LevelCard.h"
#include "menus/PowerupSelectionModal.h"
#include "ui_toolkit/TabbedPanel.h"
#include "ui_toolkit/TabbedPanelContent.h"
#include "ui_toolkit/TabbedPanelHeader.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Model::GameMode;
using QuarnSoftware::UI::Tabs::TabbedPanel;
using QuarnSoftware::UI::Tabs::TabbedPanelContent;
using QuarnSoftware::UI::Tabs::TabbedPanelHeader;
using UI::CardLevelSelectionController;
using UI::LevelCard;
using DoNothing = QuarnSoftware::UI::Utility::UIAnimationConstants::EntryMode;

class CardLevelSelectionControllerTest : public LockOverlayFixture {
protected:
    void SetUp() override {
        LockOverlayFixture::SetUp();
        // Level 20 is well above the UnlockLevel of 1 that MakeController gives its levels, so
        // player level does not get in the way there. The lock tests set their own level.
        SetPlayerLevel(20);
        // Both pages do nothing on entry and exit, so the tests can look at the top of the page
        // stack right after a call.
        loadout = &MakePage<UI::PowerupSelectionModal>(
            "Loadout", 0, [](auto& page) { page.EntryMode = page.ExitMode = DoNothing::DO_NOTHING; });
        tokens = &MakePage("Tokens", 0,
                           [](auto& page) { page.EntryMode = page.ExitMode = DoNothing::DO_NOTHING; });
    }

    // Four levels: A and C offer time trial, all four offer endless.
    CardLevelSelectionController& MakeController(const std::string& name = "Cards") {
        engine::GameObject& tabsObject = Make(name + " Tabs");
        // The tabs stay inactive until the controller has its references and its levels, because
        // selecting the first tab leads to showing cards.
        tabsObject.SetActive(false);
        auto& tabs = tabsObject.AddComponent<TabbedPanel>();
        for (int i = 0; i < 3; ++i) {
            const std::string tab = name + " Tab " + std::to_string(i);
            engine::GameObject& header = Make(tab + " Header");
            header.AddComponent<engine::EventTrigger>();
            tabs.Headers.emplace_back(&header.AddComponent<TabbedPanelHeader>());
            auto& page = MakePage<TabbedPanelContent>(
                tab, 0, [](auto& p) { p.EntryMode = p.ExitMode = DoNothing::DO_NOTHING; });
            // Only tabs 0 and 1, time trial and endless, get a scroll area. Cards() dereferences
            // that area without a check, so it must not be called for tab 2, the challenge tab.
            if (i < 2) {
                auto& scroll =
                    Make(tab + " Scroll", {}, {}, &page.GetGameObject()).AddComponent<engine::ScrollRect>();
                scroll.Content = &Make(tab + " Content", {}, {}, &scroll.GetGameObject())
                                      .AddComponent<engine::RectTransform>();
            }
            tabs.ContentPanels.emplace_back(&page);
        }
        engine::GameObject& prefab = Make(name + " Card Prefab");
        // The prefab is only a template and stays inactive. It also lies outside the scroll
        // contents, so Cards() does not count it.
        prefab.SetActive(false);
        AddAnimator(prefab);
        prefab.AddComponent<LevelCard>();
        auto& controller = Make(name).AddComponent<CardLevelSelectionController>();
        controller.MainMenu = &Menu();
        controller.PowerupSelectionModal = loadout;
        controller.PurchaseChallengeTokensModal = tokens;
        controller.BuyMoreCurrencyModal = modal;
        controller.LevelPrefab = &prefab;
        controller.TabbedPanel = &tabs;
        for (const char* level : {"A", "B", "C", "D"}) {
            auto record = std::make_shared<Model::LevelScriptableObject>();
            record->SceneName = level;
            record->LevelName = std::string("Level ") + level;
            record->AutoUnlockable = true;
            record->UnlockLevel = 1;
            // Endless is given to all four levels and time trial is added for two, so tab 0 has A
            // and C to show while tab 1 has A, B, C and D. The different lists let a test see
            // which mode filled a tab.
            record->AvailableModes = {GameMode::ENDLESS};
            if (record->SceneName == "A" || record->SceneName == "C")
                record->AvailableModes.push_back(GameMode::TIME_TRIAL);
            controller.Levels.push_back({"", record});
        }
        tabsObject.SetActive(true);
        return controller;
    }
    // Active cards under a tab's scroll content, in order.
    static std::vector<std::string> Cards(CardLevelSelectionController& controller, int tab) {
        std::vector<std::string> names;
        auto* scroll = controller.TabbedPanel->ContentPanels[tab]
                           ->GetGameObject()
                           .GetComponentInChildren<engine::ScrollRect>(true);
        for (engine::Transform* child : scroll->Content->GetGameObject().GetTransform().Children()) {
            // An inactive child is a card that went back to the pool. It stays under the content,
            // so counting it would report cards of a mode already left.
            if (child->GetGameObject().ActiveSelf())
                names.push_back(child->GetGameObject().GetComponent<LevelCard>()->SceneName);
        }
        return names;
    }

    UI::PowerupSelectionModal* loadout = nullptr;
    QuarnSoftware::UI::Utility::Page* tokens = nullptr;
};

TEST_F(CardLevelSelectionControllerTest, TheStoredModeChoosesTheFirstTab) {
    struct Case {
        int stored;
        int tab;
        GameMode mode;
    };
    // For 1 to 3 the tab is the stored value less one, so 3 opens tab 2. A stored 4 matches no
    // tab, and -1 stands for nothing stored; both fall back to time trial on tab 0.
    const Case cases[] = {{3, 2, GameMode::CHALLENGE},
                          {2, 1, GameMode::ENDLESS},
                          {1, 0, GameMode::TIME_TRIAL},
                          {4, 0, GameMode::TIME_TRIAL},
                          {-1, 0, GameMode::TIME_TRIAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case leaves its mode in the preferences. Without this wipe the -1 case would find
        // the value of the case before it.
        preferences.DeleteAll();
        if (c.stored >= 0)
            preferences.SetInt("LastSelectedGameMode", c.stored);
        // Controllers of earlier cases stay in the world, so each one gets its own name.
        auto& controller = MakeController("Cards " + std::to_string(c.stored));
        Frames(1);
        EXPECT_EQ(controller.TabbedPanel->GetSelectedIndex(), c.tab);
        EXPECT_EQ(controller.GameMode, c.mode);
        // The mode in use is written back. The unusable 4 is therefore replaced by the value for
        // time trial and does not come back at the next start.
        EXPECT_EQ(preferences.GetInt("LastSelectedGameMode", 0), static_cast<int>(c.mode));
    }
}

TEST_F(CardLevelSelectionControllerTest, TheTimeTrialTabShowsItsLevelsOneByOneInCatalogueOrder) {
    auto& controller = MakeController();
    Frames(1);
    ASSERT_EQ(controller.GameMode, GameMode::TIME_TRIAL);
    // The first frame selects the tab but shows no card yet; each card waits for its own step of a
    // tenth of a second.
    EXPECT_TRUE(Cards(controller, 0).empty());
    RunFor(0.1f);
    EXPECT_EQ(Cards(controller, 0), (std::vector<std::string>{"A"}));
    RunFor(0.1f);
    EXPECT_EQ(Cards(controller, 0), (std::vector<std::string>{"A", "C"}));
    // Another full second would be enough for ten more steps. The list stays at two because B and
    // D do not offer time trial.
    RunFor(1.0f);
    EXPECT_EQ(Cards(controller, 0), (std::vector<std::string>{"A", "C"}));
}

TEST_F(CardLevelSelectionControllerTest, SwitchingTabsStopsTheCardsOfTheOldMode) {
    preferences.SetInt("LastSelectedGameMode", 2);
    auto& controller = MakeController();
    Frames(1);
    // The cards come 0.1 seconds apart, so 0.15 seconds end between the first and the second. One
    // of the four endless cards is out and the routine is still running when the tab changes.
    RunFor(0.15f);
    ASSERT_EQ(Cards(controller, 1).size(), 1u);
    controller.TabbedPanel->OnSelect(0);
    // The three endless cards still to come would need about 0.3 seconds. After a whole second an
    // empty tab 1 shows that their routine was stopped, not merely that its first card was
    // removed.
    RunFor(1.0f);
    EXPECT_TRUE(Cards(controller, 1).empty()) << "the endless cards went back to the pool";
    EXPECT_EQ(Cards(controller, 0), (std::vector<std::string>{"A", "C"}));
}

TEST_F(CardLevelSelectionControllerTest, PlayingWritesTheLevelAndOpensTheLoadoutOrTheTokenOffer) {
    struct Case {
        const char* name;
        int tab;
        int tokensHeld;
        bool timeTrial;
        bool opensLoadout;
        int tokensLeft;
    };
    // Time trial and endless need no token and open the loadout with 0 held. Challenge spends one:
    // with 1 held the loadout opens and 0 are left, with 0 held the token page opens instead and
    // the count stays at 0.
    const Case cases[] = {
        {"time trial", 0, 0, true, true, 0},
        {"endless", 1, 0, false, true, 0},
        {"challenge without token", 2, 0, false, false, 0},
        {"challenge with a token", 2, 1, false, true, 0},
    };
    auto& controller = MakeController();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.GameModeChanged(c.tab);
        Game().ChallengeTokens = c.tokensHeld;
        // Cleared for each case, so a true value afterwards was set by this Play and not left over
        // from the time trial case.
        Game().IsTimeTrial = false;
        controller.Play("B");
        EXPECT_EQ(Game().Level, "B");
        EXPECT_EQ(Top(), c.opensLoadout ? static_cast<QuarnSoftware::UI::Utility::Page*>(loadout) : tokens);
        EXPECT_EQ(Game().IsTimeTrial, c.timeTrial);
        EXPECT_EQ(Game().ChallengeTokens, c.tokensLeft);
        // Takes the opened page off again. Otherwise the next case could find the expected page on
        // top although its own Play had opened nothing.
        Menu().PopPage();
    }
}

TEST_F(CardLevelSelectionControllerTest, AShortTokenPurchaseAsksForTheMissingGp) {
    auto& controller = MakeController();
    Frames(1);
    // A token costs 150, so 149 is the closest amount that falls short; the modal is told the
    // difference, 150 - 149 = 1.
    Game().Currency = 149;
    const std::size_t sent = Sent();
    controller.PurchaseChallengeAttempt();
    EXPECT_EQ(Top(), modal);
    EXPECT_EQ(modal->RequiredCurrency, 1);
    // The shortage is found from the currency held locally, before the backend is asked, so the
    // count of sent requests does not move.
    EXPECT_EQ(Sent(), sent);
}

TEST_F(CardLevelSelectionControllerTest, ABoughtTokenIsSpentOnTheLoadout) {
    auto& controller = MakeController();
    Frames(1);
    // From 200, the price of 150 leaves 50. The bought token does not stay in the count, because
    // opening the loadout spends it at once.
    Game().Currency = 200;
    controller.PurchaseChallengeAttempt();
    // This has to be read before the answer is given: the loading text belongs to the time in
    // which the purchase waits for the backend.
    EXPECT_EQ(TextOf("Loading Text"), "Purchasing");
    AnswerScript({{"Success", true}});
    EXPECT_EQ(Top(), loadout);
    EXPECT_EQ(Game().ChallengeTokens, 0) << "bought one, spent one";
    EXPECT_EQ(Game().Currency, 50);
}

TEST_F(CardLevelSelectionControllerTest, HarderDifficultiesWaitForTheirPlayerLevels) {
    struct Case {
        int playerLevel;
        bool hard;
        bool nightmare;
    };
    // Hard is refused at 4 and open at 5, so its limit is exactly 5. Nightmare is refused at 5 and
    // open at 15, which puts its limit somewhere from 6 to 15.
    for (const Case c : {Case{4, false, false}, Case{5, true, false}, Case{15, true, true}}) {
        SCOPED_TRACE(c.playerLevel);
        SetPlayerLevel(c.playerLevel);
        engine::GameObject& object = Make("Card " + std::to_string(c.playerLevel));
        auto& card = object.AddComponent<LevelCard>();
        card.HardButtonLockOverlay = &Make("Hard Lock", {}, {}, &object);
        card.NightmareButtonLockOverlay = &Make("Nightmare Lock", {}, {}, &object);
        Model::LevelScriptableObject level;
        level.SceneName = "Chicago";
        std::vector<std::string> played;
        card.Setup(level, &Menu(), [&](const std::string& scene) { played.push_back(scene); }, {});
        // Starting from Classic means that a refused button leaves a difficulty which is neither
        // Hard nor Nightmare, so each check below shows what its own button did.
        Game().Difficulty = Model::Difficulty::Classic;
        card.PlayHard();
        EXPECT_EQ(Game().Difficulty == Model::Difficulty::Hard, c.hard);
        card.PlayNightmare();
        EXPECT_EQ(Game().Difficulty == Model::Difficulty::Nightmare, c.nightmare);
        // The callback runs once for each accepted button and not for a refused one: 0 calls at
        // level 4, 1 at level 5 and 2 at level 15.
        EXPECT_EQ(played.size(), static_cast<std::size_t>(c.hard) + static_cast<std::size_t>(c.nightmare));
    }
}

TEST_F(CardLevelSelectionControllerTest, ALevelCardsLockShowsUntilItsLevelAndAlwaysForALevelToBuy) {
    struct Case {
        int playerLevel;
        bool autoUnlockable;
        bool locked;
    };
    // The level unlocks at 5, so the lock shows at 4 and is gone at 5. A level that is not
    // auto-unlockable stays locked even at 30, because the player level does not count for it.
    const Case cases[] = {{4, true, true}, {5, true, false}, {30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        SetPlayerLevel(c.playerLevel);
        engine::GameObject& object = Make("Card " + std::to_string(c.playerLevel));
        auto& card = object.AddComponent<LevelCard>();
        card.LockOverlay = &MakeOverlay("Level Lock " + std::to_string(c.playerLevel));
        Model::LevelScriptableObject level;
        level.AutoUnlockable = c.autoUnlockable;
        level.UnlockLevel = 5;
        card.Setup(level, &Menu(), {}, {});
        EXPECT_EQ(card.LockOverlay->GetGameObject().ActiveSelf(), c.locked);
        // The cost is filled in for each case, including the one whose overlay is hidden.
        EXPECT_EQ(card.LockOverlay->UnlockCost, 1750);
        // The overlay is forced on first, because in the second case it is already hidden and the
        // check after the action would prove nothing. Invoking the action stands in for a
        // completed purchase.
        card.LockOverlay->GetGameObject().SetActive(true);
        card.LockOverlay->PostUnlockAction.Invoke();
        EXPECT_FALSE(card.LockOverlay->GetGameObject().ActiveSelf()) << "a purchase removes the lock";
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
