/*
 * Drives one ammo slot of a shotgun through its whole life: rows are built, unfolded by a tap on
 * the header, chosen by a tap on a row and handed back to the pool. SetUp publishes the gun and
 * starts the slot, but leaves it without rows; a test calls SetupShotgun before it touches a row.
 * The slot works on the gun's own option objects, so the tests compare what the rows show with
 * IsEquipped in the gun. Timing is checked by running the world and asking whether a delayed call
 * is still pending.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventTrigger.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/CustomizationSlot.h"
#include "tests/menus/CustomizationFixture.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

using Model::Guns::SlotType;
using UI::CustomizationOption;
using UI::CustomizationSlot;

constexpr float kRowHeight = 120;  // the row template's
// Given to the layout group and used again in the expected height, so the two can't drift apart.
constexpr float kSpacing = 10;

class CustomizationSlotTest : public CustomizationFixture {
protected:
    void SetUp() override {
        CustomizationFixture::SetUp();
        shotgun = MakeGun("Shotgun", 5);
        // The unlock levels are spread around the gun levels used here: at level 1 the last three
        // options are locked. The hyphen in "Dragon-Breath" is there for the check of the unlock
        // item's name.
        AddSlot(shotgun, SlotType::AmmoType,
                {{"Standard", 0, true}, {"Slug", 3}, {"Dragon-Breath", 6}, {"Flechette", 9}});
        Publish({shotgun});
        AddCustomizationIcon("Slug");
        engine::GameObject& options = Make("Options", {0, 0}, {500, 100});
        options.AddComponent<engine::VerticalLayoutGroup>().Spacing = kSpacing;
        optionsParent = options.GetComponent<engine::RectTransform>();
        slot = &MakeSlot("Ammo Slot", 2, SlotType::AmmoType);
        Frames(1);  // the slots start: the shared row pool is made
    }
    // The header is active from the start, so its fields must be filled before the next frame, in
    // which the slot starts.
    CustomizationSlot& MakeSlot(const std::string& name, int index, SlotType type) {
        engine::GameObject& header = Make(name);
        header.AddComponent<engine::Image>();
        auto& created = header.AddComponent<CustomizationSlot>();
        created.Index = index;
        created.SlotType = type;
        created.CustomizationOptionPrefab = "Templates/Menus/CustomizationOption";
        created.OptionsParent = *optionsParent;
        created.IconProvider = *icons;
        created.EquippedText = header.AddComponent<engine::Text>();
        return created;
    }
    void SetupShotgun() { slot->Setup("Shotgun", shotgun->CustomizationOptions[0].Options); }
    // A gun level high enough that every option is unlocked.
    void UnlockEveryOption() { Game().PlayerStats.ShotgunExperience = 1000000; }
    // Needs SetupShotgun first: at() throws while the slot has no rows, for instance after OnPop.
    CustomizationOption& Row(int index) { return *slot->CustomizationOptions.at(index); }
    // Raises the click on the row's own trigger, so the lock and the click sound take part, unlike
    // in a direct call of SelectGunSlot.
    static void Tap(engine::Component& component) {
        component.GetGameObject().GetComponent<engine::EventTrigger>()->Raise(
            engine::EventTriggerType::PointerClick);
    }
    // Reads the gun's data and not the row, so a row that merely looks selected doesn't pass.
    bool Equipped(int index) const { return shotgun->CustomizationOptions[0].Options[index]->IsEquipped; }
    // ActiveSelf ignores the parents, so this is right even for a row that is still hidden.
    static bool LockShown(CustomizationOption& row) { return row.LockOverlay->GetGameObject().ActiveSelf(); }
    int ShownRows() const {
        int shown = 0;
        const engine::Transform& area = optionsParent->GetGameObject().GetTransform();
        for (int i = 0; i < area.ChildCount(); ++i)
            shown += area.GetChild(i)->GetGameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }

    Gun shotgun;
    engine::RectTransform* optionsParent = nullptr;
    CustomizationSlot* slot = nullptr;
};

TEST_F(CustomizationSlotTest, BuildsHiddenRowsWithTheEquippedOptionAndLocks) {
    SetupShotgun();

    ASSERT_EQ(slot->CustomizationOptions.size(), 4u);
    EXPECT_EQ(slot->EquippedText->GetText(), "Standard");
    struct Case {
        int row;
        const char* name;
        bool selected;
        bool locked;
    };
    // Gun level 1: every option above it is locked, except "Standard", which never is.
    const Case cases[] = {
        {0, "Standard", true, false}, {1, "Slug", false, true}, {3, "Flechette", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomizationOption& row = Row(c.row);
        EXPECT_FALSE(row.GetGameObject().ActiveSelf());
        EXPECT_EQ(row.Text->GetText(), c.name);
        EXPECT_EQ(row.IsSelected(), c.selected);
        EXPECT_EQ(LockShown(row), c.locked);
        EXPECT_EQ(row.LockOverlay->UnlockItem, std::string("Shotgun:") + (c.row == 1 ? "Slug" : c.name));
    }
    EXPECT_EQ(Row(1).Icon->GetSprite().path, "sprites/Slug");
    // The unlock item leaves out the hyphen of the option's name, so this row is checked apart
    // from the table.
    EXPECT_EQ(Row(2).LockOverlay->UnlockItem, "Shotgun:DragonBreath");
}

TEST_F(CustomizationSlotTest, ATapWithNothingShownUnfoldsAtOnceOneRowEveryQuarterSecond) {
    SetupShotgun();

    slot->OnPointerClick();

    EXPECT_EQ(ShownRows(), 4);
    // Four rows with their spacing: 4 * (120 + 10) = 520.
    EXPECT_FLOAT_EQ(optionsParent->SizeDelta.y, 4 * (kRowHeight + kSpacing));
    EXPECT_FALSE(Row(0).IsInvoking(CustomizationOption::FADE_IN)) << "the first row fades in at once";
    // Row n fades in n * 0.25 s after the unfold. At 0.24 s row 1 is still pending, at 0.28 s it
    // has run while row 2 waits for 0.5 s, and at 0.78 s row 3, due at 0.75 s, has run too.
    RunFor(0.24f);
    EXPECT_TRUE(Row(1).IsInvoking(CustomizationOption::FADE_IN));
    RunFor(0.04f);
    EXPECT_FALSE(Row(1).IsInvoking(CustomizationOption::FADE_IN));
    EXPECT_TRUE(Row(2).IsInvoking(CustomizationOption::FADE_IN));
    RunFor(0.5f);
    EXPECT_FALSE(Row(3).IsInvoking(CustomizationOption::FADE_IN));
}

TEST_F(CustomizationSlotTest, ATapWhileRowsAreShownUnfoldsAfterTheFadeAndASecondTapRestartsIt) {
    SetupShotgun();
    slot->OnPointerClick();
    // Long enough for the last fade-in, so no call from this first unfold is left to blur the
    // checks below.
    RunFor(1);

    slot->OnPointerClick();
    EXPECT_EQ(ShownRows(), 4) << "the rows stay until their fade-out ends";
    RunFor(0.2f);
    slot->OnPointerClick();
    // An unfold fades the last row in 0.75 s after it; only the second tap's unfold (at 0.533 s) runs.
    RunFor(0.2f);
    // At 0.4 s an uncancelled first unfold, due at about 0.333 s, would have run and left row 3
    // waiting to fade in.
    EXPECT_FALSE(Row(3).IsInvoking(CustomizationOption::FADE_IN)) << "the first pending unfold was cancelled";
    EXPECT_TRUE(slot->IsInvoking(CustomizationSlot::POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME));
    RunFor(0.2f);
    EXPECT_FALSE(slot->IsInvoking(CustomizationSlot::POPULATE_CUSTOMIZATION_OPTIONS_METHOD_NAME));
    EXPECT_TRUE(Row(3).IsInvoking(CustomizationOption::FADE_IN));
}

TEST_F(CustomizationSlotTest, ALockedRowPlaysNothingAndEquipsNothing) {
    SetupShotgun();
    slot->OnPointerClick();
    int selections = 0;
    slot->OnSelectOption.Subscribe([&](CustomizationSlot*) { ++selections; });

    Tap(Row(1));
    Frames(1);

    EXPECT_FALSE(Row(1).AudioSource->Enabled());
    EXPECT_FALSE(Equipped(1));
    EXPECT_TRUE(Equipped(0));
    EXPECT_EQ(selections, 0);
}

TEST_F(CustomizationSlotTest, TwoQuickTapsLeaveOnlyTheSecondChosen) {
    // Comes before SetupShotgun so that the rows are built at a gun level that leaves none of them
    // locked.
    UnlockEveryOption();
    SetupShotgun();
    slot->OnPointerClick();
    int selections = 0;
    slot->OnSelectOption.Subscribe([&](CustomizationSlot* raised) {
        // A choice raises the event with null in place of a slot, so a listener must check before
        // it uses the pointer.
        EXPECT_EQ(raised, nullptr);
        ++selections;
    });

    Tap(Row(1));
    Tap(Row(3));
    EXPECT_TRUE(Row(3).AudioSource->Enabled()) << "the click sound plays";
    RunFor(0.5f);
    EXPECT_FALSE(Row(3).AudioSource->Enabled()) << "and the source is switched off after it";

    // Both taps are reported, although the second choice replaces the first.
    EXPECT_EQ(selections, 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Equipped(i), i == 3);
        EXPECT_EQ(Row(i).IsSelected(), i == 3);
    }
    EXPECT_EQ(slot->EquippedText->GetText(), "Flechette");
}

TEST_F(CustomizationSlotTest, AnUnlockHidesTheLockAndLetsTheRowBeChosen) {
    SetupShotgun();
    slot->OnPointerClick();
    // Stands in for a finished unlock. The gun level stays at 1, below the 6 this option needs, so
    // the tap gets through because of the unlock alone.
    Row(2).LockOverlay->PostUnlockAction.Invoke();

    EXPECT_FALSE(LockShown(Row(2)));
    Tap(Row(2));
    EXPECT_TRUE(Equipped(2));
}

TEST_F(CustomizationSlotTest, AGunMissingFromTheListIsLoggedAndStillReported) {
    SetupShotgun();
    int selections = 0;
    slot->OnSelectOption.Subscribe([&](CustomizationSlot*) { ++selections; });

    slot->SelectGunSlot("Raygun", 1);

    EXPECT_TRUE(
        Logged("Cannot select gun slot for Raygun. Missing on GunHolder. This is a configuration issue."));
    // Listeners are told even though nothing was equipped, so the event is no proof of a change.
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(Equipped(0));
}

TEST_F(CustomizationSlotTest, PoppingHandsEveryRowBack) {
    SetupShotgun();
    engine::ObjectPool* pool = slot->Pool.Get();
    ASSERT_NE(pool, nullptr);
    slot->OnPointerClick();

    slot->OnPop();
    // The second round takes rows again after the first has given its own back; rows kept by OnPop
    // would show as a larger pool or as shown rows.
    SetupShotgun();
    slot->OnPop();

    EXPECT_TRUE(slot->CustomizationOptions.empty());
    EXPECT_EQ(pool->TotalCount(), CustomizationSlot::POOL_SIZE) << "rows are reused, the pool does not grow";
    EXPECT_EQ(ShownRows(), 0);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
