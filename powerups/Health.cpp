/*
 * Heals the player in small ticks from a coroutine while a pooled visual hangs on the player's
 * body. Act checks the player, clears the previous use's visual if its hide is still pending,
 * starts Heal and then shows the new visual. Heal plans once with PlanHealing, applies HealTick
 * until the plan is done, then stops the visual and deactivates its own object. The Healing record
 * belongs to one run, while ParticleSystemInstance is shared with the base class's delayed hide.
 */
#include "powerups/Health.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Powerups {

namespace {

constexpr int kBoost = 2;
// The pool starts empty and grows on demand.
constexpr int kVisualPoolSize = 0;

}  // namespace

const engine::TypeInfo& Health::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Health, ReusablePowerup>("Health", [](auto& t) {
            t.Field("HealingAmount", &Health::HealingAmount)
                .Field("LevelMultiplier", &Health::LevelMultiplier)
                .Field("Level", &Health::Level)
                .Field("HealthParticleSystem", &Health::HealthParticleSystem)
                .Field("HealTime", &Health::HealTime)
                .Field("TickRate", &Health::TickRate)
                .Field("Rotation", &Health::Rotation);
        });
    return type;
}

void Health::OnCreate() {
    Pool = Guns::GetOrCreatePrefabPool(GetWorld(), HealthParticleSystem, kVisualPoolSize, VISUAL_POOL_NAME);
    SpawnRotation = engine::math::Euler(Rotation);
    // The boost is applied at creation, not in Act, so a reused object keeps its doubled values
    // and is not doubled again: a HealingAmount of 100 becomes 200, a HealTime of 1.5 becomes 3.
    if (Utility::Utils::IsBoosted(Utility::Constants::HEALTH_POWERUP)) {
        HealingAmount *= kBoost;
        HealTime *= static_cast<float>(kBoost);
    }
}

void Health::Act() {
    Dunmarch::Player* player = Player.Get();
    PlayerHealth* health = player ? player->Health.Get() : nullptr;
    if (!health) {
        engine::Log::Error("No player to heal!");
        return;
    }
    StartTime = GetWorld().Time().Now();
    if (health->CurrentHealth >= health->MaxHealth)
        return;
    HideEarlierVisual();
    StartRoutine(Heal(health));
    if (engine::GameObject* body = player->PlayerObject.Get(); body && !HealthParticleSystem.empty())
        ShowVisual(*body);
}

void Health::HideEarlierVisual() {
    // A reuse within ParticleSystemDestroyDelay of the last run: that run's visual goes now, so the
    // pending hide cannot take the new one.
    if (!IsInvoking(DO_DISABLE_PARTICLE_SYSTEM_METHOD_NAME))
        return;
    CancelInvoke(DO_DISABLE_PARTICLE_SYSTEM_METHOD_NAME);
    DoDisableParticleSystem();
    ParticleSystemInstance.Reset();
}

void Health::ShowVisual(engine::GameObject& body) {
    engine::ObjectPool* pool = Pool.Get();
    engine::Transform& bodyTransform = body.GetTransform();
    engine::GameObject* visual = pool ? pool->NextFree(bodyTransform.Position(), SpawnRotation) : nullptr;
    if (!visual) {
        engine::Log::Error(std::string("Could not Create Health Effect from pool: ") +
                           (pool ? pool->PoolName() : "null"));
        return;
    }
    visual->GetTransform().SetParent(&bodyTransform, true);
    ParticleSystemInstance = visual;
}

Health::Healing Health::PlanHealing(const PlayerHealth& health) const {
    Healing healing;
    const int missing = health.MaxHealth - health.CurrentHealth;
    healing.toDo = std::min(HealingAmount, missing);
    healing.leftover = HealingAmount - healing.toDo;
    const float ticks = TickRate * HealTime;
    healing.perTick = std::max(1, static_cast<int>(static_cast<float>(healing.toDo) / ticks));
    healing.tickDelay = ticks / 1000;
    return healing;
}

void Health::HealTick(PlayerHealth& health, Healing& healing) const {
    const int tick = std::min(healing.perTick, healing.toDo - healing.done);
    health.AddHealth(tick);
    healing.done += tick;
    if (health.CurrentHealth >= health.MaxHealth) {
        health.CurrentHealth = health.MaxHealth;
        healing.done = healing.toDo;
    }
    // Hurt during the run: the leftover joins the healing. It is used up by joining, so one power-up
    // never heals more than HealingAmount in all.
    if (healing.leftover > 0 && healing.toDo + health.CurrentHealth < health.MaxHealth) {
        healing.toDo += healing.leftover;
        healing.leftover = 0;
    }
}

engine::Routine Health::Heal(engine::Handle<PlayerHealth> target) {
    const PlayerHealth* start = target.Get();
    Healing healing = PlanHealing(*start);
    for (;;) {
        // Resolved again after each wait, because the player's health may be gone by then and a
        // raw pointer kept across the co_await could dangle.
        PlayerHealth* health = target.Get();
        if (!health || healing.done >= healing.toDo)
            break;
        if (!Utility::GlobalGameVariables::Instance().IsPaused)
            HealTick(*health, healing);
        co_await engine::wait::Seconds{healing.tickDelay};
    }
    DisableParticleSystem();
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
