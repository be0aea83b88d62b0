/*
 * Registers the component classes of a match with the engine's global type registry, one Add call
 * per class. Nothing else happens here and no state is kept, so a new match component needs only
 * its header included and its own Add line in the function.
 */
#include "match/MatchTypes.h"

#include "engine/base/FieldTable.h"
#include "match/AmbientAudioSoundPlayer.h"
#include "match/BossSpawner.h"
#include "match/FadeTextInOut.h"
#include "match/FloatingDamage.h"
#include "match/GameStateMusicPlayer.h"
#include "match/HealthSpawner.h"
#include "match/InGameUI.h"
#include "match/MultiKillBonusHUD.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/PointManager.h"
#include "match/RandomObjectSpawner.h"
#include "match/RoundCollaborators.h"
#include "match/RoundSpawner.h"
#include "match/RoundSpawnerPowerupSource.h"

namespace QuarnSoftware::Dunmarch {

void RegisterMatchTypes() {
    // Bound as a reference so that the calls below reach the one shared registry; a copy would be
    // filled and then dropped when the function returns.
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    registry.Add<BossWaveSpawner>();
    registry.Add<BossSpawner>();
    registry.Add<RoundHealthPickups>();
    registry.Add<MatchEndScreen>();
    registry.Add<ExtraLifeOffer>();
    registry.Add<RoundSpawner>();
    registry.Add<RoundSpawnerPowerupSource>();
    registry.Add<AI::NavMeshAgentSpawner>();
    registry.Add<PointManager>();
    registry.Add<UI::FadeTextInOut>();
    registry.Add<UI::FloatingDamage>();
    registry.Add<UI::InGameUI>();
    registry.Add<UI::MultiKillBonusHUD>();
    registry.Add<HealthSpawner>();
    registry.Add<RandomObjectSpawner>();
    registry.Add<Audio::GameStateMusicPlayer>();
    registry.Add<AmbientAudioSoundPlayer>();
}

}  // namespace QuarnSoftware::Dunmarch
