/*
 * Checks the page on which power-ups are equipped and boosted before a match, and the scene load
 * it holds back meanwhile. Equipping changes flags in UserData and EquippedCount on the spot,
 * within a limit set by the game mode. A boost first passes local checks for currency and room,
 * then sends a request, and takes effect only when the test answers it. Setup starts loading the
 * chosen level, and HandleClick releases that load and reports the start of the game. Most tests
 * therefore follow the order of game state, page call, answer, check.
 */
#include "menus/PowerupSelectionModal.h"

#include "LockOverlayFixture.h"
#include "core/ConstantsErrorMessages.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using UI::PowerupSelectionModal;

class PowerupSelectionModalTest : public LockOverlayFixture {
protected:
    void SetUp() override {
        LockOverlayFixture::SetUp();
        Game().IsTimeTrial = false;
        // Together with the time trial switched off, this gives room for two power-ups, which the
        // boost tests rely on.
        Game().Difficulty = Model::Difficulty::Classic;
        // Both flags must be set before MakePage, because the page clears them when it is created.
        // Set afterwards, they would survive and the creation test would have nothing to prove.
        Game().UserData.Health_Equipped = true;  // left from an earlier visit
        Game().UserData.Grenade_Boosted = true;
        loadout = &MakePage<PowerupSelectionModal>("Loadout", 0, [&](PowerupSelectionModal& page) {
            // Without entry and exit animations the tests can read the page stack and the widgets
            // without waiting for a transition.
            page.EntryMode = page.ExitMode =
                QuarnSoftware::UI::Utility::UIAnimationConstants::EntryMode::DO_NOTHING;
            page.Title = &Make("Title", {}, {}, &page.GetGameObject()).AddComponent<engine::Text>();
            page.Subtitle = &Make("Subtitle", {}, {}, &page.GetGameObject()).AddComponent<engine::Text>();
            page.ReadyButton = &Make("Ready", {}, {}, &page.GetGameObject()).AddComponent<engine::Button>();
            page.ReadyCheckImage =
                &Make("Ready Check", {}, {}, &page.GetGameObject()).AddComponent<engine::Image>();
            page.LoadingText = &Make("Loading", {}, {}, &page.GetGameObject()).AddComponent<engine::Text>();
            page.BuyMoreCurrencyModal = modal;
            page.MainMenu = &Menu();
            // Only Health and RapidFire get widgets. Grenade is used through its flags alone, so
            // toggling it must work without any being wired.
            Fill(page.HealthPowerupUI, "Health");
            Fill(page.RapidFirePowerupUI, "RapidFire");
        });
        // Hidden to begin with, so that its appearance after HandleClick means something.
        loadout->ReadyCheckImage->GetGameObject().SetActive(false);
    }
    // Derives the object names from the power-up's name; tests look the markers up by these names,
    // such as "Health Equipped".
    void Fill(PowerupSelectionModal::PowerupUIContainer& container, const std::string& name) {
        container.EquippedImage = &Make(name + " Equipped").AddComponent<engine::Image>();
        container.BoostedParticleSystem = &Make(name + " Particles");
        container.BoostButton = &Make(name + " Boost").AddComponent<engine::Button>();
    }
    // The page finds a flag by its field name in text form, so "Health" becomes "Health_Equipped".
    // Boosted works the same way with its own ending.
    bool Equipped(const std::string& powerup) {
        return PowerupSelectionModal::IsEquippedOrBoosted(powerup + "_Equipped");
    }
    bool Boosted(const std::string& powerup) {
        return PowerupSelectionModal::IsEquippedOrBoosted(powerup + "_Boosted");
    }

    PowerupSelectionModal* loadout = nullptr;
};

TEST_F(PowerupSelectionModalTest, CreationClearsEveryEquippedAndBoostedFlag) {
    EXPECT_FALSE(Game().UserData.Health_Equipped);
    EXPECT_FALSE(Game().UserData.Grenade_Boosted);
    EXPECT_EQ(loadout->EquippedCount, 0);
}

TEST_F(PowerupSelectionModalTest, HowManyCanBeEquippedDependsOnTheMode) {
    struct Case {
        const char* name;
        bool timeTrial;
        Model::Difficulty difficulty;
        int max;
        const char* title;
        const char* subtitle;
    };
    // Either condition alone lowers the limit to one: a time trial in Classic, or Challenge
    // difficulty without a time trial.
    const Case cases[] = {
        {"endless", false, Model::Difficulty::Hard, 2, "Select Powerups",
         "Select up to 2 powerups to activate during the game."},
        {"time trial", true, Model::Difficulty::Classic, 1, "Select a Powerup",
         "Select a powerup to activate during the game."},
        {"challenge", false, Model::Difficulty::Challenge, 1, "Select a Powerup",
         "Select a powerup to activate during the game."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().IsTimeTrial = c.timeTrial;
        Game().Difficulty = c.difficulty;
        Game().Level = "ResetLevel";
        loadout->Setup();
        EXPECT_EQ(loadout->Title->GetText(), c.title);
        EXPECT_EQ(loadout->Subtitle->GetText(), c.subtitle);
        // With room for two, Health and Grenade are taken and RapidFire is refused; with room for
        // one, Health alone is taken. A refused toggle changes neither flag nor count. Swapping
        // Health for RapidFire then brings the count back to the limit in both cases.
        for (const char* powerup : {"Health", "Grenade", "RapidFire"})
            loadout->TogglePowerup(powerup);
        EXPECT_EQ(loadout->EquippedCount, c.max);
        EXPECT_EQ(Equipped("RapidFire"), false) << "no room for the third";
        loadout->TogglePowerup("Health");
        loadout->TogglePowerup("RapidFire");
        EXPECT_TRUE(Equipped("RapidFire")) << "unequipping one makes room";
        EXPECT_EQ(loadout->EquippedCount, c.max);
        for (const char* powerup : {"Grenade", "RapidFire"}) {
            // Toggling something that is not equipped would equip it, so only what is still on is
            // toggled. With room for one, Grenade was never equipped and is skipped. The next case
            // runs on the same page and needs a count of 0.
            if (Equipped(powerup))
                loadout->TogglePowerup(powerup);
        }
        ASSERT_EQ(loadout->EquippedCount, 0);
    }
}

TEST_F(PowerupSelectionModalTest, TheEquippedMarkerFollowsTheFlag) {
    loadout->TogglePowerup("Health");
    EXPECT_TRUE(Shown("Health Equipped"));
    loadout->TogglePowerup("Health");
    EXPECT_FALSE(Shown("Health Equipped"));
    EXPECT_FALSE(Shown("Health Particles")) << "unequipped also hides the boost";
}

TEST_F(PowerupSelectionModalTest, ShortGpForABoostAsksForTheGroupsMissingAmount) {
    Game().Currency = 30;
    const std::size_t sent = Sent();
    loadout->BoostPowerup("RapidFire");
    EXPECT_EQ(Top(), modal);
    // The dialog is given the shortfall, not the price: 5 missing with 30 in hand means that this
    // boost costs 35. The same 30 is enough for Health further down, so prices differ between
    // power-ups.
    EXPECT_EQ(modal->RequiredCurrency, 5);
    EXPECT_EQ(Sent(), sent);
    Menu().PopPage();
    loadout->BoostPowerup("Health");
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().body["FunctionName"], "PurchasePowerupBoost");
    EXPECT_EQ(TextOf("Loading Text"), "Boosting");
}

TEST_F(PowerupSelectionModalTest, ABoostEquipsAndMarksThePowerup) {
    Game().Currency = 100;
    const std::size_t pages = Menu().PageStack.size();
    loadout->BoostPowerup("Health");
    // Remembers which power-up the open request is for. It is cleared once the answer has been
    // handled, whether the boost succeeded or was refused.
    EXPECT_EQ(loadout->BoostingPowerup, "Health");
    AnswerScript({{"Success", true}, {"Currency", 75}});
    EXPECT_EQ(Menu().PageStack.size(), pages) << "the loading page is gone";
    EXPECT_TRUE(Equipped("Health"));
    EXPECT_TRUE(Boosted("Health"));
    EXPECT_EQ(loadout->EquippedCount, 1);
    EXPECT_TRUE(Shown("Health Particles"));
    // A boosted power-up must not be bought a second time, so its button is switched off.
    EXPECT_FALSE(loadout->HealthPowerupUI.BoostButton->Interactable);
    EXPECT_EQ(TextOf("Currency Text"), "75");
    EXPECT_EQ(loadout->BoostingPowerup, "");

    // The boost filled one of two places. Had it been counted twice, there would be no room left
    // and Grenade would be refused.
    loadout->TogglePowerup("Grenade");
    EXPECT_TRUE(Equipped("Grenade")) << "a boost of an equipped power-up did not count twice";
}

TEST_F(PowerupSelectionModalTest, BoostingAnEquippedPowerupKeepsTheCount) {
    Game().Currency = 100;
    loadout->TogglePowerup("Health");
    // Health already holds a place, so the answer may add the boost but must not raise the count.
    // The answer also carries no "Currency" here, which has to be accepted.
    loadout->BoostPowerup("Health");
    AnswerScript({{"Success", true}});
    EXPECT_EQ(loadout->EquippedCount, 1);
    EXPECT_TRUE(Equipped("Health"));
}

TEST_F(PowerupSelectionModalTest, NoBoostIsSentForAPowerupThereIsNoRoomFor) {
    Game().Currency = 100;
    loadout->TogglePowerup("Health");
    loadout->TogglePowerup("Grenade");
    const std::size_t sent = Sent();
    // Room is checked before anything is sent, so the player does not pay for a boost that could
    // not be equipped.
    loadout->BoostPowerup("RapidFire");
    EXPECT_EQ(Sent(), sent);
    EXPECT_EQ(loadout->BoostingPowerup, "");
}

TEST_F(PowerupSelectionModalTest, ARefusedBoostShowsItsMessageWithoutRetry) {
    struct Case {
        const char* name;
        json result;
        const char* message;
    };
    // The second answer has no "Error" object at all; the page must not fail on it and shows a
    // general text instead.
    const Case cases[] = {
        {"with a message",
         {{"Success", false}, {"Error", {{"Message", "Too many boosts"}}}},
         "Too many boosts"},
        {"without a message", {{"Success", false}}, "Unknown error"},
    };
    Game().Currency = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadout->BoostPowerup("Health");
        AnswerScript(c.result);
        EXPECT_EQ(TextOf("Error Title"), "Error Boosting");
        // Searches within the text, since the error page may show more than the message itself.
        EXPECT_NE(TextOf("Error Message").find(c.message), std::string::npos) << TextOf("Error Message");
        EXPECT_FALSE(Shown("Retry Button"));
        EXPECT_FALSE(Equipped("Health"));
        EXPECT_FALSE(Boosted("Health"));
        EXPECT_EQ(loadout->BoostingPowerup, "");
        // Closes the error page, so the next case starts from the loadout page again.
        Menu().PopPage();
    }
}

TEST_F(PowerupSelectionModalTest, BoostSuccessIsReadAsABooleanOrItsText) {
    struct Case {
        const char* name;
        json success;
        bool boosted;
    };
    // Only the boolean true and the text "True" count as success. The number 1 is refused although
    // many languages treat it as true, and an object must lead to the error page rather than an
    // exception.
    const Case cases[] = {
        {"boolean true", true, true}, {"text True", "True", true},          {"text false", "false", false},
        {"a number", 1, false},       {"an object", json::object(), false},
    };
    Game().Currency = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases leave Health boosted and equipped. Without clearing the flags, a
        // refused case would still read as boosted; the count has to be reset with them, or it
        // would no longer match.
        Game().UserData.Health_Boosted = false;
        Game().UserData.Health_Equipped = false;
        loadout->EquippedCount = 0;
        const std::size_t pages = Menu().PageStack.size();
        loadout->BoostPowerup("Health");
        AnswerScript({{"Success", c.success}});
        EXPECT_EQ(Boosted("Health"), c.boosted);
        EXPECT_EQ(loadout->BoostingPowerup, "");
        if (!c.boosted) {
            EXPECT_EQ(TextOf("Error Title"), "Error Boosting");
            Menu().PopPage();
        }
        EXPECT_EQ(Menu().PageStack.size(), pages);
    }
}

TEST_F(PowerupSelectionModalTest, ReadyWaitsForTheLoadAndActivatesWithoutWaitingForTheAnswer) {
    Game().Level = "ResetLevel";
    loadout->Setup();
    ASSERT_NE(loadout->LoadLevelOperation, nullptr);
    EXPECT_FALSE(loadout->ReadyButton->Interactable);
    Frames(3);
    // Asks for 0.89 and not 1, as the activation that completes the load is still being held back.
    // The button becomes usable at this point, so the player decides when the level begins.
    ASSERT_GE(loadout->LoadLevelOperation->Progress(), 0.89f);
    EXPECT_TRUE(loadout->ReadyButton->Interactable);
    EXPECT_EQ(loadout->LoadingText->GetText(), "Loading Complete");
    EXPECT_FALSE(loadout->LoadLevelOperation->AllowSceneActivation());

    loadout->HandleClick();
    // The start request has not been answered yet, but the load is already released: a slow
    // backend must not keep the player waiting. The button goes off so that a second click cannot
    // start the game again.
    EXPECT_TRUE(loadout->LoadLevelOperation->AllowSceneActivation());
    EXPECT_FALSE(loadout->ReadyButton->Interactable);
    EXPECT_TRUE(loadout->ReadyCheckImage->GetGameObject().ActiveSelf());
    EXPECT_EQ(Last().body["FunctionName"], "StartGame");
    EXPECT_EQ(Last().body["FunctionParameter"]["level"], "ResetLevel");
}

TEST_F(PowerupSelectionModalTest, AFailedStartIsOnlyLogged) {
    Game().Level = "ResetLevel";
    loadout->Setup();
    loadout->HandleClick();
    // Keeps its own share of the operation, so it can be checked even if the page lets go of it
    // when the request fails.
    const std::shared_ptr<engine::SceneLoadOperation> operation = loadout->LoadLevelOperation;
    Fail("backend down");
    EXPECT_TRUE(
        Logged("Start game failed! (still allowing to play, but most likely score will not be "
               "submitted)\r\n backend down"));
    EXPECT_TRUE(operation->AllowSceneActivation());
}

TEST_F(PowerupSelectionModalTest, ASecondSetupReplacesTheHeldLoad) {
    Game().Level = "ResetLevel";
    loadout->Setup();
    // Holding the first load keeps its state readable after the page has replaced it. It also
    // keeps its memory in use, so the new operation cannot sit at the same address and the
    // comparison below is reliable.
    const std::shared_ptr<engine::SceneLoadOperation> first = loadout->LoadLevelOperation;
    loadout->Setup();
    EXPECT_TRUE(first->Cancelled());
    ASSERT_NE(loadout->LoadLevelOperation, first);
    // The old load has to be cancelled before the new one is requested; in the other order the new
    // one would be turned down as a second load.
    EXPECT_FALSE(loadout->LoadLevelOperation->Failed()) << "the new load is not refused as a second one";
}

TEST_F(PowerupSelectionModalTest, ResetAllBoostsClearsFlagsAndMarkers) {
    // Writing the flag directly does not touch the widgets; SetupBoostedStatus carries it over to
    // the particles and the button. ResetAllBoosts has to undo both sides, or the button would
    // stay off for a power-up that is no longer boosted.
    Game().UserData.RapidFire_Boosted = true;
    loadout->SetupBoostedStatus();
    EXPECT_TRUE(Shown("RapidFire Particles"));
    loadout->ResetAllBoosts();
    EXPECT_FALSE(Boosted("RapidFire"));
    EXPECT_FALSE(Shown("RapidFire Particles"));
    EXPECT_TRUE(loadout->RapidFirePowerupUI.BoostButton->Interactable);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
