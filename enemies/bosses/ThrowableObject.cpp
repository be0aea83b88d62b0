#include "enemies/bosses/ThrowableObject.h"

#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossPools.h"
#include "enemies/bosses/SpawnedThrownObject.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

namespace {
// Metres above the contact point where the spawned object appears.
constexpr float kSpawnHeight = 0.5f;
}  // namespace

void ThrowableObject::OnCreate() {
    AutoReaddToPoolOnDisable::OnCreate();
    Rigidbody = GetGameObject().GetComponent<engine::Rigidbody>();
    Pool = GetOrCreateTemplatePool(GetWorld(), CreateOnContact, POOL_SIZE, Name());
}

void ThrowableObject::Throw(const engine::Vec3& Direction, float Force) {
    engine::Rigidbody* body = Rigidbody.Get();
    if (!body)
        return;
    // A throwable back from its pool still moves as it did when it landed: each throw starts at rest.
    body->SetVelocity(engine::Vec3{0});
    body->SetAngularVelocity(engine::Vec3{0});
    body->AddForce(Direction * Force, engine::ForceMode::Impulse);
}

// Throws start at the thrower, often inside its boss's own body: only the boss itself does not
// stop them.
void ThrowableObject::OnTriggerEntered(engine::Collider& other) {
    if (!GetGameObject().ActiveInHierarchy())
        return;
    if (const BaseBoss* boss = Boss.Get(); boss && other.GetTransform().IsChildOf(boss->GetTransform()))
        return;
    engine::ObjectPool* pool = Pool.Get();
    engine::GameObject* spawned =
        pool ? pool->NextFree(GetTransform().Position() + engine::math::kUp * kSpawnHeight,
                              engine::math::kIdentity)
             : nullptr;
    SpawnedThrownObject* created = spawned ? spawned->GetComponent<SpawnedThrownObject>() : nullptr;
    if (BaseBoss* boss = Boss.Get(); created && boss)
        created->Setup(*boss);
    GetGameObject().SetActive(false);
}

const engine::TypeInfo& ThrowableObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ThrowableObject, ObjectPools::AutoReaddToPoolOnDisable>(
            "ThrowableObject", [](auto& t) {
                t.Field("CreateOnContact", &ThrowableObject::CreateOnContact);
                t.Field("Rigidbody", &ThrowableObject::Rigidbody);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
