/*
 * Drives lock overlays through their set-up calls and through Unlock, then checks the fields,
 * labels and active flags they leave behind. A test first sets the player's or gun's level, or the
 * GP, on the shared game state, then builds an overlay and calls it; results of the set-up calls
 * are read at once, with no frame run between. The purchase tests go further: they answer the
 * requests in the order they were sent and follow the menu's page stack. Since an answer goes to
 * the latest request, the checks on Last() between answers keep the two in step.
 */
#include "menus/LockOverlay.h"

#include "LockOverlayFixture.h"
#include "core/ConstantsErrorMessages.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using LockOverlayTest = LockOverlayFixture;

TEST_F(LockOverlayTest, AutoUnlockOffersTheBuyButtonFiveLevelsEarly) {
    struct Case {
        int playerLevel;
        bool overlayActive;
        bool buttonShown;
        const char* unlockableAt;
    };
    // The button appears five levels before the unlock level: 16 - 5 = 11, so level 10 still reads
    // "Unlockable at level 11" and level 11 can buy. At 16 the overlay itself goes inactive, yet
    // the button still counts as shown, because ActiveSelf looks at the button's own flag and not
    // at its parents.
    const Case cases[] = {
        {10, true, false, "Unlockable at level 11"},
        {11, true, true, nullptr},
        {15, true, true, nullptr},
        {16, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        SetPlayerLevel(c.playerLevel);
        // Overlays of earlier passes stay in the world, so each one is named after its level.
        UI::LockOverlay& overlay = MakeOverlay("Lock " + std::to_string(c.playerLevel));
        overlay.IsAutoUnlockable = true;
        // A price other than 1500, so that the check below proves it was replaced and not merely
        // left alone.
        overlay.UnlockCost = 900;
        overlay.SetUnlockAtLevel(16);
        EXPECT_EQ(overlay.GetGameObject().ActiveSelf(), c.overlayActive);
        EXPECT_EQ(ButtonShown(overlay), c.buttonShown);
        EXPECT_EQ(UnlockableAtShown(overlay), !c.buttonShown);
        if (c.unlockableAt) {
            EXPECT_EQ(overlay.UnlockableAtText->GetText(), c.unlockableAt);
        }
        EXPECT_EQ(overlay.UnlockCost, 1500) << "an auto-unlockable thing always costs 1500";
        EXPECT_EQ(overlay.RequiredLevelOrAutoUnlockLevel, 16);
        EXPECT_EQ(overlay.ButtonText->GetText(), "Unlock Now (1500)");
        EXPECT_EQ(overlay.UnlockText->GetText(), "Unlocks at level 16");
    }
}

// IsAutoUnlockable is not set here, which is the difference from the test above: the 900 survives,
// and the status promises no level even though 4 was passed in.
TEST_F(LockOverlayTest, AThingToBuyKeepsItsPriceAndReadsLocked) {
    SetPlayerLevel(3);
    UI::LockOverlay& overlay = MakeOverlay();
    overlay.UnlockCost = 900;
    overlay.SetUnlockAtLevel(4);
    EXPECT_EQ(overlay.ButtonText->GetText(), "Unlock Now (900)");
    EXPECT_EQ(overlay.UnlockText->GetText(), "Locked");
}

TEST_F(LockOverlayTest, BuyingFromALevelShowsTheButtonOnlyOnceThePlayerReachedIt) {
    // The two levels on either side of the limit. There is no five-level head start here, and at
    // 20 the overlay stays active, because reaching the level only opens the purchase.
    for (int playerLevel : {19, 20}) {
        SCOPED_TRACE(playerLevel);
        SetPlayerLevel(playerLevel);
        UI::LockOverlay& overlay = MakeOverlay("Lock " + std::to_string(playerLevel));
        overlay.SetAvailableToUnlockAtLevel(20);
        EXPECT_EQ(ButtonShown(overlay), playerLevel >= 20);
        EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
        EXPECT_EQ(overlay.UnlockText->GetText(), "Unlockable at level 20");
        EXPECT_EQ(overlay.ButtonText->GetText(), "Unlock Now (1500)");
    }
}

// ButtonText stays null here, while the status text exists. The set-up has to log the overlay and
// its parent by name and return before it writes the status.
TEST_F(LockOverlayTest, AnOverlayWithoutButtonLabelNamesItselfAndItsParent) {
    SetPlayerLevel(1);
    UI::LockOverlay& overlay = MakeOverlay("Lock", false);
    overlay.IsAutoUnlockable = true;
    overlay.SetUnlockAtLevel(4);
    EXPECT_TRUE(Logged("Lock does not have UnlockText hooked up. Parent name: Lock Card"));
    EXPECT_EQ(overlay.UnlockText->GetText(), "") << "the texts stay unset";
}

TEST_F(LockOverlayTest, UnlockItemsNameTheFieldAPurchaseSets) {
    struct Case {
        const char* item;
        const char* field;
    };
    // A colon or an underscore can part the gun from its option, and "_Unlocked_" takes that
    // place. With a colon, underscores in the option are kept, as in Take_Aim; a name without
    // either gets "Unlocked_" in front.
    const Case cases[] = {
        {"M4A1:LongBarrel", "M4A1_Unlocked_LongBarrel"},
        {"M4A1_Golden", "M4A1_Unlocked_Golden"},
        {"Shotgun", "Unlocked_Shotgun"},
        {"Glock:Take_Aim", "Glock_Unlocked_Take_Aim"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(UI::LockOverlay::UnlockedFieldName(c.item), c.field);
    }
}

// The price is 1500 with no cost set by the test, so 1500 - 1400 leaves 100 for the modal to ask
// for.
TEST_F(LockOverlayTest, ShortGpOpensTheModalWithTheMissingAmountAndSendsNothing) {
    Game().Currency = 1400;
    UI::LockOverlay& overlay = MakeOverlay();
    overlay.UnlockItem = "Shotgun";
    const std::size_t sent = Sent();
    overlay.Unlock();
    EXPECT_EQ(Top(), modal);
    EXPECT_EQ(modal->RequiredCurrency, 100);
    EXPECT_EQ(Sent(), sent);
}

TEST_F(LockOverlayTest, APurchaseKeepsTheLoadingPageUpUntilTheUnlockSoundEnds) {
    Game().Currency = 2000;
    UI::LockOverlay& overlay = MakeOverlay();
    overlay.UnlockItem = "M4A1:LongBarrel";
    overlay.AudioSource->SetClip(Clip("Unlock", 0.5f).asset);
    int postUnlocks = 0;
    overlay.PostUnlockAction.AddListener([&] { ++postUnlocks; });
    // Taken before Unlock, so the one extra page counted later is the loading page.
    const std::size_t pages = Menu().PageStack.size();

    overlay.Unlock();
    EXPECT_EQ(TextOf("Loading Text"), "Unlocking");
    ASSERT_EQ(Last().body["FunctionName"], "PurchaseUnlock");
    AnswerScript({{"Currency", 500}});
    EXPECT_TRUE(Game().UserData.M4A1_Unlocked_LongBarrel) << "set locally at once";
    EXPECT_TRUE(overlay.AudioSource->Enabled());
    ASSERT_EQ(Last().operation, "GetUserReadOnlyData");
    // The purchase has already gone through at this point, so a failed refresh must not end it:
    // statistics and inventory are still asked for, one after the other.
    Fail("user data failed");
    ASSERT_EQ(Last().operation, "GetPlayerStatistics") << "a failed refresh does not stop the chain";
    Succeed({{"Statistics", json::array()}});
    ASSERT_EQ(Last().operation, "GetUserInventory");
    Succeed({{"VirtualCurrency", {{"GP", 500}}}});
    EXPECT_EQ(TextOf("Currency Text"), "500");
    EXPECT_EQ(Menu().PageStack.size(), pages + 1) << "the loading page stays while the sound plays";
    EXPECT_EQ(postUnlocks, 0);

    // Longer than the 0.5 second clip. Only after it ends does the loading page go, the listener
    // run once and the audio source switch off again.
    RunFor(0.7f);
    EXPECT_EQ(Menu().PageStack.size(), pages);
    EXPECT_EQ(postUnlocks, 1);
    EXPECT_FALSE(overlay.AudioSource->Enabled());
}

TEST_F(LockOverlayTest, ARefusedPurchaseShowsAnErrorWhoseRetryBuysAgain) {
    Game().Currency = 2000;
    UI::LockOverlay& overlay = MakeOverlay();
    overlay.UnlockItem = "Shotgun";
    overlay.Unlock();
    Fail("Not enough GP on the server");
    EXPECT_EQ(Top(), &Find<UI::ErrorPage>("Error Page"));
    EXPECT_EQ(TextOf("Error Title"), Utility::Constants::ErrorMessages::UnlockItem::TITLE);
    EXPECT_NE(TextOf("Error Message").find("Unable to unlock Shotgun"), std::string::npos);
    EXPECT_NE(TextOf("Error Message").find("Not enough GP on the server"), std::string::npos);
    EXPECT_TRUE(Logged("Unable to unlock item due to error reaching playfab, or an error with playfab. "));
    // The local field is set by a successful answer only, so a refusal leaves the item locked.
    EXPECT_FALSE(Game().UserData.Unlocked_Shotgun);
    EXPECT_TRUE(Shown("Continue Button")) << "dismissible";

    const std::size_t sent = Sent();
    ASSERT_TRUE(Click("Retry Button"));
    EXPECT_EQ(Sent(), sent + 1);
    EXPECT_EQ(Last().body["FunctionName"], "PurchaseUnlock");
    EXPECT_EQ(TextOf("Loading Text"), "Unlocking");
}

TEST_F(LockOverlayTest, GunOptionsArePricedAndUnlockedByTheCustomizedGunsLevel) {
    struct Case {
        int unlockLevel;
        int cost;
        bool overlayActive;
    };
    const Case cases[] = {{4, 500, false}, {7, 750, false}, {8, 1000, true}};
    // The gun is at level 7 and the player at 1, so options 4 and 7 can only be open because of
    // the gun's level.
    SetCustomizedGunLevel("M4A1", 7);
    SetPlayerLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlockLevel);
        auto& overlay = MakeOverlay<UI::GunSlotLockOverlay>("Option " + std::to_string(c.unlockLevel));
        overlay.IsAutoUnlockable = true;
        // Switched off first, so the last check shows that the set-up turns it on.
        overlay.UnlockButton->Interactable = false;
        // Called through the base type, so the gun slot's pricing has to be reached by virtual
        // dispatch. The "Glock" argument does not decide the level; the customized M4A1 does.
        static_cast<UI::LockOverlay&>(overlay).SetUnlockAtLevel(c.unlockLevel, "Glock");
        EXPECT_EQ(overlay.UnlockCost, c.cost);
        EXPECT_EQ(overlay.GetGameObject().ActiveSelf(), c.overlayActive);
        EXPECT_EQ(overlay.ButtonText->GetText(), "Unlock Now (" + std::to_string(c.cost) + ")");
        EXPECT_EQ(overlay.UnlockText->GetText(), "Unlocks at level " + std::to_string(c.unlockLevel));
        EXPECT_TRUE(overlay.UnlockButton->Interactable);
    }
}

// Neither the level 8 nor a label arrives: the two-argument call has an effect only in the gun
// slot overlay.
TEST_F(LockOverlayTest, TheBaseOverlayIgnoresTheGunSlotSetUp) {
    SetPlayerLevel(1);
    UI::LockOverlay& overlay = MakeOverlay();
    overlay.SetUnlockAtLevel(8, "M4A1");
    EXPECT_EQ(overlay.RequiredLevelOrAutoUnlockLevel, 30);
    EXPECT_EQ(overlay.ButtonText->GetText(), "");
}

TEST_F(LockOverlayTest, OnlyTheSkinOverlaySendsItsPurchaseAsASkin) {
    Game().Currency = 2000;
    struct Case {
        const char* name;
        bool skin;
    };
    for (const Case c : {Case{"plain", false}, Case{"skin", true}}) {
        SCOPED_TRACE(c.name);
        UI::LockOverlay& overlay =
            c.skin ? MakeOverlay<UI::SkinLockOverlay>(c.name) : MakeOverlay<UI::LockOverlay>(c.name);
        overlay.UnlockItem = "M4A1_Golden";
        overlay.Unlock();
        ASSERT_EQ(Last().body["FunctionName"], "PurchaseUnlock");
        // A body without the key reads as false, so the plain overlay may leave it out.
        EXPECT_EQ(Last().body["FunctionParameter"].value("isSkinUnlock", false), c.skin);
        // The refusal puts an error page on the stack; popping it lets the next pass start from
        // the same page.
        Fail("stop");
        Menu().PopPage();
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
