/*
 * Puts the component classes of the match display and the end-of-match screens into the shared
 * type registry, one call for each class. A component added to this folder stays out of that
 * registry until it gets a line here.
 */
#include "match/hud/MatchHudTypes.h"

#include "engine/base/FieldTable.h"
#include "match/hud/Alert.h"
#include "match/hud/AlertManager.h"
#include "match/hud/EndMatchController.h"
#include "match/hud/EndScreenRoles.h"
#include "match/hud/FireworksPlayer.h"
#include "match/hud/GoBackToMainMenu.h"
#include "match/hud/GrenadeUIDisabler.h"
#include "match/hud/LevelUpReward.h"
#include "match/hud/MatchEndServices.h"
#include "match/hud/RoundGradeStar.h"
#include "match/hud/RoundGrader.h"
#include "match/hud/SimpleHUD.h"
#include "match/hud/UsePowerupUI.h"

namespace QuarnSoftware::Dunmarch {

void RegisterMatchHudTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<UI::UsePowerupUI>();
    registry.Add<UI::GrenadeUIDisabler>();
    registry.Add<UI::SimpleHUD>();
    registry.Add<UI::Alert>();
    registry.Add<UI::AlertManager>();
    registry.Add<UI::RoundGradeStar>();
    registry.Add<UI::RoundGrader>();
    // FireworksPlayer lives in the outer namespace, so it takes no UI:: prefix.
    registry.Add<FireworksPlayer>();
    // PlayerLevelBadge has no include under its own name; its declaration arrives through one of
    // the other headers.
    registry.Add<UI::PlayerLevelBadge>();
    registry.Add<UI::MatchEndServices>();
    registry.Add<UI::LevelUpReward>();
    registry.Add<UI::EndMatchController>();
    registry.Add<UI::GoBackToMainMenu>();
}

}  // namespace QuarnSoftware::Dunmarch
