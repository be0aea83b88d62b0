// The death of an enemy and what the weapons side asks of it.

#include "core/Utils.h"
#include "enemies/AttackRadius.h"
#include "enemies/BurnableEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/SlowableEnemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI {

// Shuts the enemy down in stages: listeners hear of the death first, then movement, attacks and
// collision stop, and two timers finish the job. The object stays active until Disable runs, which
// leaves time for the death animation.
void Enemy::Die(const std::string& DamagingPlayerId) {
    if (m_IsDead)
        return;
    // Set before OnDie is raised, so a listener that causes Die to be called again returns at once
    // and the death is reported once.
    m_IsDead = true;
    if (!OnDie.IsEmpty())
        OnDie.Invoke(*this, DamagingPlayerId, GetTransform().Position());
    // Each part is optional; a missing one is skipped and the rest of the shutdown still runs.
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(false);
    if (NavMeshAgentFollowTarget* chaser = FollowTarget.Get())
        chaser->StopChasing();
    if (AI::AttackRadius* radius = AttackRadius.Get())
        radius->SetEnabled(false);
    else
        engine::Log::Warning("Missing attack radius on enemy: " + Name());
    if (engine::Animator* model = animator.Get())
        model->SetTrigger("Die");
    TriggerBar("FadeOut");
    PlayDeathSound();
    // With its collider off, the body no longer blocks or registers hits while the death animation
    // plays.
    if (engine::Collider* collider = Collider.Get())
        collider->SetEnabled(false);
    Invoke(DisableMethodName, DieDuration, [this] { Disable(); });
    // Half the delay puts the post-death callbacks before Disable, while the object is still
    // active. With a DieDuration of 1.5 they run at 0.75 seconds and Disable at 1.5.
    Invoke(DoPostDieActionMethodName, DieDuration * 0.5f, [this] { DoPostDieAction(); });
}

void Enemy::PlayDeathSound() {
    // The pool is looked up on the first death and kept; an empty handle triggers a new search.
    if (!AudioPool)
        AudioPool = engine::ObjectPool::Find(GetWorld(), ENEMY_SOUND_POOL_NAME);
    engine::ObjectPool* pool = AudioPool.Get();
    if (!pool) {
        // The flag is static, so all enemies share it and a scene without the pool logs one
        // warning instead of one per death.
        static bool warned = false;
        if (!warned)
            engine::Log::Warning(std::string("No \"") + ENEMY_SOUND_POOL_NAME +
                                 "\" in the scene; enemies die silently");
        warned = true;
        return;
    }
    // The sound plays on a pooled object of its own, so deactivating the enemy does not take its
    // audio source away.
    AudioSourceGameObject = pool->NextFree(GetTransform().Position(), engine::math::kIdentity);
    engine::GameObject* sound = AudioSourceGameObject.Get();
    engine::AudioSource* source = sound ? sound->GetComponent<engine::AudioSource>() : nullptr;
    if (source && DeathClip)
        source->PlayOneShot(DeathClip.asset);
}

// Runs from the timer set in Die; an enemy with no callbacks bound does nothing here.
void Enemy::DoPostDieAction() {
    if (!PostDieAction.IsEmpty())
        PostDieAction.Invoke();
}

void Enemy::Disable() {
    if (engine::Animator* model = animator.Get())
        model->SetEnabled(false);
    // When a Parent is set, the whole parent object is switched off, which takes the enemy with
    // it; otherwise the enemy switches off itself.
    if (engine::GameObject* parent = Parent.Get())
        parent->SetActive(false);
    else
        GetGameObject().SetActive(false);
    // The bar is switched off separately, so it disappears even if it is not a child of the object
    // deactivated above.
    if (engine::GameObject* bar = HealthBarObject())
        bar->SetActive(false);
}

void Enemy::StopNavigation() {
    // Once Die has disabled the agent this check fails, so stopping a dead enemy has no effect.
    if (engine::NavMeshAgent* agent = Agent.Get(); agent && agent->IsActiveAndEnabled())
        agent->SetIsStopped(true);
}

// Null when the enemy has no SlowableEnemy component, which callers must read as "cannot be
// slowed". The component stays owned by the enemy's object.
Guns::SlowTarget* Enemy::GetSlowTarget() {
    return GetGameObject().GetComponent<SlowableEnemy>();
}

Guns::BurnTarget* Enemy::GetBurnTarget() {
    BurnableEnemy* burnable = GetGameObject().GetComponent<BurnableEnemy>();
    // The burn interface is reached through the component, so a missing component has to be caught
    // before AsBurnTarget is called. Null means the enemy cannot burn.
    return burnable ? &burnable->AsBurnTarget() : nullptr;
}

engine::GameObject* Enemy::HealthBarObject() const {
    ::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = HealthProgressBar.Get();
    return bar ? &bar->GetGameObject() : nullptr;
}

// Enemies without a bar animator ignore the trigger, so Die can call this unconditionally.
void Enemy::TriggerBar(const char* trigger) {
    if (engine::Animator* barAnimator = HealthBarAnimator.Get())
        barAnimator->SetTrigger(trigger);
}

const engine::TypeInfo& Enemy::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Enemy, Dunmarch::Utility::Pausable>("Enemy", [](auto& t) {
            t.Field("CurrentHealth", &Enemy::CurrentHealth);
            t.Field("health", &Enemy::health);
            t.Field("Speed", &Enemy::Speed);
            t.Field("Damage", &Enemy::Damage);
            t.Field("AttackRate", &Enemy::AttackRate);
            t.Field("AiUpdateInterval", &Enemy::AiUpdateInterval);
            t.Field("AiType", &Enemy::AiType);
            t.Field("PointValue", &Enemy::PointValue);
            t.Field("Experience", &Enemy::Experience);
            t.Field("EnemyDataType", &Enemy::EnemyDataType);
            t.Field("DieDuration", &Enemy::DieDuration);
            t.Field("HealthBarLookAtTarget", &Enemy::HealthBarLookAtTarget);
            t.Field("HealthProgressBar", &Enemy::HealthProgressBar);
            t.Field("HealthBarFaceCamera", &Enemy::HealthBarFaceCamera);
            t.Field("HealthBarFollowTarget", &Enemy::HealthBarFollowTarget);
            t.Field("HealthBarAnimator", &Enemy::HealthBarAnimator);
            t.Field("NumberOfAttacks", &Enemy::NumberOfAttacks);
            t.Field("ModelNames", &Enemy::ModelNames);
            t.Field("Radius", &Enemy::Radius);
            t.Field("AmbientSounds", &Enemy::AmbientSounds);
            t.Field("MinDelayBetweenSounds", &Enemy::MinDelayBetweenSounds);
            t.Field("MaxDelayBetweenSounds", &Enemy::MaxDelayBetweenSounds);
            t.Field("DeathClip", &Enemy::DeathClip);
            t.Field("PostDieAction", &Enemy::PostDieAction);
            t.Field("Parent", &Enemy::Parent);
            t.Field("MaxHealthBarSize", &Enemy::MaxHealthBarSize);
            t.Field("animator", &Enemy::animator);
            t.Field("Rigidbody", &Enemy::Rigidbody);
            t.Field("AttackRadius", &Enemy::AttackRadius);
            t.Method("EnableCollider", &Enemy::EnableCollider);
            // Disable and DoPostDieAction are also the two steps Die schedules; registering them
            // makes them reachable by name as well.
            t.Method("Disable", &Enemy::Disable);
            t.Method("DoPostDieAction", &Enemy::DoPostDieAction);
            t.Method("Spawn", &Enemy::Spawn);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI
