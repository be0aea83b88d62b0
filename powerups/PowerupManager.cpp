/*
 * Prepares the equipped power-ups when the level is created and hands them out when a button is
 * used. OnCreate drops unequipped entries, builds a pool for each entry left where it can, and
 * removes the buttons of unequipped power-ups; OnStart may then give each player a permanent
 * effect. UsePowerup finds a pool by name, places its object at the first player, scales it if it
 * is a grenade and raises the event. Pools and m_PoolNames are matched by index, so they must
 * change together.
 */
#include "powerups/PowerupManager.h"

#include <algorithm>
#include <cmath>

#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Player.h"
#include "powerups/Powerup.h"
#include "powerups/PowerupButton.h"
#include "powerups/PowerupRoundSource.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& PowerupManager::PickupPowerupHolder::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<PickupPowerupHolder>("PowerupManager::PickupPowerupHolder", [](auto& t) {
            t.Field("Powerup", &PickupPowerupHolder::Powerup)
                .Field("SpawnPrefab", &PickupPowerupHolder::SpawnPrefab);
        });
    return type;
}

const engine::TypeInfo& PowerupManager::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PowerupManager, engine::Component>("PowerupManager", [](auto& t) {
            t.Field("Powerups", &PowerupManager::Powerups)
                .Field("UIPowerups", &PowerupManager::UIPowerups)
                .Field("Spawner", &PowerupManager::Spawner)
                .Field("RoundSpawner", &PowerupManager::RoundSpawner)
                .Field("AlwaysGrantPlayerPowerup", &PowerupManager::AlwaysGrantPlayerPowerup)
                .Field("PermanentPowerup", &PowerupManager::PermanentPowerup);
        });
    return type;
}

// RoundSpawner wins when both sources are set. The result can be null, and the callers handle
// that.
PowerupRoundSource* PowerupManager::Round() const {
    return RoundSpawner ? RoundSpawner.Get() : Spawner.Get();
}

void PowerupManager::OnCreate() {
    // Filtering comes first so that no pool is created for a power-up the player cannot use.
    std::erase_if(Powerups, [](const PickupPowerupHolder& holder) {
        return !holder.Powerup || !Utility::Utils::IsEquipped(holder.Powerup->Name);
    });
    for (const PickupPowerupHolder& holder : Powerups) {
        engine::Template source = GetWorld().Assets().LoadTemplate(holder.SpawnPrefab);
        const std::string name = Guns::TemplateRootName(source);
        engine::ObjectPool* pool =
            Guns::GetOrCreatePrefabPool(GetWorld(), holder.SpawnPrefab, POOL_SIZE, name + " Pool");
        // Skipping before either push keeps the two lists the same length; a name without its pool
        // would shift each later match by one.
        if (!pool)
            continue;
        Pools.emplace_back(pool);
        m_PoolNames.push_back(name);
    }
    for (const auto& button : UIPowerups) {
        // Destroys the button's whole object, not just the component, so nothing of it stays on
        // screen.
        if (button && !Utility::Utils::IsEquipped(button->ButtonPowerupName()))
            GetWorld().Destroy(button->GetGameObject());
    }
}

void PowerupManager::OnStart() {
    PowerupRoundSource* round = Round();
    if (!AlwaysGrantPlayerPowerup || !round)
        return;
    engine::Template source = GetWorld().Assets().LoadTemplate(PermanentPowerup);
    if (!source)
        return;
    for (Player* player : round->PowerupPlayers()) {
        engine::Handle<Player> receiver(player);
        GetWorld().Instantiate(source, nullptr, [receiver](engine::GameObject& root) {
            if (Powerup* effect = root.GetComponentInChildren<Powerup>(true)) {
                // Duration and receiver are set in the creation callback because the effect
                // registers its end time when it starts; a later change would not reach that end
                // time.
                effect->Duration = PERMANENT_DURATION;
                effect->Player = receiver;
            }
        });
    }
}

engine::GameObject* PowerupManager::TakeFromPools(const std::string& name, const engine::Vec3& position) {
    for (std::size_t index = 0; index < Pools.size(); ++index) {
        engine::ObjectPool* pool = Pools[index].Get();
        if (!pool || m_PoolNames[index] != name)
            continue;
        // A pool that yields nothing does not end the search, as a later pool may have the same
        // name.
        if (engine::GameObject* object = pool->NextFree(position, engine::math::kIdentity))
            return object;
    }
    return nullptr;
}

// PowerupName is compared with the root name of the pool's template, not with the configuration's
// Name used for the equipped test. Without a round, a player or a body, the object is placed at
// the origin and its Player may be null.
void PowerupManager::UsePowerup(const std::string& PowerupName) {
    PowerupRoundSource* round = Round();
    std::vector<Player*> players = round ? round->PowerupPlayers() : std::vector<Player*>{};
    Player* first = players.empty() ? nullptr : players.front();
    const engine::GameObject* body = first ? first->PlayerObject.Get() : nullptr;
    const engine::Vec3 at = body ? body->GetTransform().Position() : engine::Vec3(0);
    engine::GameObject* object = TakeFromPools(PowerupName, at);
    if (!object)
        return;
    PowerupGameObject = object;
    if (Powerup* effect = object->GetComponent<Powerup>())
        effect->Player = first;
    if (PowerupName == "Grenade")
        ScaleGrenade(*object);
    // Raised last, when the object has its receiver and its scaled damage, and not at all if no
    // object was taken.
    if (!OnSpawnPowerup.IsEmpty())
        OnSpawnPowerup.Invoke(PowerupName);
}

void PowerupManager::ScaleGrenade(engine::GameObject& grenade) {
    PowerupRoundSource* round = Round();
    const float health = round ? round->CurrentHealthMultiplier() : 1.0f;
    // Half the health multiplier, rounded up and never under 1: a multiplier of 1 gives 1, 3 gives
    // 2 (1.5 rounded up) and 5 gives 3, so a Damage of 150 becomes 150, 300 or 450.
    const int factor = static_cast<int>(std::ceil(std::max(health, 2.0f) * 0.5f));
    // The grenade's own Damage field, through its field table.
    Powerup* effect = grenade.GetComponent<Powerup>();
    // The lookup avoids a dependency on the grenade class; with no effect or no int field of that
    // name, nothing is scaled. The product is written in place, so repeated uses do not compound
    // only because the grenade restores its damage on going back to its pool.
    if (int* damage = effect ? effect->Type().Find(effect->FieldObject(), "Damage").As<int>() : nullptr)
        *damage *= factor;
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
