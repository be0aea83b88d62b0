/*
 * Runs the shared life of a timed effect, asking the subclass through Kind and VisualTemplate for
 * what differs. Creation fetches the visual pool and settles Duration; starting then uses both to
 * dress the player's body and to register the effect through the kind's member pointer.
 */
#include "powerups/TimedPowerup.h"

#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "powerups/PlayerPowerupManager.h"
#include "weapons/PrefabPool.h"

namespace QuarnSoftware::Dunmarch::Powerups {

const engine::TypeInfo& TimedPowerup::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TimedPowerup, Powerup>("TimedPowerup", [](auto&) {});
    return type;
}

void TimedPowerup::OnCreate() {
    const TimedPowerupKind& kind = Kind();
    Pool = Guns::GetOrCreatePrefabPool(GetWorld(), VisualTemplate(), VISUAL_POOL_SIZE, kind.visualPoolName);
    // Duration is changed in place, so this belongs in the creation hook: with a factor of 1.5, a
    // Duration of 10 becomes 15, and a second pass would make it 22.5.
    if (Utility::Utils::IsBoosted(kind.powerupName))
        Duration *= kind.boostFactor;
}

void TimedPowerup::OnStart() {
    CancelInvoke();
    const TimedPowerupKind& kind = Kind();
    Dunmarch::Player* player = Player.Get();
    if (!player) {
        engine::Log::Error(kind.missingPlayerError);
        return;
    }
    // The visual comes first, so ParticleSystemInstance is already set when the manager receives
    // this object.
    ShowVisual(*player);
    PlayerPowerupManager* manager = player->PowerupManager.Get();
    if (!manager) {
        engine::Log::Warning("Player " + player->GetGameObject().Name() +
                             " has no PlayerPowerupManager for " + kind.powerupName);
        return;
    }
    (manager->*kind.pickup)(Duration, *this);
}

void TimedPowerup::ShowVisual(Dunmarch::Player& player) {
    engine::GameObject* body = player.PlayerObject.Get();
    engine::ObjectPool* pool = Pool.Get();
    // Without a body or a pool just the visual is skipped; OnStart still goes on to register the
    // effect.
    if (!body || !pool)
        return;
    engine::Transform& bodyTransform = body->GetTransform();
    // The body's up direction read as Euler angles in degrees: the visual's designed placement.
    engine::GameObject* visual =
        pool->NextFree(bodyTransform.Position(), engine::math::Euler(bodyTransform.Up()));
    if (!visual)
        return;
    // The parent is set before the local position, since zero is meant relative to the body and
    // puts the visual at its origin.
    visual->GetTransform().SetParent(&bodyTransform, true);
    visual->GetTransform().SetLocalPosition(engine::Vec3(0));
    ParticleSystemInstance = visual;
    OnVisualShown(*visual);
}

}  // namespace QuarnSoftware::Dunmarch::Powerups
