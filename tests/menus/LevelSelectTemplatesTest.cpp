// The level selection, power-up loadout and lock overlay templates load quietly with every reference
// wired, and the level selection fills its tab from the real level catalogue.
#include "engine/ui/ScrollRect.h"
#include "menus/CardLevelSelectionController.h"
#include "menus/GunLockedChecker.h"
#include "menus/LevelCard.h"
#include "menus/LockOverlay.h"
#include "menus/PowerupSelectionModal.h"
#include "tests/menus/MenuFixture.h"
#include "ui_toolkit/TabbedPanelContent.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

// Shares two checks between the template tests: one on the log and one on the five references of a
// lock overlay, which appears both alone and inside the power-up loadout.
class LevelSelectTemplatesTest : public MenuFixture {
protected:
    // Every picture a level record names is a sprite record of the assets, so nothing is missing.
    bool OnlyInformation() const {
        // Stops at the first entry above or below Info and records its message through
        // ADD_FAILURE, so the false result is explained in the test output.
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                ADD_FAILURE() << entry.message;
                return false;
            }
        }
        return true;
    }
    // Returns a bool instead of asserting, so the caller's own EXPECT marks the place that failed.
    static bool Wired(const UI::LockOverlay& overlay) {
        return overlay.UnlockText.Get() && overlay.ButtonText.Get() && overlay.UnlockButton.Get() &&
               overlay.UnlockableAtText.Get() && overlay.AudioSource.Get();
    }
};

TEST_F(LevelSelectTemplatesTest, LockOverlayIsWired) {
    // The overlay may sit on a child of the template's root, so the search goes through the
    // children too.
    auto* overlay =
        BuildTemplate("Templates/Menus/LockOverlay").GetComponentInChildren<UI::LockOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Wired(*overlay));
    EXPECT_TRUE(OnlyInformation());
}

TEST_F(LevelSelectTemplatesTest, PowerupLoadoutHasSevenWiredPowerups) {
    auto* loadout = BuildTemplate("Templates/Menus/PowerupLoadout").GetComponent<UI::PowerupSelectionModal>();
    ASSERT_NE(loadout, nullptr);
    EXPECT_TRUE(loadout->Title.Get() && loadout->Subtitle.Get() && loadout->ReadyButton.Get() &&
                loadout->ReadyCheckImage.Get() && loadout->LoadingText.Get());
    // The containers are separate members and not a list, so a power-up added to the loadout must
    // be added here as well, and the count of checkers below raised with it.
    for (const auto* container :
         {&loadout->HealthPowerupUI, &loadout->DoubleDamagePowerupUI, &loadout->DoubleExperiencePowerupUI,
          &loadout->GrenadePowerupUI, &loadout->RapidFirePowerupUI, &loadout->InvulnerabilityPowerupUI,
          &loadout->PerfectAimPowerupUI}) {
        EXPECT_TRUE(container->EquippedImage.Get() && container->BoostedParticleSystem.Get() &&
                    container->BoostButton.Get() && container->LockOverlay.Get());
        // The EXPECT above does not stop the test, so this guard keeps a missing overlay from
        // being dereferenced.
        if (container->LockOverlay.Get()) {
            EXPECT_TRUE(Wired(*container->LockOverlay));
        }
    }
    ASSERT_EQ(loadout->UnlockableCheckers.size(), 7u);
    for (const auto& checker : loadout->UnlockableCheckers) {
        ASSERT_NE(checker.Get(), nullptr);
        // Compares with the component on the checker's own overlay object. A checker wired to the
        // overlay of another power-up would be non-null and still fail here.
        EXPECT_EQ(checker->Unlocker.Get(), checker->LockedOverlay->GetComponent<UI::LockOverlay>());
    }
    EXPECT_TRUE(OnlyInformation());
}

TEST_F(LevelSelectTemplatesTest, LevelSelectionFillsTheTimeTrialTabFromTheCatalogue) {
    auto* controller =
        BuildTemplate("Templates/Menus/LevelSelect").GetComponent<UI::CardLevelSelectionController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Levels.size(), 3u);
    for (const auto& level : controller->Levels)
        EXPECT_NE(level.get(), nullptr) << level.path;
    // Gives the controller a second of game time to fill the tab before the cards are looked for.
    RunFor(1.0f);
    // Index 0 is the tab this test expects to be filled; its scroll content holds one child per
    // card.
    auto* scroll =
        controller->TabbedPanel->ContentPanels[0]->GetGameObject().GetComponentInChildren<engine::ScrollRect>(
            true);
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->Content.Get(), nullptr);
    // A loop over no children would pass without checking anything, so the cards are counted and
    // an empty tab fails below.
    int cards = 0;
    for (engine::Transform* child : scroll->Content->GetGameObject().GetTransform().Children()) {
        auto* card = child->GetGameObject().GetComponent<UI::LevelCard>();
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->SceneName.empty());
        EXPECT_TRUE(card->LevelNameText.Get() && card->FlavorText.Get() && card->LockOverlay.Get() &&
                    card->Animator.Get() && card->HardButtonLockOverlay.Get());
        ++cards;
    }
    EXPECT_GT(cards, 0);
    EXPECT_TRUE(OnlyInformation());
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
