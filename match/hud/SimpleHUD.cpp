/*
 * Registers the four references of the display under their field names and does nothing else with
 * them.
 */
#include "match/hud/SimpleHUD.h"

#include "match/NavMeshAgentSpawner.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& SimpleHUD::StaticType() {
    using S = SimpleHUD;
    // Built on the first call and kept for the life of the program, so every caller gets the same
    // description object.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<S, engine::Component>("SimpleHUD", [](auto& t) {
            t.Field("Spawner", &S::Spawner)
                .Field("Health", &S::Health)
                .Field("AgentSpawner", &S::AgentSpawner)
                .Field("Player", &S::Player);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::UI
