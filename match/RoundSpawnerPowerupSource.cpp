/*
 * Answers the power-ups' questions about the running match from the round controller's live state
 * and caches nothing itself. The handle to that controller is settled once at creation, and both
 * queries give an empty answer while it, or what they read through it, is absent.
 */
#include "match/RoundSpawnerPowerupSource.h"

#include "core/DifficultyMultiplier.h"
#include "engine/core/GameObject.h"
#include "match/PointManager.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& RoundSpawnerPowerupSource::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<RoundSpawnerPowerupSource, Powerups::PowerupRoundSource>(
            "RoundSpawnerPowerupSource",
            [](auto& t) { t.Field("RoundSpawner", &RoundSpawnerPowerupSource::RoundSpawner); });
    return type;
}

void RoundSpawnerPowerupSource::OnCreate() {
    if (RoundSpawner.IsNull())
        RoundSpawner = GetGameObject().GetComponent<Dunmarch::RoundSpawner>();
}

std::vector<Dunmarch::Player*> RoundSpawnerPowerupSource::PowerupPlayers() {
    std::vector<Dunmarch::Player*> players;
    if (!RoundSpawner || !RoundSpawner->Points)
        return players;
    for (const engine::Handle<Dunmarch::Player>& player : RoundSpawner->Points->Players) {
        // Handles whose player is gone are left out, so callers get no null pointers.
        if (player)
            players.push_back(player.Get());
    }
    return players;
}

float RoundSpawnerPowerupSource::CurrentHealthMultiplier() {
    if (!RoundSpawner)
        return 0.0f;
    std::shared_ptr<Model::DifficultyMultiplier> base = RoundSpawner->GetDifficultyMultiplier();
    // Scaled afresh on each call from Level at that moment, so the value does not depend on when
    // ApplyRoundCounts last ran.
    return base ? base->MultiplyByLevel(RoundSpawner->Level)->HealthMultiplier : 0.0f;
}

}  // namespace QuarnSoftware::Dunmarch
