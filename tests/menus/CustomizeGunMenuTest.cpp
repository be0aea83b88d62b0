/*
 * Opens the real page template for a Glock with three slots and three skins and checks what the
 * page shows, sends and stores. Data goes from Game() and the published gun into the page during
 * Setup, and choices go back into the gun, into Game().UserData and to the backend. OpenPage
 * therefore comes after a test's own changes to the game state, except where the test is about a
 * later change. Slots and skins report to the page and its panels through events, which is how the
 * accordion, the stat bars and the rebuilt skin list stay in step.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "menus/CustomizeGunMenu.h"
#include "tests/menus/CustomizationFixture.h"
#include "weapons/NumericModifierScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Model::Guns::SlotType;
using UI::CustomizationSlot;
using UI::CustomizeGunMenu;
using UI::SkinOption;

class CustomizeGunMenuTest : public CustomizationFixture {
protected:
    void SetUp() override {
        CustomizationFixture::SetUp();
        glock = MakeGun("Glock");
        // The order of these calls decides which header gets which slot: Accuracy goes to Slot1,
        // AmmoType to Slot2 and FireMode to Slot3. No ammo option is marked as equipped, so that
        // slot has to fall back on its first one.
        AddSlot(glock, SlotType::Accuracy, {{"Standard"}, {"Laser Sight", 2, true}});
        AddSlot(glock, SlotType::AmmoType, {{"Standard"}, {"Hollow Point", 3}});
        AddSlot(glock, SlotType::FireMode, {{"Standard", 0, true}, {"Burst", 4}});
        // Tiers 0, 1 and 2 are added in row order, so a skin's row index is also its tier.
        // "Standard" can be chosen at gun level 1, while the other two start locked.
        AddSkin(glock, "Standard", 0, 0, true);
        AddSkin(glock, "Golden", 1, 10);
        AddSkin(glock, "Pumpkin", 2, 20);
        Publish({glock});
        AddGunIcon("Glock");
        // Setup takes the gun from here, so it must be set before OpenPage.
        Game().CustomizeGun = "Glock";
    }
    // The page template under the canvas, started.
    CustomizeGunMenu& OpenPage() {
        engine::GameObject* object = world.Instantiate(
            world.Assets().LoadTemplate("Templates/Menus/CustomizationPage"), &canvasObject.GetTransform());
        EXPECT_NE(object, nullptr);
        // The page's components start in this frame; Setup is called once they have.
        Frames(1);
        CustomizeGunMenu* page = object->GetComponent<CustomizeGunMenu>();
        page->Setup();
        return *page;
    }
    // Take the row anew after an unlock: the panel rebuilds its list then, and a reference from
    // before may no longer be the row at this index.
    static SkinOption& SkinRow(CustomizeGunMenu& page, int index) {
        return *page.SkinPanel->ActiveSkinOptions.at(index);
    }
    // Looks at the image that marks the chosen skin, not at the stored choice, so a test can check
    // the two separately.
    static bool Marked(SkinOption& row) {
        return row.LockedChecker->SelectedImage->GetGameObject().ActiveSelf();
    }

    Gun glock;
};

TEST_F(CustomizeGunMenuTest, SetupFillsThePageForTheGunToCustomize) {
    CustomizeGunMenu& page = OpenPage();

    EXPECT_EQ(page.Gun, "Glock");
    EXPECT_EQ(page.Title->GetText(), "Glock Customization");
    EXPECT_EQ(page.GunImage->GetSprite().path, "sprites/Glock");
    EXPECT_EQ(page.LevelProgressBar->LevelText->GetText(), "1");
    EXPECT_EQ(page.Slot1->EquippedText->GetText(), "Laser Sight");
    EXPECT_EQ(page.Slot3->EquippedText->GetText(), "Standard");
    EXPECT_EQ(page.Slot2->CustomizationOptions.size(), 2u);
    EXPECT_EQ(page.SkinPanel->ActiveSkinOptions.size(), 3u);
    EXPECT_EQ(SkinRow(page, 1).TitleText->GetText(), "Golden");
    EXPECT_EQ(SkinRow(page, 1).LockedChecker->Unlockable, "Glock_Golden");
}

TEST_F(CustomizeGunMenuTest, AGunWithoutAnIconIsLogged) {
    // Cleared before the page opens, because Setup is where the icon is looked up.
    icons->GunIcons.clear();
    OpenPage();
    EXPECT_TRUE(Logged("Selected gun \"Glock\" Does not have an icon!"));
}

TEST_F(CustomizeGunMenuTest, UpdatePlayFabSendsEachSlotsChoiceOrItsFirstOption) {
    CustomizeGunMenu& page = OpenPage();

    page.UpdatePlayFab();

    // Slot2 has nothing equipped, so its first option is sent: the update carries a value for all
    // three slots.
    EXPECT_EQ(
        SentUserData(),
        (json{{"Glock_Slot1", "Laser Sight"}, {"Glock_Slot2", "Standard"}, {"Glock_Slot3", "Standard"}}));
    // Without a session the same call ends in a log entry instead of a request.
    Game().AuthenticationContext.reset();
    page.UpdatePlayFab();
    EXPECT_TRUE(Logged("Unable to update gun customization on PlayFab: Not logged into PlayFab!"));
}

TEST_F(CustomizeGunMenuTest, SkinLocksArePricedByTier) {
    CustomizeGunMenu& page = OpenPage();
    struct Case {
        int row;
        int cost;
    };
    for (const Case& c : {Case{0, 500}, Case{1, 1000}, Case{2, 2000}}) {
        SCOPED_TRACE(c.row);
        // The price follows the tier and not the unlock level: 500, 1000 and 2000 for tiers 0, 1
        // and 2. "Standard" has a price too, although it unlocks by itself.
        EXPECT_EQ(SkinRow(page, c.row).LockOverlay->UnlockCost, c.cost);
        EXPECT_EQ(SkinRow(page, c.row).LockOverlay->UnlockItem,
                  "Glock_" + SkinRow(page, c.row).TitleText->GetText());
    }
}

TEST_F(CustomizeGunMenuTest, ChoosingASkinSendsItEquipsItAndMarksOnlyItsRow) {
    // Another skin is chosen beforehand, so the test sees the mark move and not just appear.
    Game().UserData.Glock_Skin = "Golden";
    CustomizeGunMenu& page = OpenPage();
    EXPECT_TRUE(Marked(SkinRow(page, 1)));

    SkinRow(page, 0).Trigger->Raise(engine::EventTriggerType::PointerClick);

    EXPECT_EQ(SentUserData(), (json{{"Glock_Skin", "Standard"}}));
    EXPECT_EQ(Game().UserData.Glock_Skin, "Standard");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Marked(SkinRow(page, i)), i == 0);
    }
}

TEST_F(CustomizeGunMenuTest, TappingALockedSkinChoosesNothing) {
    Game().UserData.Glock_Skin = "Standard";
    CustomizeGunMenu& page = OpenPage();
    SkinOption& golden = SkinRow(page, 1);
    ASSERT_TRUE(golden.LockOverlay->GetGameObject().ActiveSelf()) << "Golden needs gun level 10";
    // Counted after the page has opened, so requests made while opening it don't matter.
    const std::size_t sent = Sent();

    golden.Trigger->Raise(engine::EventTriggerType::PointerClick);

    EXPECT_EQ(Sent(), sent) << "nothing is sent for a locked skin";
    EXPECT_EQ(Game().UserData.Glock_Skin, "Standard");
    EXPECT_TRUE(Marked(SkinRow(page, 0)));
    EXPECT_FALSE(Marked(golden));

    // The flag has to be set before OnPostUnlock, which rebuilds the rows from the user data; the
    // tap then goes to a freshly fetched row.
    Game().UserData.Glock_Unlocked_Golden = true;
    page.SkinPanel->OnPostUnlock();
    SkinRow(page, 1).Trigger->Raise(engine::EventTriggerType::PointerClick);
    EXPECT_EQ(Game().UserData.Glock_Skin, "Golden") << "once unlocked it can be chosen";
}

TEST_F(CustomizeGunMenuTest, SlotHeadersActAsAnAccordion) {
    CustomizeGunMenu& page = OpenPage();
    CustomizationSlot* slots[] = {page.Slot1.Get(), page.Slot2.Get(), page.Slot3.Get()};
    auto highlighted = [&](int index) {
        return slots[index]->Background->GetColor() == slots[index]->SelectedColor;
    };

    slots[0]->OnPointerClick();
    EXPECT_EQ(page.ActiveSlot.Get(), slots[0]);
    EXPECT_TRUE(highlighted(0));

    // Its rows are shown now, so this tap waits for their fade-out before unfolding again.
    slots[0]->OnPointerClick();
    // A second tap on the open header closes it in the page's eyes at once, even though its unfold
    // is still pending.
    EXPECT_EQ(page.ActiveSlot.Get(), nullptr);
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(slots[0]->IsInvoking(CustomizationSlot::POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME));

    slots[1]->OnPointerClick();
    EXPECT_EQ(page.ActiveSlot.Get(), slots[1]);
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(slots[0]->IsInvoking(CustomizationSlot::POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME))
        << "another header's tap cancels the pending unfold";
}

TEST_F(CustomizeGunMenuTest, ChoosingAnOptionRefreshesTheStatBars) {
    auto damage = std::make_shared<Guns::Modifiers::NumericModifierScriptableObject>();
    damage->Attribute = "Damage";
    // The gun shows 13 damage without the modifier, so the option brings it to 13 + 62 = 75. The
    // bar is full at 150, and its fill goes from about 0.087 to 0.5.
    damage->Offset = 62;
    damage->RoundToInt = true;
    // Index 1 in both lists is "Hollow Point" in the ammo slot, the option that Slot2 selects
    // below.
    glock->CustomizationOptions[1].Options[1]->Modifiers.push_back(damage);
    Game().PlayerStats.GlockExperience = 1000000;
    CustomizeGunMenu& page = OpenPage();
    RunFor(1);
    EXPECT_NEAR(page.ProgressBars->DamageProgressBar->Fill(), 13.0f / 150, 1e-4f);

    page.Slot2->SelectGunSlot("Glock", 1);
    RunFor(1);

    EXPECT_NEAR(page.ProgressBars->DamageProgressBar->Fill(), 75.0f / 150, 1e-4f);
}

TEST_F(CustomizeGunMenuTest, UnlockingASkinRebuildsTheList) {
    CustomizeGunMenu& page = OpenPage();
    SkinOption* before = &SkinRow(page, 1);
    EXPECT_TRUE(before->LockedChecker->LockedOverlay->ActiveSelf());
    int sceneListRuns = 0;
    page.SkinPanel->PostUnlockAction.AddListener([&] { ++sceneListRuns; });

    Game().UserData.Glock_Unlocked_Golden = true;
    before->LockOverlay->PostUnlockAction.Invoke();

    // Still three and not six: the old rows were handed back before the new ones were added.
    ASSERT_EQ(page.SkinPanel->ActiveSkinOptions.size(), 3u);
    SkinOption& golden = SkinRow(page, 1);
    EXPECT_EQ(golden.TitleText->GetText(), "Golden");
    EXPECT_FALSE(golden.LockedChecker->LockedOverlay->ActiveSelf());
    // Listeners set on the panel itself run as well, once for one unlock.
    EXPECT_EQ(sceneListRuns, 1);
}

TEST_F(CustomizeGunMenuTest, LeavingThePageHandsTheRowsBack) {
    CustomizeGunMenu& page = OpenPage();
    // Opens a slot first, so that there is an active slot for leaving the page to clear.
    page.Slot1->OnPointerClick();

    page.OnPopPage();

    EXPECT_TRUE(page.Slot1->CustomizationOptions.empty());
    EXPECT_TRUE(page.SkinPanel->ActiveSkinOptions.empty());
    EXPECT_EQ(page.ActiveSlot.Get(), nullptr);
    // A full count of free rows shows that the panel kept none of them.
    EXPECT_EQ(engine::ObjectPool::Find(world, "Skin Options")->FreeCount(), UI::SkinsPanel::POOL_SIZE);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
