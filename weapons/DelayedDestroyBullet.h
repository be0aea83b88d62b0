#pragma once
// A bullet whose visuals vanish at once when it stops, while its object lives on for DestroyDelay
// seconds so that its trail can fade.

#include "engine/core/Handle.h"
#include "weapons/Bullet.h"

namespace engine {
class Renderer;
class TrailRenderer;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {

class DelayedDestroyBullet : public Bullet {
    DUNMARCH_COMPONENT(DelayedDestroyBullet)
public:
    bool IsDestroying = false;
    engine::Handle<engine::Renderer> Renderer;
    engine::Handle<engine::TrailRenderer> Trail;
    // Seconds.
    float DestroyDelay = 0.75f;

    void Spawn() override;
    void DestroyMe() override;
    void Disable();

protected:
    void OnPhysicsStep() override;

private:
    void SetupTrail();
};

}  // namespace QuarnSoftware::Dunmarch::Guns
