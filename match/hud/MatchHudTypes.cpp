#include "match/hud/MatchHudTypes.h"

#include "engine/base/FieldTable.h"
#include "match/hud/GrenadeUIDisabler.h"
#include "match/hud/SimpleHUD.h"
#include "match/hud/UsePowerupUI.h"

namespace QuarnSoftware::Dunmarch {

void RegisterMatchHudTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<UI::UsePowerupUI>();
    registry.Add<UI::GrenadeUIDisabler>();
    registry.Add<UI::SimpleHUD>();
}

}  // namespace QuarnSoftware::Dunmarch
