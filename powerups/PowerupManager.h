#pragma once
// The level's power-up management: one pool per equipped power-up for the in-match buttons, the
// permanent power-up a spawn recipe may grant, and the "Activated" event of a used power-up.

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "powerups/PowerupScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Powerups {

class PowerupButton;
class PowerupRoundSource;

class PowerupManager : public engine::Component {
    DUNMARCH_COMPONENT(PowerupManager)
public:
    static constexpr int POOL_SIZE = 3;
    // Lasts the whole match.
    static constexpr float PERMANENT_DURATION = 99999;

    struct PickupPowerupHolder {
        engine::AssetRef<PowerupScriptableObject> Powerup;
        // Template path of the usable object.
        std::string SpawnPrefab;
        static const engine::TypeInfo& StaticType();
    };
    // Name of the power-up used.
    using SpawnPowerupEvent = engine::Event<const std::string&>;

    std::vector<PickupPowerupHolder> Powerups;
    std::vector<engine::Handle<PowerupButton>> UIPowerups;
    engine::Handle<PowerupRoundSource> Spawner;
    SpawnPowerupEvent OnSpawnPowerup;
    // One per kept holder, in the same order.
    std::vector<engine::Handle<engine::ObjectPool>> Pools;
    engine::Handle<PowerupRoundSource> RoundSpawner;
    bool AlwaysGrantPlayerPowerup = false;
    // Template path of the permanent power-up.
    std::string PermanentPowerup;
    engine::Handle<engine::GameObject> PowerupGameObject;

    // Takes the power-up's object from its pool and puts it at the first player's body; nothing (and
    // no event) when no pool of that name yields one.
    void UsePowerup(const std::string& PowerupName);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::GameObject* TakeFromPools(const std::string& name, const engine::Vec3& position);
    void ScaleGrenade(engine::GameObject& grenade);
    PowerupRoundSource* Round() const;

    // Root names of the pools' templates, parallel to Pools.
    std::vector<std::string> m_PoolNames;
};

}  // namespace QuarnSoftware::Dunmarch::Powerups
