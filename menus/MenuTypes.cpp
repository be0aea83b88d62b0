/*
 * Hands the menu components to the engine's global type registry in one pass, one Add call per
 * type. The descriptions themselves live with the classes: each StaticType, as in MenuWidgets.cpp,
 * builds a static record of the fields and methods exposed by name. This function only decides
 * which types are entered, so a new menu component needs both its header above and its own line
 * below. It keeps no state and has no guard against a second call, which would run each Add again.
 */
#include "menus/MenuTypes.h"

#include "engine/base/FieldTable.h"
#include "menus/AssignmentUI.h"
#include "menus/BuildScriptableObject.h"
#include "menus/BuildVersionShower.h"
#include "menus/ButtonClickSoundPlayer.h"
#include "menus/BuyMoreCurrencyModal.h"
#include "menus/CardLevelSelectionController.h"
#include "menus/ChallengeController.h"
#include "menus/ChallengeLevelCard.h"
#include "menus/ChallengeLevelSelectOption.h"
#include "menus/CurrencyDisplay.h"
#include "menus/CurrencyStairProvider.h"
#include "menus/CustomizationOption.h"
#include "menus/CustomizationSlot.h"
#include "menus/CustomizeGunMenu.h"
#include "menus/CustomizeGunsMenu.h"
#include "menus/CustomizePowerupsMenu.h"
#include "menus/DailyAssignmentManager.h"
#include "menus/DisplayNameSetter.h"
#include "menus/ErrorPage.h"
#include "menus/FeedbackController.h"
#include "menus/GunCard.h"
#include "menus/GunLockedChecker.h"
#include "menus/GunStatsProgressBars.h"
#include "menus/IconProvider.h"
#include "menus/Leaderboard.h"
#include "menus/LeaderboardButton.h"
#include "menus/LeaderboardDetails.h"
#include "menus/LeaderboardEntry.h"
#include "menus/LeaderboardRewardModal.h"
#include "menus/LevelCard.h"
#include "menus/LevelSelectTouchController.h"
#include "menus/LevelSelectionController.h"
#include "menus/LoadingAnimator.h"
#include "menus/LockOverlay.h"
#include "menus/MainMenu2.h"
#include "menus/MenuWidgets.h"
#include "menus/MobileSettings.h"
#include "menus/NewsDisplayer.h"
#include "menus/PlayerLevelIconDisplayer.h"
#include "menus/PlayerLevelProgressIndicator.h"
#include "menus/PowerupSelectionModal.h"
#include "menus/ProfilePage.h"
#include "menus/ProfileStat.h"
#include "menus/ReviewPrompter.h"
#include "menus/SceneButtonBindings.h"
#include "menus/SkinOption.h"
#include "menus/SkinsPanel.h"
#include "menus/TutorialController.h"
#include "menus/TutorialGunStepHelper.h"
#include "menus/TutorialPopup.h"

namespace QuarnSoftware::Dunmarch {

// Names are looked up from inside QuarnSoftware::Dunmarch, so UI:: means Dunmarch::UI and hides
// the toolkit's QuarnSoftware::UI. For example, UI::MainMenu2 is
// QuarnSoftware::Dunmarch::UI::MainMenu2. Moving this function to another namespace would change
// what these short names refer to.
void RegisterMenuTypes() {
    // Bound by reference so that the entries land in the global registry itself; plain auto would
    // ask for a separate copy.
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<BuildScriptableObject>();
    registry.Add<UI::MainMenu2>();
    registry.Add<UI::ErrorPage>();
    registry.Add<UI::BuyMoreCurrencyModal>();
    registry.Add<UI::BuildVersionShower>();
    registry.Add<UI::IconProvider>();
    registry.Add<UI::CurrencyStairProvider>();
    registry.Add<UI::CurrencyDisplay>();
    registry.Add<UI::PlayerLevelIconDisplayer>();
    registry.Add<UI::PlayerLevelProgressIndicator>();
    // Mobile::UI is a namespace of its own beside Dunmarch::UI, so the longer qualifier is
    // required here.
    registry.Add<Mobile::UI::MobileSettings>();
    registry.Add<UI::ButtonClickSoundPlayer>();
    // This type and NonMobileEventDisabler, SetToZeroRectTransform and VisibilityToggler below
    // share the header MenuWidgets.h, so there is not one include for each entry.
    registry.Add<UI::ExitGameButton>();
    registry.Add<UI::LoadingAnimator>();
    registry.Add<UI::NonMobileEventDisabler>();
    registry.Add<UI::SetToZeroRectTransform>();
    registry.Add<UI::VisibilityToggler>();
    registry.Add<UI::ButtonClickAction>();
    registry.Add<UI::PagePusher>();
    registry.Add<UI::LockOverlay>();
    registry.Add<UI::SkinLockOverlay>();
    registry.Add<UI::GunSlotLockOverlay>();
    registry.Add<UI::GunLockedChecker>();
    registry.Add<UI::SkinUnlockedChecker>();
    registry.Add<UI::PowerupSelectionModal>();
    registry.Add<UI::CustomizePowerupsMenu>();
    registry.Add<UI::LevelCard>();
    registry.Add<UI::CardLevelSelectionController>();
    registry.Add<UI::Leaderboard>();
    registry.Add<UI::LeaderboardEntry>();
    registry.Add<UI::LeaderboardDetails>();
    registry.Add<UI::LeaderboardButton>();
    registry.Add<UI::LeaderboardRewardModal>();
    registry.Add<UI::SelectLevelOption>();
    registry.Add<UI::Location>();
    registry.Add<UI::LevelSelectionController>();
    registry.Add<UI::MapSelectable>();
    registry.Add<UI::LevelSelectTouchController>();
    registry.Add<UI::ChallengeController>();
    registry.Add<UI::ChallengeLevelSelectOption>();
    registry.Add<UI::ChallengeLevelCard>();
    registry.Add<UI::AssignmentUI>();
    registry.Add<UI::DailyAssignmentManager>();
    registry.Add<UI::NewsDisplayer>();
    registry.Add<Social::ReviewPrompter>();
    registry.Add<UI::FeedbackController>();
    registry.Add<UI::ProfilePage>();
    registry.Add<UI::ProfileStat>();
    registry.Add<UI::PaidNameChanger>();
    registry.Add<UI::TutorialNameSetter>();
    // Guns::UI is likewise separate from Dunmarch::UI; shortening these two names to UI:: would
    // look in the wrong namespace.
    registry.Add<Guns::UI::GunStatsProgressBars>();
    registry.Add<Guns::UI::GunCard>();
    registry.Add<UI::CustomizeGunsMenu>();
    registry.Add<UI::CustomizationOption>();
    registry.Add<UI::CustomizationSlot>();
    registry.Add<UI::SkinOption>();
    registry.Add<UI::SkinsPanel>();
    registry.Add<UI::CustomizeGunMenu>();
    // The tutorial types sit in Dunmarch::Tutorial, outside the UI namespace, although MainMenu2
    // holds a handle to the controller.
    registry.Add<Tutorial::TutorialController>();
    registry.Add<Tutorial::TutorialPopup>();
    registry.Add<Tutorial::TutorialGunStepHelper>();
    registry.Add<Tutorial::TutorialMoveStep>();
}

}  // namespace QuarnSoftware::Dunmarch
